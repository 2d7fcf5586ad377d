// SPDX-License-Identifier: GPL-3.0-or-later
// The view window's keys and what each does to the texts.

#include <gtest/gtest.h>

#include <string>

#include "panel/ViewKeys.h"

namespace {

using panel::TViewKey;
using panel::TViewTexts;

const TViewKey& Key(const std::string& shortcut) {
  for (const TViewKey& key : panel::ViewKeys())
    if (key.shortcut == shortcut) return key;
  throw std::logic_error("no key " + shortcut);
}

TEST(ViewKeys, EachKeyTurnsZoomsOrGoesHome) {
  const TViewTexts start{"85", "25", "-7", "7", "-7", "7.00"};
  const TViewTexts home{"30", "-10", "-2", "2", "-1", "3.00"};
  const struct {
    const char* key;
    TViewTexts from, after;
  } cases[] = {
      // The arrows turn as a drag in their direction does: a drag to the
      // right lowers the horizontal angle, a drag down raises the vertical.
      {"Left", start, {"90", "25", "-7", "7", "-7", "7.00"}},
      {"Right", start, {"80", "25", "-7", "7", "-7", "7.00"}},
      {"Up", start, {"85", "20", "-7", "7", "-7", "7.00"}},
      {"Down", start, {"85", "30", "-7", "7", "-7", "7.00"}},
      {"Shift+Left", start, {"86", "25", "-7", "7", "-7", "7.00"}},
      {"Shift+Right", start, {"84", "25", "-7", "7", "-7", "7.00"}},
      {"Shift+Up", start, {"85", "24", "-7", "7", "-7", "7.00"}},
      {"Shift+Down", start, {"85", "26", "-7", "7", "-7", "7.00"}},
      // Across zero and past a full turn, as typed numbers.
      {"Right", {"2.5", "0", "-7", "7", "-7", "7.00"}, {"-2.5", "0", "-7", "7", "-7", "7.00"}},
      {"Left", {"358", "0", "-7", "7", "-7", "7.00"}, {"363", "0", "-7", "7", "-7", "7.00"}},
      // The vertical angle stops at the poles.
      {"Down", {"85", "88", "-7", "7", "-7", "7.00"}, {"85", "90", "-7", "7", "-7", "7.00"}},
      {"Up", {"85", "-90", "-7", "7", "-7", "7.00"}, {"85", "-90", "-7", "7", "-7", "7.00"}},
      // + and - are one notch of the wheel, toward and away from the screen;
      // y to is left to follow.
      {"+", start, {"85", "25", "-6.3", "6.3", "-6.3", "7.00"}},
      {"=", start, {"85", "25", "-6.3", "6.3", "-6.3", "7.00"}},
      {"-", start, {"85", "25", "-7.778", "7.778", "-7.778", "7.00"}},
      {"+", {"85", "25", "0", "10", "-5", "5.00"}, {"85", "25", "0.5", "9.5", "-4.5", "5.00"}},
      // Home: the angles and window of the last Start by hand.
      {"Home", start, {"30", "-10", "-2", "2", "-1", "7.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + c.from.alfa + ", " + c.from.beta);
    const std::optional<TViewTexts> after = panel::KeyedView(Key(c.key), c.from, home);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->alfa, c.after.alfa);
    EXPECT_EQ(after->beta, c.after.beta);
    EXPECT_EQ(after->x1, c.after.x1);
    EXPECT_EQ(after->x2, c.after.x2);
    EXPECT_EQ(after->y1, c.after.y1);
    EXPECT_EQ(after->y2, c.after.y2);
  }
}

TEST(ViewKeys, AKeyThatReadsATextThatIsNoNumberChangesNothing) {
  const TViewTexts home{"30", "-10", "-2", "2", "-1", "3.00"};
  const struct {
    const char* key;
    TViewTexts from;
  } cases[] = {
      {"Left", {"abc", "25", "-7", "7", "-7", "7.00"}},
      {"Down", {"85", "", "-7", "7", "-7", "7.00"}},
      {"+", {"85", "25", "-7", "x", "-7", "7.00"}},
      {"-", {"85", "25", "-7", "7", "-7", "7.0.0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_FALSE(panel::KeyedView(Key(c.key), c.from, home).has_value());
  }
  // Home reads nothing: it goes home whatever the texts hold.
  EXPECT_TRUE(panel::KeyedView(Key("Home"), {"abc", "", "x", "y", "z", "w"}, home).has_value());
}

}  // namespace
