// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/ReadControls.h"

#include <utility>

#include "numeric/Checked.h"
#include "numeric/NumberRule.h"

namespace scene {

namespace {

enum class Conversion { Narrowed, Truncated, Plain };

// Where each number edit goes, in the order ReadControls reads them.
struct TReadStep {
  field::Field field;
  Conversion conversion;
  double TSceneValues::*number = nullptr;       // unless truncated
  std::int32_t TSceneValues::*count = nullptr;  // when truncated
};

constexpr TReadStep kReadSteps[] = {
    {field::EditX1, Conversion::Narrowed, &TSceneValues::X1},
    {field::EditX2, Conversion::Narrowed, &TSceneValues::X2},
    {field::EditY1, Conversion::Narrowed, &TSceneValues::Y1},
    {field::EditY2, Conversion::Narrowed, &TSceneValues::Y2},
    {field::EditR1, Conversion::Narrowed, &TSceneValues::R1},
    {field::EditR2, Conversion::Narrowed, &TSceneValues::R2},
    {field::EditS1, Conversion::Narrowed, &TSceneValues::S1},
    {field::EditS2, Conversion::Narrowed, &TSceneValues::S2},
    {field::EditSegmR, Conversion::Truncated, nullptr, &TSceneValues::SegmR},
    {field::EditSegmS, Conversion::Truncated, nullptr, &TSceneValues::SegmS},
    {field::EditAlfa, Conversion::Plain, &TSceneValues::Alfa},
    {field::EditBeta, Conversion::Plain, &TSceneValues::Beta},
    {field::EditAlfaLight, Conversion::Plain, &TSceneValues::AlfaLight},
    {field::EditBetaLight, Conversion::Plain, &TSceneValues::BetaLight},
    {field::EditD, Conversion::Plain, &TSceneValues::Dist},
};

constexpr double TSceneValues::*kParameterValues[kParameterCount] = {
    &TSceneValues::VarK, &TSceneValues::VarN, &TSceneValues::VarT};

// One text read by the number rule: its value, none when it is not a
// number, or the fault reading it raised.
struct TNumberRead {
  std::optional<numeric::Extended> value;
  std::optional<numeric::FloatFault> fault;
};

TNumberRead ReadOnce(const std::string& text) {
  try {
    return {numeric::ReadNumber(text), std::nullopt};
  } catch (const numeric::FloatFaultError& error) {
    return {numeric::Extended{0}, error.fault};  // a number, too large to read
  }
}

// Stores a read number as its step says; throws the narrowing's faults.
void Store(const TReadStep& step, numeric::Extended value, TSceneValues& values) {
  switch (step.conversion) {
    case Conversion::Narrowed:
      values.*step.number = numeric::Narrow40(value);
      return;
    case Conversion::Truncated:
      values.*step.count = numeric::TruncInt32(numeric::Narrow40(value));
      return;
    case Conversion::Plain:
      values.*step.number = numeric::StoreDouble(value);
      return;
  }
}

}  // namespace

TControlsRead ReadControls(const TPanelTexts& texts, const TParameters& parameters) {
  TControlsRead read;
  // 1. Each text once. The edits' first non-number is found in tab order,
  // their first fault in the order read.
  std::optional<field::Field> firstNonNumber;
  for (const TReadStep& step : kReadSteps) {
    const TNumberRead number = ReadOnce(texts[step.field]);
    if (!number.value) {
      if (!firstNonNumber || step.field < *firstNonNumber) firstNonNumber = step.field;
      continue;
    }
    if (read.fault || firstNonNumber) continue;  // values stop at the first failure
    try {
      if (number.fault) numeric::RaiseFault(*number.fault);
      Store(step, *number.value, read.values);
    } catch (const numeric::FloatFaultError& error) {
      read.fault = error.fault;
      read.faultField = step.field;
    }
  }
  int parameterNonNumber = -1;
  for (int p = 0; p < kParameterCount; ++p) {
    const TNumberRead number = ReadOnce(parameters.texts[p]);
    if (!number.value) {
      if (parameterNonNumber < 0) parameterNonNumber = p;
      continue;
    }
    if (read.fault || parameterNonNumber >= 0 || firstNonNumber) continue;
    try {
      if (number.fault) numeric::RaiseFault(*number.fault);
      read.values.*kParameterValues[p] = numeric::StoreDouble(*number.value);
    } catch (const numeric::FloatFaultError& error) {
      read.fault = error.fault;
    }
  }
  // 2. A text that is not a number is refused before any fault counts.
  if (firstNonNumber) {
    read.notANumber = firstNonNumber;
    read.text = texts[*firstNonNumber];
  } else if (parameterNonNumber >= 0) {
    read.parameterNotANumber = parameterNonNumber;
    read.text = parameters.texts[parameterNonNumber];
  }
  if (read.notANumber || read.parameterNotANumber >= 0) read.fault.reset(), read.faultField.reset();
  return read;
}

}  // namespace scene
