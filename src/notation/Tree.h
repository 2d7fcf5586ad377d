// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A formula read in common notation, as a tree of the operations the
// formula language has: what the reader builds and the writer writes out.

#include <memory>
#include <string>

namespace notation {

struct TNode;
using TTree = std::shared_ptr<const TNode>;

struct TNode {
  enum class Kind { Number, Variable, Pi, Negate, Add, Subtract, Multiply, Divide, Power, Call };
  Kind kind;
  // A number's decimal digits, a variable's letter or a function's name, in
  // the formula language and lower case.
  std::string text;
  // The operands; a negation's and a call's is `left`. Mutable only so
  // that the destructor can take them over from the nodes it releases.
  mutable TTree left, right;

  // Releases the operands one node after another: a chain as long as a
  // formula of a million characters (u+u+…) would otherwise be released
  // one call inside another, deeper than any stack.
  ~TNode();
};

TTree Number(std::string digits);
TTree Variable(char letter);
TTree PiConstant();
TTree Negate(TTree operand);
TTree Binary(TNode::Kind kind, TTree left, TTree right);
TTree Call(std::string name, TTree argument);

// The tree written in the formula language with the fewest parentheses
// that keep its grouping, so that it compiles to the tree's own order.
std::string Write(const TTree& tree);

}  // namespace notation
