// SPDX-License-Identifier: GPL-3.0-or-later
// The view state hands each of its fields to the formula letter of the same
// name: a swapped pair would draw another surface without any message.

#include <gtest/gtest.h>

#include <utility>

#include "render/ViewState.h"

namespace render {

using formula::TVariables;
namespace {

TEST(ViewState, EachFieldIsTheValueOfItsOwnLetter) {
  const std::pair<double TViewState::*, double TVariables::*> fields[] = {
      {&TViewState::R, &TVariables::R},       {&TViewState::S, &TVariables::S},
      {&TViewState::VarX, &TVariables::X},    {&TViewState::VarY, &TVariables::Y},
      {&TViewState::VarZ, &TVariables::Z},    {&TViewState::VarK, &TVariables::K},
      {&TViewState::VarT, &TVariables::T},    {&TViewState::VarN, &TVariables::N}};
  TViewState state;
  for (int i = 0; i < 8; ++i) state.*fields[i].first = i + 1;
  const TVariables variables = state.Variables();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(variables.*fields[i].second, i + 1) << "field " << i;
}

}  // namespace
}  // namespace render
