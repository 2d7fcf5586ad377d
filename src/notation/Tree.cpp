// SPDX-License-Identifier: GPL-3.0-or-later
// Builds formula trees and writes them out in the formula language.

#include "notation/Tree.h"

#include <vector>

namespace notation {

TNode::~TNode() {
  std::vector<TTree> pending;
  for (TTree* operand : {&left, &right})
    if (*operand) pending.push_back(std::move(*operand));
  while (!pending.empty()) {
    TTree node = std::move(pending.back());
    pending.pop_back();
    // The last owner takes the node's operands, so that releasing it here
    // releases no more than the node itself.
    if (node.use_count() == 1)
      for (TTree* operand : {&node->left, &node->right})
        if (*operand) pending.push_back(std::move(*operand));
  }
}

TTree Number(std::string digits) {
  return std::make_shared<const TNode>(TNode{TNode::Kind::Number, std::move(digits), {}, {}});
}
TTree Variable(char letter) {
  return std::make_shared<const TNode>(
      TNode{TNode::Kind::Variable, std::string(1, letter), {}, {}});
}
TTree PiConstant() { return std::make_shared<const TNode>(TNode{TNode::Kind::Pi, "pi", {}, {}}); }
TTree Negate(TTree operand) {
  return std::make_shared<const TNode>(TNode{TNode::Kind::Negate, "", std::move(operand), {}});
}
TTree Binary(TNode::Kind kind, TTree left, TTree right) {
  return std::make_shared<const TNode>(TNode{kind, "", std::move(left), std::move(right)});
}
TTree Call(std::string name, TTree argument) {
  return std::make_shared<const TNode>(
      TNode{TNode::Kind::Call, std::move(name), std::move(argument), {}});
}

namespace {

// How tightly a node binds as the language's operator stack groups it.
enum Level { kSum = 1, kProduct = 2, kPower = 3, kAtom = 4 };

Level LevelOf(const TNode& node) {
  switch (node.kind) {
    case TNode::Kind::Add:
    case TNode::Kind::Subtract:
    case TNode::Kind::Negate:
      return kSum;
    case TNode::Kind::Multiply:
    case TNode::Kind::Divide:
      return kProduct;
    case TNode::Kind::Power:
      return kPower;
    default:
      return kAtom;
  }
}

char Symbol(TNode::Kind kind) {
  switch (kind) {
    case TNode::Kind::Add:
      return '+';
    case TNode::Kind::Subtract:
      return '-';
    case TNode::Kind::Multiply:
      return '*';
    case TNode::Kind::Divide:
      return '/';
    default:
      return '^';
  }
}

std::string Parenthesized(std::string text) {
  text.insert(text.begin(), '(');
  text.push_back(')');
  return text;
}

// `atStart`: the text comes first in the formula or right after "(", the
// only places the language takes a unary minus. A minus there covers the
// products and powers that follow it, up to the next + or -.
std::string WriteAt(const TNode& node, bool atStart, Level least);

std::string Operand(const TTree& tree, bool atStart, Level least) {
  return WriteAt(*tree, atStart, least);
}

std::string WriteAt(const TNode& node, bool atStart, Level least) {
  switch (node.kind) {
    case TNode::Kind::Number:
    case TNode::Kind::Variable:
    case TNode::Kind::Pi:
      return node.text;
    case TNode::Kind::Call:
      return node.text + Parenthesized(Operand(node.left, true, kSum));
    case TNode::Kind::Negate: {
      std::string negation = Operand(node.left, false, kProduct);
      negation.insert(negation.begin(), '-');
      return atStart && least <= kSum ? negation : Parenthesized(std::move(negation));
    }
    default:
      break;
  }
  const Level level = LevelOf(node);
  // Every operator groups from the left: a right operand of the same level
  // needs parentheses, a left one does not.
  const bool bare = level >= least;
  const std::string text = Operand(node.left, bare ? atStart : true, level) + Symbol(node.kind) +
                           Operand(node.right, false, static_cast<Level>(level + 1));
  return bare ? text : Parenthesized(text);
}

}  // namespace

std::string Write(const TTree& tree) { return WriteAt(*tree, true, kSum); }

}  // namespace notation
