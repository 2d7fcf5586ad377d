// SPDX-License-Identifier: GPL-3.0-or-later
// The names of common notation and what each is in the formula language.
//
// The language has sin, cos, tan, arctan, arcsin, arccos, exp, ln, sqrt,
// sqr, abs and fa; the rest is written with them. Written so, some lose
// accuracy the libraries keep: sinh, tanh and asinh near 0 and asinh below
// it (a difference of nearly equal terms), min and max of values far apart
// in size (to within the larger one's rounding), and sinh, cosh and tanh
// overflow beyond about 709. cbrt is a fractional power, defined only above
// 1e-15 as the language's rule for powers says.

#include "notation/Names.h"

#include <array>

namespace notation {
namespace {

using K = TName::Kind;

// Maps each name of common notation to what stands for it in the formula language. Small helpers
// build tree nodes, the lambdas put these together into one formula per function, and the table
// pairs names with lambdas, letters or advice. FindName looks up a whole name for the reader,
// which then calls the row's builder on the argument's tree; LongestNameAt helps it to cut letters
// typed without blanks into names. The table is constant, so lookups may come in any order.
TTree Two() { return Number("2"); }
TTree One() { return Number("1"); }
TTree Exp(TTree a) { return Call("exp", std::move(a)); }
TTree Ln(TTree a) { return Call("ln", std::move(a)); }
TTree Add(TTree a, TTree b) { return Binary(TNode::Kind::Add, std::move(a), std::move(b)); }
TTree Sub(TTree a, TTree b) { return Binary(TNode::Kind::Subtract, std::move(a), std::move(b)); }
TTree Div(TTree a, TTree b) { return Binary(TNode::Kind::Divide, std::move(a), std::move(b)); }
TTree Sqr(TTree a) { return Call("sqr", std::move(a)); }
TTree Sqrt(TTree a) { return Call("sqrt", std::move(a)); }

TTree Same(const char* name, TTree a) { return Call(name, std::move(a)); }

// The lambdas capture nothing, so they convert to the plain function pointers that the table
// stores.
constexpr auto kLn = [](TTree a) { return Ln(a); };
// The language has only the natural logarithm, so another base is a quotient: log10(100) is
// ln(100)/ln(10), which is 2.
constexpr auto kLog10 = [](TTree a) { return Div(Ln(a), Ln(Number("10"))); };
constexpr auto kLog2 = [](TTree a) { return Div(Ln(a), Ln(Two())); };
constexpr auto kExp = [](TTree a) { return Exp(a); };
constexpr auto kSqrt = [](TTree a) { return Sqrt(a); };
constexpr auto kSqr = [](TTree a) { return Sqr(a); };
constexpr auto kAbs = [](TTree a) { return Same("abs", a); };
constexpr auto kSin = [](TTree a) { return Same("sin", a); };
constexpr auto kCos = [](TTree a) { return Same("cos", a); };
constexpr auto kTan = [](TTree a) { return Same("tan", a); };
constexpr auto kArcsin = [](TTree a) { return Same("arcsin", a); };
constexpr auto kArccos = [](TTree a) { return Same("arccos", a); };
constexpr auto kArctan = [](TTree a) { return Same("arctan", a); };
constexpr auto kFa = [](TTree a) { return Same("fa", a); };
// (exp(a)-exp(-a))/2 and so on.
constexpr auto kSinh = [](TTree a) { return Div(Sub(Exp(a), Exp(Negate(a))), Two()); };
constexpr auto kCosh = [](TTree a) { return Div(Add(Exp(a), Exp(Negate(a))), Two()); };
// The argument appears four times in the result, so nesting multiplies the formula: tanh(tanh(u))
// holds u sixteen times.
constexpr auto kTanh = [](TTree a) {
  return Div(Sub(Exp(a), Exp(Negate(a))), Add(Exp(a), Exp(Negate(a))));
};
constexpr auto kAsinh = [](TTree a) { return Ln(Add(a, Sqrt(Add(Sqr(a), One())))); };
// Between -1 and 1 the root is taken of a negative number, so the formula has no value there.
constexpr auto kAcosh = [](TTree a) { return Ln(Add(a, Sqrt(Sub(Sqr(a), One())))); };
// Half of ln((1+a)/(1-a)), defined only for a between -1 and 1, the ends left out.
constexpr auto kAtanh = [](TTree a) { return Div(Ln(Div(Add(One(), a), Sub(One(), a))), Two()); };
constexpr auto kSec = [](TTree a) { return Div(One(), Same("cos", a)); };
constexpr auto kCsc = [](TTree a) { return Div(One(), Same("sin", a)); };
constexpr auto kCot = [](TTree a) { return Div(Same("cos", a), Same("sin", a)); };
// The exponent is written as the quotient 1/3, since no finite decimal equals it.
constexpr auto kCbrt = [](TTree a) {
  return Binary(TNode::Kind::Power, a, Div(One(), Number("3")));
};
// Constants share the signature of functions of one value; their argument is null and must not be
// used.
constexpr auto kPi = [](TTree) { return PiConstant(); };
// The reader knows the constant e by this very shape, a call of exp on the number 1, and turns e^u
// into exp(u). Another form here would make e^u an ordinary power.
constexpr auto kE = [](TTree) { return Exp(One()); };
// sqrt(a^2+b^2); (a+b-|a-b|)/2 and (a+b+|a-b|)/2; a^b.
constexpr auto kHypot = [](TTree a, TTree b) { return Sqrt(Add(Sqr(a), Sqr(b))); };
// For 2 and 5 this is (7-3)/2, which is 2; each argument is written twice.
constexpr auto kMin = [](TTree a, TTree b) {
  return Div(Sub(Add(a, b), Same("abs", Sub(a, b))), Two());
};
// For 2 and 5 this is (7+3)/2, which is 5.
constexpr auto kMax = [](TTree a, TTree b) {
  return Div(Add(Add(a, b), Same("abs", Sub(a, b))), Two());
};
constexpr auto kPow = [](TTree a, TTree b) { return Binary(TNode::Kind::Power, a, b); };

// The advice starts with a verb because the reader puts the quoted name in front of it.
constexpr std::string_view kNoRounding =
    "cannot be written in the formula language, which has no rounding; a surface is drawn from "
    "smooth formulas";
constexpr std::string_view kNoConditions =
    "cannot be written in the formula language, which has no conditions: a formula is one "
    "expression in r and s";

// Several names may share a letter: u is stored with r, so the tree no longer tells which was
// typed.
TName V(std::string_view name, std::string_view letter) { return {name, K::Variable, letter}; }
TName C(std::string_view name, TTree (*f)(TTree)) { return {name, K::Constant, "", f}; }
TName F(std::string_view name, TTree (*f)(TTree)) { return {name, K::Function, "", f}; }
// The pointer for one value stays null here, as the one for two values does in the other rows, so
// the kind must be checked before a builder is called.
TName F2(std::string_view name, TTree (*f)(TTree, TTree)) {
  return {name, K::TwoFunction, "", nullptr, f};
}
TName R(std::string_view name, std::string_view advice) { return {name, K::Refused, advice}; }

// Names must be in lower case and appear once, since FindName compares exactly and returns the
// first match. Other spellings of a function, such as asinh and arsinh, are rows with the same
// builder. The order of rows does not affect LongestNameAt, which compares lengths.
const std::array kNames = {
    V("r", "r"), V("s", "s"), V("u", "r"), V("v", "s"),
    V("x", "x"), V("y", "y"), V("z", "z"), V("k", "k"), V("t", "t"), V("n", "n"),
    C("pi", kPi), C("%pi", kPi), C("e", kE), C("%e", kE),
    F("log", kLn), F("ln", kLn), F("log10", kLog10), F("log2", kLog2), F("exp", kExp),
    F("sqrt", kSqrt), F("sqr", kSqr), F("abs", kAbs), F("fabs", kAbs),
    F("sin", kSin), F("cos", kCos), F("tan", kTan),
    F("asin", kArcsin), F("arcsin", kArcsin), F("acos", kArccos), F("arccos", kArccos),
    F("atan", kArctan), F("arctan", kArctan),
    F("sinh", kSinh), F("cosh", kCosh), F("tanh", kTanh),
    F("asinh", kAsinh), F("arsinh", kAsinh), F("arcsinh", kAsinh),
    F("acosh", kAcosh), F("arcosh", kAcosh), F("arccosh", kAcosh),
    F("atanh", kAtanh), F("artanh", kAtanh), F("arctanh", kAtanh),
    F("sec", kSec), F("csc", kCsc), F("cosec", kCsc), F("cot", kCot),
    F("cbrt", kCbrt), F("fa", kFa), F("fact", kFa), F("factorial", kFa),
    F2("hypot", kHypot), F2("min", kMin), F2("max", kMax), F2("pow", kPow),
    R("floor", kNoRounding), R("ceil", kNoRounding), R("round", kNoRounding),
    R("trunc", kNoRounding), R("int", kNoRounding),
    R("mod", "cannot be written in the formula language, which has no remainder"),
    R("fmod", "cannot be written in the formula language, which has no remainder"),
    R("atan2", "cannot be written in the formula language; off the negative x axis "
               "atan2(y,x) is 2*arctan(y/(sqrt(x^2+y^2)+x))"),
    R("arctan2", "cannot be written in the formula language; off the negative x axis "
                 "atan2(y,x) is 2*arctan(y/(sqrt(x^2+y^2)+x))"),
    R("sign", "cannot be written in the formula language; x/abs(x) is the sign of x away from 0"),
    R("sgn", "cannot be written in the formula language; x/abs(x) is the sign of x away from 0"),
    R("if", kNoConditions), R("where", kNoConditions), R("heaviside", kNoConditions),
};

}  // namespace

// The pointer leads into the constant table and stays valid while the program runs.
const TName* FindName(std::string_view name) {
  for (const TName& entry : kNames)
    if (entry.name == name) return &entry;
  return nullptr;
}

// For "sinhu" the rows s, sin and sinh all fit and the result is 4. Refused names count as well,
// so the caller has to check the kind of what it cuts off.
std::size_t LongestNameAt(std::string_view run) {
  std::size_t longest = 0;
  for (const TName& entry : kNames)
    if (entry.name.size() > longest && run.starts_with(entry.name)) longest = entry.name.size();
  return longest;
}

}  // namespace notation
