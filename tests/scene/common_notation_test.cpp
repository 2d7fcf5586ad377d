// SPDX-License-Identifier: GPL-3.0-or-later
// The notation as a scene keeps it, and the texts a run in common notation
// reads.

#include <gtest/gtest.h>

#include "scene/CommonNotation.h"
#include "scene/Gallery.h"
#include "scene/SceneText.h"

namespace {

namespace field = scene::field;

// A scene in the system's notation is written as before the notation was
// kept: no line for it. In common notation it has one, and reads back.
TEST(SceneNotation, WrittenOnlyWhenCommonAndReadBack) {
  const std::string system = scene::WriteScene(scene::DefaultTexts(), {});
  EXPECT_EQ(system.find("notation"), std::string::npos) << system;
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[field::EditRovX] = "3 sin(u) cos(v)";
  const std::string common = scene::WriteScene(texts, {.commonNotation = true});
  EXPECT_TRUE(common.ends_with("hiding = painter\nnotation = common\n")) << common;
  const scene::TSceneRead read = scene::ReadScene(common);
  ASSERT_TRUE(read.read) << read.error;
  EXPECT_TRUE(read.options.commonNotation);
  EXPECT_EQ(read.texts, texts);
  EXPECT_FALSE(scene::ReadScene("tessaline-scene 1\nnotation = system\n").options.commonNotation);
  const scene::TSceneRead wrong = scene::ReadScene("tessaline-scene 1\nnotation = python\n");
  EXPECT_FALSE(wrong.read);
  EXPECT_EQ(wrong.error, "line 2: \"notation\" must be system or common, not \"python\"");
}

TEST(SceneNotation, SystemTextsTranslateFormulasAndConstantNumbers) {
  scene::TPanelTexts typed = scene::DefaultTexts();
  typed[field::EditRovX] = "3 sin(u) cos(v)";
  typed[field::EditRovY] = "floor(u)";        // refused: stays for the run to refuse
  typed[field::EditR2] = "2pi";
  typed[field::EditS1] = "-pi/2";
  typed[field::EditS2] = "abc";               // neither: stays, refused as today
  const scene::TPanelTexts run = scene::SystemTexts(typed);
  EXPECT_EQ(run[field::EditRovX], "3*sin(r)*cos(s)");
  EXPECT_EQ(run[field::EditRovY], "floor(u)");
  EXPECT_EQ(run[field::EditRovZ], "2*sin(s)");
  EXPECT_EQ(run[field::EditR2], "6.283185307179586");
  EXPECT_EQ(run[field::EditS1], "-1.5707963267948966");
  EXPECT_EQ(run[field::EditS2], "abc");
  EXPECT_EQ(run[field::EditAlfa], "85");
  // The defaults and every gallery entry are their own translation, so
  // they paint the same in either notation.
  EXPECT_EQ(scene::SystemTexts(scene::DefaultTexts()), scene::DefaultTexts());
  for (const scene::TPreset& preset : scene::Presets())
    EXPECT_EQ(scene::SystemTexts(scene::PresetTexts(preset)), scene::PresetTexts(preset))
        << preset.name;
}

TEST(SceneNotation, CommonReadingLineOffersTheTranslation) {
  EXPECT_EQ(scene::CommonReadingLine("3*sin(r)*cos(s)"),
            "In common notation this reads as 3*sin(r)*cos(s)");
}

}  // namespace
