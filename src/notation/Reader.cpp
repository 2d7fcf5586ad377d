// SPDX-License-Identifier: GPL-3.0-or-later
// The recursive reader of common notation (the rules are in Reader.h).

#include "notation/Reader.h"

#include <cstdlib>
#include <vector>

#include "notation/Names.h"
#include "notation/Numbers.h"
#include "notation/Tokens.h"
#include "numeric/NumberRule.h"

namespace notation {
namespace {

using Kind = TTokenKind;

// Reads common notation into a tree by recursive descent. ReadCommon has the text cut into tokens,
// and the Reader's constructor cuts runs of letters further into names. Formula then goes down
// through Sum, Product, Factor, Power, Postfix and Primary, each binding tighter than the one
// before, and all move the same index through the tokens. The flag `separates` travels down with
// them and tells NumberHere whether a comma may be a decimal comma. A refusal at any level is
// thrown and becomes ReadCommon's result.
constexpr int kMaxDepth = 200;  // far beyond what 255 items of code can hold

// A type of its own lets ReadCommon catch refusals alone; other exceptions, such as a failed
// allocation, pass through.
struct Refused {
  // Thrown from deep in the reading to its top.
  TRefusal refusal;
};

// A run of letters cut into the names it is made of, each a token of its
// own; a run that cannot be cut so stays whole, an unknown name.
std::vector<TToken> CutNames(std::vector<TToken> tokens, const TDeclarations& declared) {
  // Only the length matters here: which meaning a name has is settled later, by DeclaredAt and
  // NameAt.
  const auto longestAt = [&declared](std::string_view run) {
    std::size_t longest = LongestNameAt(run);
    for (const TDeclared& d : declared)
      if (d.name.size() > longest && run.starts_with(d.name)) longest = d.name.size();
    return longest;
  };
  const auto refused = [&declared](const std::string& name) {
    const TName* known = FindDeclared(declared, name) ? nullptr : FindName(name);
    return known && known->kind == TName::Kind::Refused;
  };
  std::vector<TToken> cut;
  for (TToken& token : tokens) {
    std::vector<TToken> pieces;
    // A run that is a name as a whole is not cut, so sin stays one token. Otherwise the longest
    // name is taken at each place, without going back: "usinv" becomes u, sin and v.
    for (std::size_t at = 0; token.kind == Kind::Letters && !FindName(token.text) &&
                             !FindDeclared(declared, token.text) && at < token.text.size();) {
      const std::size_t length = longestAt(std::string_view(token.text).substr(at));
      // One place that fits no name, or fits a refused function, undoes the whole cut. "modu" thus
      // stays in one piece and is reported as an unknown name, not as mod applied to u.
      if (length == 0 || refused(token.text.substr(at, length))) {
        pieces.clear();
        break;
      }
      // Each piece keeps its own place in the typed text for messages. Only the first can have a
      // blank before it, as the others touch their neighbour.
      pieces.push_back({Kind::Letters, token.text.substr(at, length), token.position + at, length,
                        at == 0 && token.blankBefore});
      at += length;
    }
    if (pieces.empty()) pieces.push_back(std::move(token));
    for (TToken& piece : pieces) cut.push_back(std::move(piece));
  }
  return cut;
}

class Reader {
 public:
  // The declarations are kept by reference and must outlive the reader. CutNames gets the
  // parameter, not declared_, because tokens_ is initialised first.
  Reader(std::vector<TToken> tokens, const TDeclarations& declared)
      : tokens_(CutNames(std::move(tokens), declared)), declared_(declared) {}

  // Sum stops at the first token it cannot use, so anything left before the end is an error, as
  // the ) in "u)".
  TTree Formula() {
    TTree tree = Sum(false);
    if (Peek().kind != Kind::End) RefuseStray();
    return tree;
  }

 private:
  // Looking past the end gives the last token again, so the list must not be empty.
  const TToken& Peek(std::size_t ahead = 0) const {
    return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
  }
  const TToken& Take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
  // Unlike Take, this steps on without checking for the last token, so it must not be asked for
  // End.
  bool Accept(Kind kind) {
    if (Peek().kind != kind) return false;
    ++at_;
    return true;
  }
  // The position is that of the next unread token, so call this before taking the token at fault;
  // otherwise use RefuseAt.
  [[noreturn]] void Refuse(std::string message) {
    throw Refused{{std::move(message), Peek().position}};
  }
  [[noreturn]] void RefuseAt(std::string message, std::size_t position) {
    throw Refused{{std::move(message), position}};
  }

  // What stands where the formula or a parenthesis should end.
  [[noreturn]] void RefuseStray() {
    if (Peek().kind == Kind::Close) Refuse("this ) has no ( before it");
    if (Peek().kind == Kind::Comma)
      Refuse(
          "a comma is a decimal comma between two digits (1,5) or separates the two values "
          "of hypot, min, max or pow");
    Refuse("an operator is missing here");
  }

  const TName* NameAt(std::size_t ahead = 0) const {
    return Peek(ahead).kind == Kind::Letters && !DeclaredAt(ahead) ? FindName(Peek(ahead).text)
                                                                   : nullptr;
  }
  const TDeclared* DeclaredAt(std::size_t ahead = 0) const {
    return Peek(ahead).kind == Kind::Letters ? FindDeclared(declared_, Peek(ahead).text) : nullptr;
  }
  // A declared name's value, as a number the formula language reads.
  static TTree ValueOf(const TDeclared& declared) {
    // The sign becomes a node of its own: -0.5 is the negation of 0.5. PlainDecimal writes out an
    // exponent, should the number's text have one.
    const double size = declared.value < 0 ? -declared.value : declared.value;
    TTree number = Number(PlainDecimal(numeric::ShortestNumberText(size)).digits);
    return declared.value < 0 ? Negate(std::move(number)) : number;
  }

  // Whether the next token begins a value: a product without a sign.
  bool BeginsValue() const {
    // Any letters count, even unknown ones, so that "u foo" is refused for the name and not for a
    // missing operator.
    const Kind kind = Peek().kind;
    return kind == Kind::Number || kind == Kind::Letters || kind == Kind::Pi || kind == Kind::Open;
  }
  // A number, variable or constant: what a function without parentheses takes.
  bool BeginsBareValue() const {
    // Functions and ( are left out, which is what ends the argument of sin in "sin u cos v".
    const Kind kind = Peek().kind;
    if (kind == Kind::Number || kind == Kind::Pi || DeclaredAt()) return true;
    const TName* name = NameAt();
    return name && (name->kind == TName::Kind::Variable || name->kind == TName::Kind::Constant);
  }

  // Counts the nested calls so that long runs of ( or signs are refused before they exhaust the
  // stack. A parenthesis costs three levels, in Sum, Factor and Primary: 65 around a number use
  // 198, and a 66th goes over the limit.
  struct Depth {
    explicit Depth(Reader& owner) : reader(owner) {
      if (++reader.depth_ > kMaxDepth) reader.Refuse("the formula is nested too deeply");
    }
    ~Depth() { --reader.depth_; }
    Reader& reader;
  };

  // Terms joined by + and -; `separates`: directly inside a function of two.
  TTree Sum(bool separates) {
    Depth depth(*this);
    TTree tree;
    // A leading sign covers the whole first product: -u*v is -(u*v).
    if (Accept(Kind::Minus))
      tree = Negate(Product(separates));
    else if (Accept(Kind::Plus))
      tree = Product(separates);
    else
      tree = Product(separates);
    // Each new term takes the tree so far as its left side, so u-v-1 is (u-v)-1.
    while (true) {
      if (Accept(Kind::Plus))
        tree = Binary(TNode::Kind::Add, tree, Product(separates));
      else if (Accept(Kind::Minus))
        tree = Binary(TNode::Kind::Subtract, tree, Product(separates));
      else
        return tree;
    }
  }

  TTree Product(bool separates) {
    TTree tree = Factor(separates);
    while (true) {
      if (Accept(Kind::Times)) {
        tree = Binary(TNode::Kind::Multiply, tree, Factor(separates));
      } else if (Accept(Kind::Divide)) {
        tree = Binary(TNode::Kind::Divide, tree, Factor(separates));
      } else if (BeginsValue()) {
        // Without this "2 3" would quietly become 6. A factor has been read by now, so there is a
        // token before this one.
        if (Peek().kind == Kind::Number && tokens_[at_ - 1].kind == Kind::Number)
          Refuse("two numbers side by side: write an operator between them");
        // A product without a sign ranks with * and /, from the left: 1/2u is (1/2)*u.
        tree = Binary(TNode::Kind::Multiply, tree, Factor(separates));
      } else {
        return tree;
      }
    }
  }

  // A sign after an operator covers the power after it.
  TTree Factor(bool separates) {
    Depth depth(*this);
    // In 2*-u^2 the sign covers u^2, but in 2*-u*v it covers only u.
    if (Accept(Kind::Minus)) return Negate(Factor(separates));
    if (Accept(Kind::Plus)) return Factor(separates);
    return Power(separates, false);
  }

  // `bare`: the argument of a function without parentheses, whose base must
  // be a number, a variable or a constant.
  TTree Power(bool separates, bool bare) {
    TTree tree = Postfix(separates, bare);
    // The constant e and a typed exp(1) give the same tree; the last token tells them apart. After
    // e it is a name, after exp(1) a parenthesis, so exp(1)^u stays a power.
    const bool eBase = tree->kind == TNode::Kind::Call && tree->text == "exp" &&
                       tree->left->kind == TNode::Kind::Number && tree->left->text == "1" &&
                       tokens_[at_ - 1].kind == Kind::Letters;
    bool first = true;
    // Grouping from the left: 2^3^2 is (2^3)^2, which is 64. Only the first power of e becomes
    // exp, so e^u^2 is exp(u)^2.
    while (Accept(Kind::Caret)) {
      TTree exponent = CaretOperand(separates);
      // e^a is exp(a), not a power of the number e.
      tree = eBase && first ? Call("exp", exponent) : Binary(TNode::Kind::Power, tree, exponent);
      first = false;
    }
    // No loop is needed, since StarOperand takes in any further **: 2**3**2 is 2**9, which is 512.
    if (Accept(Kind::StarStar)) {
      TTree exponent = StarOperand(separates);
      tree = eBase && first ? Call("exp", exponent) : Binary(TNode::Kind::Power, tree, exponent);
    }
    return tree;
  }

  TTree CaretOperand(bool separates) {
    Depth depth(*this);
    if (Accept(Kind::Minus)) return Negate(CaretOperand(separates));
    if (Accept(Kind::Plus)) return CaretOperand(separates);
    // Postfix, not Power, leaves the next ^ to the caller's loop, so 2^-3^2 is (2^(-3))^2.
    return Postfix(separates, false);
  }

  TTree StarOperand(bool separates) {
    Depth depth(*this);
    if (Accept(Kind::Minus)) return Negate(StarOperand(separates));
    if (Accept(Kind::Plus)) return StarOperand(separates);
    // Going back to Power groups from the right, and a sign covers all that follows: 2**-3**2 is
    // 2**(-(3**2)).
    return Power(separates, false);
  }

  // A raised digit binds tighter than ^, so 2^u² is 2^(u²), while 2^u^2 is (2^u)^2.
  TTree Postfix(bool separates, bool bare) {
    TTree tree = Primary(separates, bare);
    while (true) {
      if (Accept(Kind::Squared))
        tree = Binary(TNode::Kind::Power, tree, Number("2"));
      else if (Accept(Kind::Cubed))
        tree = Binary(TNode::Kind::Power, tree, Number("3"));
      else
        return tree;
    }
  }

  TTree Primary(bool separates, bool bare) {
    Depth depth(*this);
    const TToken& token = Peek();
    if (token.kind == Kind::Number) return NumberHere(separates);
    if (token.kind == Kind::Pi) {
      Take();
      return PiConstant();
    }
    if (token.kind == Kind::Open) {
      const std::size_t open = Take().position;
      // Parentheses of their own make the comma a decimal comma again: in max((1,5), 2) the first
      // value is 1.5.
      TTree inner = Sum(false);
      if (!Accept(Kind::Close)) {
        if (Peek().kind == Kind::End) RefuseAt("this ( is not closed", open);
        RefuseStray();
      }
      return inner;
    }
    if (const TDeclared* declared = DeclaredAt()) {
      Take();
      return ValueOf(*declared);
    }
    if (const TName* name = NameAt()) {
      if (name->kind == TName::Kind::Variable) {
        Take();
        return Variable(name->meaning[0]);
      }
      if (name->kind == TName::Kind::Constant) {
        Take();
        return name->one(nullptr);
      }
      if (!bare) return Function(*name);
    } else if (token.kind == Kind::Letters) {
      Refuse("unknown name \"" + token.text +
             "\": the parameters are u and v (or r and s), the constants pi and e");
    }
    Missing();
  }

  // The token found where a value should stand picks the words; Refuse does not return, so no case
  // falls through to the next.
  [[noreturn]] void Missing() {
    switch (Peek().kind) {
      case Kind::End:
        Refuse("the formula ends where a value is missing");
      case Kind::Close:
        Refuse("a value is missing before this )");
      case Kind::Comma:
        Refuse("a value is missing before this comma");
      case Kind::Letters:
        Refuse("write ( ) around a function's argument here");
      case Kind::Squared:
      case Kind::Cubed:
        Refuse("a power needs a value before it");
      default:
        Refuse("a value is missing before this operator");
    }
  }

  TTree Function(const TName& name) {
    const TToken token = Take();
    const std::string shown = "\"" + token.text + "\"";
    if (name.kind == TName::Kind::Refused)
      RefuseAt(shown + " " + std::string(name.meaning), token.position);
    if (name.kind == TName::Kind::TwoFunction) {
      const std::string usage =
          shown + " takes two values in parentheses: " + token.text + "(a, b)";
      if (!Accept(Kind::Open)) Refuse(usage);
      // Passing true keeps the comma for separating, so max(1,5) has the values 1 and 5.
      TTree a = Sum(true);
      if (!Accept(Kind::Comma)) Refuse(usage);
      TTree b = Sum(true);
      // A third value often means decimal commas, as in max(1,5,2), so the message speaks of them.
      if (Peek().kind == Kind::Comma)
        Refuse(shown +
               " takes two values, and inside its parentheses the comma separates them: "
               "write a decimal with a point there");
      if (!Accept(Kind::Close)) {
        if (Peek().kind == Kind::End)
          RefuseAt("this ( is not closed", token.position + token.length);
        RefuseStray();
      }
      return name.two(a, b);
    }
    // Primary takes just the group in parentheses, so what follows applies to the result: sin(u)^2
    // squares the sine, and sin(u)v multiplies it by v.
    if (Peek().kind == Kind::Open) return name.one(Primary(false, false));
    if (Peek().kind == Kind::Caret || Peek().kind == Kind::StarStar)
      Refuse("a power of a function follows its argument: write " + token.text + "(u)^2");
    return name.one(BareArgument());
  }

  TTree BareArgument() {
    Depth depth(*this);
    // The sign covers the whole bare argument: sin -u v is sin(-(u*v)).
    if (Accept(Kind::Minus)) return Negate(BareArgument());
    if (Accept(Kind::Plus)) return BareArgument();
    if (!BeginsBareValue())
      Refuse("a function needs its argument: in parentheses, or a number, variable or constant");
    // Values side by side all belong to the argument, but a written operator ends it: sin 2u is
    // sin(2*u), while sin u*v is sin(u)*v.
    TTree tree = Power(false, true);
    while (BeginsBareValue()) tree = Binary(TNode::Kind::Multiply, tree, Power(false, true));
    return tree;
  }

  // A number; outside a function of two, with a decimal comma that joins
  // it to the digits right after it.
  TTree NumberHere(bool separates) {
    const TToken number = Take();
    std::string typed = number.text;
    // The comma joins only when it touches both numbers and neither has a point, nor the first an
    // exponent: 1,5 becomes 1.5, but "1, 5" does not.
    if (!separates && Peek().kind == Kind::Comma && !Peek().blankBefore &&
        Peek(1).kind == Kind::Number && !Peek(1).blankBefore &&
        typed.find_first_of(".eE") == std::string::npos &&
        Peek(1).text.find('.') == std::string::npos) {
      Take();
      typed += "." + Take().text;
    }
    // After joining, this catches a second comma as in 1,5,2, and also a comma after a point as in
    // 1.5,2.
    if (Peek().kind == Kind::Comma && !Peek().blankBefore && Peek(1).kind == Kind::Number &&
        !separates && !Peek(1).blankBefore)
      Refuse("a number has at most one decimal comma or point");
    const TPlainDecimal plain = PlainDecimal(typed);
    if (!plain.problem.empty()) RefuseAt(plain.problem, number.position);
    return Number(plain.digits);
  }

  std::vector<TToken> tokens_;
  const TDeclarations& declared_;
  // The index of the next token to read; every reading method goes on from here, and none moves it
  // back.
  std::size_t at_ = 0;
  int depth_ = 0;
};

}  // namespace

std::variant<TTree, TRefusal> ReadCommon(std::string_view typed, const TDeclarations& declared) {
  std::variant<std::vector<TToken>, TRefusal> tokens = Tokenize(typed);
  if (TRefusal* refusal = std::get_if<TRefusal>(&tokens)) return std::move(*refusal);
  try {
    // The tokens are moved into the reader, which lives only for this call; the tree is returned
    // by value.
    Reader reader(std::move(std::get<0>(tokens)), declared);
    return reader.Formula();
  } catch (Refused& refused) {
    return std::move(refused.refusal);
  }
}

}  // namespace notation
