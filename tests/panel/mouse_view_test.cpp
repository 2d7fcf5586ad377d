// SPDX-License-Identifier: GPL-3.0-or-later
// What the mouse writes into the panel: short decimal texts, the angles of
// a drag and the window of a wheel notch, with a decimal point in every
// locale the desktop may run under.

#include <gtest/gtest.h>

#include "panel/MouseView.h"
#include "scene/UpperY.h"
#include "support/Locales.h"

namespace {

using panel::DraggedAngles;
using panel::FourDigits;
using panel::ShortDecimal;
using panel::ZoomedWindow;

// Each table runs under the C locale and under two that write a decimal
// comma (printf's "%.2f" gives "72,50" there).
class MouseTexts : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!testing_support::UseLocale(GetParam())) GTEST_SKIP() << "no locale " << GetParam();
  }
  void TearDown() override { testing_support::UseClassicLocale(); }
};

INSTANTIATE_TEST_SUITE_P(Locales, MouseTexts,
                         testing::Values("C", "de_DE.UTF-8", "cs_CZ.UTF-8"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

TEST_P(MouseTexts, ShortDecimalsAndFourDigits) {
  struct Case {
    double value;
    const char* twoDecimals;
    const char* fourDigits;
  };
  const Case cases[] = {
      {85, "85", "85"},           {62.5, "62.5", "62.5"},     {-0.126, "-0.13", "-0.126"},
      {-0.001, "0", "-0.001"},    {7.7777777, "7.78", "7.778"}, {-6.3, "-6.3", "-6.3"},
      {9.99996, "10", "10"},      {12345.6, "12345.6", "12350"}, {0.000123456, "0", "0.0001235"},
      {0, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ShortDecimal(c.value), c.twoDecimals);
    EXPECT_EQ(FourDigits(c.value), c.fourDigits);
  }
}

TEST_P(MouseTexts, ADragTurnsBothAnglesByHalfItsPixels) {
  struct Case {
    const char *alfa, *beta;
    int dx, dy;
    const char *newAlfa, *newBeta;
  };
  const Case cases[] = {
      {"85", "25", 40, 0, "65", "25"},       {"85", "25", -5, 3, "87.5", "26.5"},
      {"85", "25", 0, 200, "85", "90"},      {"85", "25", 0, -300, "85", "-90"},
      {"10.25", "-89", 1, -1, "9.75", "-89.5"}, {"0", "0", 1000, 0, "-500", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.alfa) + " " + c.beta);
    const std::optional<panel::TAngleTexts> angles = DraggedAngles(c.alfa, c.beta, c.dx, c.dy);
    ASSERT_TRUE(angles.has_value());
    EXPECT_EQ(angles->alfa, c.newAlfa);
    EXPECT_EQ(angles->beta, c.newBeta);
  }
}

TEST_P(MouseTexts, AWheelNotchScalesTheWindowAboutItsCentre) {
  struct Case {
    const char *x1, *x2, *y1, *y2;
    int notches;
    const char *newX1, *newX2, *newY1;
  };
  const Case cases[] = {
      {"-7", "7", "-7", "7.00", 1, "-6.3", "6.3", "-6.3"},
      {"-7", "7", "-7", "7.00", -1, "-7.778", "7.778", "-7.778"},
      {"-7", "7", "-7", "7.00", 2, "-5.67", "5.67", "-5.67"},
      {"0", "10", "2", "6", 1, "0.5", "9.5", "2.2"},
      {"-6.3", "6.3", "-6.3", "6.30", -1, "-7", "7", "-7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.notches) + " from " + c.x1);
    const std::optional<panel::TWindowTexts> window =
        ZoomedWindow(c.x1, c.x2, c.y1, c.y2, c.notches);
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->x1, c.newX1);
    EXPECT_EQ(window->x2, c.newX2);
    EXPECT_EQ(window->y1, c.newY1);
  }
}

// y to as leaving x from, x to or y from writes it.
TEST_P(MouseTexts, UpperYHasTwoDecimalsAfterAPoint) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{7, "7.00"}, {-6.3, "-6.30"}, {1234.5, "1234.50"}, {0.05, "0.05"}};
  for (const auto& c : cases) EXPECT_EQ(scene::FormatY2(c.value), c.text) << c.value;
}

// Without numbers to start from there is nothing to turn or zoom.
TEST_P(MouseTexts, TextsThatAreNotNumbersGiveNoNewTexts) {
  EXPECT_FALSE(DraggedAngles("abc", "25", 10, 0).has_value());
  EXPECT_FALSE(DraggedAngles("85", "", 10, 0).has_value());
  for (int edge = 0; edge < 4; ++edge) {
    std::string texts[4] = {"-7", "7", "-7", "7.00"};
    texts[edge] = "7x";
    EXPECT_FALSE(ZoomedWindow(texts[0], texts[1], texts[2], texts[3], 1).has_value()) << edge;
  }
}

}  // namespace
