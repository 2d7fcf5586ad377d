// SPDX-License-Identifier: GPL-3.0-or-later
// ReadControls on its own: the panel's texts into the scene's values, each
// read once, with the narrowing and truncation of the system's table, the
// first text that is not a number named before any fault.

#include <gtest/gtest.h>

#include "numeric/NumberRule.h"
#include "scene/ReadControls.h"

namespace {

using scene::field::Field;
namespace field = scene::field;

double Narrowed(const char* text) { return numeric::Narrow40(*numeric::ReadNumber(text)); }

TEST(ReadControlsValues, EachEditGoesWhereTheTableSaysConvertedAsItSays) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditX1] = "-6.28";
  texts[field::EditR2] = " 6.28";
  texts[field::EditSegmR] = "20.9";  // narrowed, then truncated toward zero
  texts[field::EditSegmS] = "-3,7";  // a comma as typed
  texts[field::EditAlfa] = "6.28";   // not narrowed
  texts[field::EditD] = "1e-3";
  scene::TParameters parameters;
  parameters.texts = {"0.1", "-2", "1e300"};
  const scene::TControlsRead read = scene::ReadControls(texts, parameters);
  ASSERT_TRUE(read.Read());
  const scene::TSceneValues& v = read.values;
  EXPECT_EQ(v.X1, Narrowed("-6.28"));
  EXPECT_NE(v.X1, -6.28);  // the narrowing shows
  EXPECT_EQ(v.X2, 7);
  EXPECT_EQ(v.Y1, -7);
  EXPECT_EQ(v.Y2, 7);
  EXPECT_EQ(v.R1, 0);
  EXPECT_EQ(v.R2, 6.279999999998836);
  EXPECT_EQ(v.S1, Narrowed("2.6"));
  EXPECT_EQ(v.S2, 6.639999999999418);
  EXPECT_EQ(v.SegmR, 20);
  EXPECT_EQ(v.SegmS, -3);
  EXPECT_EQ(v.Alfa, 6.28);
  EXPECT_EQ(v.Beta, 25);
  EXPECT_EQ(v.AlfaLight, 60);
  EXPECT_EQ(v.BetaLight, 30);
  EXPECT_EQ(v.Dist, 0.001);
  EXPECT_EQ(v.VarK, 0.1);
  EXPECT_EQ(v.VarN, -2);
  EXPECT_EQ(v.VarT, 1e300);
}

struct RefusedCase {
  const char* what;
  std::vector<std::pair<Field, const char*>> edits;
  std::array<const char*, 3> parameters;
  // What is refused: an edit, or a parameter's index, with its text; or a
  // fault at an edit (none: a parameter's).
  std::optional<Field> notANumber;
  int parameterNotANumber;
  std::string text;
  std::optional<numeric::FloatFault> fault;
  std::optional<Field> faultField;
};

TEST(ReadControlsValues, TheFirstNonNumberInTabOrderComesBeforeAnyFault) {
  using numeric::FloatFault;
  const RefusedCase cases[] = {
      {"tab order, not the order read",
       {{field::EditSegmS, "x"}, {field::EditBeta, "z"}},
       {"0", "0", "0"},
       field::EditBeta,
       -1,
       "z",
       {},
       {}},
      {"a non-number after a fault",
       {{field::EditX1, "1e39"}, {field::EditD, "y"}},
       {"0", "0", "0"},
       field::EditD,
       -1,
       "y",
       {},
       {}},
      {"an edit before a parameter",
       {{field::EditSegmS, " "}},
       {"a", "0", "0"},
       field::EditSegmS,
       -1,
       " ",
       {},
       {}},
      {"a parameter before a fault", {{field::EditR2, "1e40"}}, {"0", "", "b"}, {}, 1, "", {}, {}},
      {"faults in the order read",
       {{field::EditAlfa, "1e400"}, {field::EditSegmR, "3e9"}},
       {"0", "0", "0"},
       {},
       -1,
       "",
       FloatFault::InvalidOperation,
       field::EditSegmR},
      {"narrowing overflows",
       {{field::EditY2, "1e39"}},
       {"0", "0", "0"},
       {},
       -1,
       "",
       FloatFault::Overflow,
       field::EditY2},
      {"beyond the extended range",
       {{field::EditBetaLight, "1e5000"}},
       {"0", "0", "0"},
       {},
       -1,
       "",
       FloatFault::Overflow,
       field::EditBetaLight},
      {"a parameter's fault names no edit",
       {},
       {"0", "0", "1e400"},
       {},
       -1,
       "",
       FloatFault::Overflow,
       {}},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    scene::TPanelTexts texts = scene::DefaultTexts();
    for (const auto& [f, text] : c.edits) texts[f] = text;
    scene::TParameters parameters;
    parameters.texts = {c.parameters[0], c.parameters[1], c.parameters[2]};
    const scene::TControlsRead read = scene::ReadControls(texts, parameters);
    EXPECT_FALSE(read.Read());
    EXPECT_EQ(read.notANumber, c.notANumber);
    EXPECT_EQ(read.parameterNotANumber, c.parameterNotANumber);
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.fault, c.fault);
    EXPECT_EQ(read.faultField, c.faultField);
  }
}

// The values read before a fault are kept, in the order read; none after.
TEST(ReadControlsValues, AFaultKeepsWhatWasReadBeforeIt) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditSegmS] = "1e40";
  const scene::TControlsRead read = scene::ReadControls(texts, {});
  ASSERT_EQ(read.faultField, field::EditSegmS);
  EXPECT_EQ(read.values.R2, 6.279999999998836);
  EXPECT_EQ(read.values.SegmR, 20);
  EXPECT_EQ(read.values.SegmS, 0);
  EXPECT_EQ(read.values.Alfa, 0);  // read after the segments
  EXPECT_EQ(read.values.Dist, 0);
}

}  // namespace
