// SPDX-License-Identifier: GPL-3.0-or-later
// A scene written down and read back gives the panel's texts as typed and
// the draw options as set;
// a file that cannot be read in full changes nothing and says which line.

#include <gtest/gtest.h>

#include <string>

#include "scene/SceneText.h"

namespace {

namespace field = scene::field;
using scene::ReadScene;
using scene::TPanelTexts;
using scene::WriteScene;

// Every keyed field gets a text of its own, so that a key read into the
// wrong field shows.
TPanelTexts DistinctTexts(const std::string& stem) {
  TPanelTexts texts = scene::DefaultTexts();
  for (int f = 0; f < field::kCount; ++f)
    if (!scene::SceneKey(static_cast<field::Field>(f)).empty())
      texts[f] = stem + std::to_string(f);
  return texts;
}

void ExpectSameKeyedTexts(const TPanelTexts& read, const TPanelTexts& written) {
  for (int f = 0; f < field::kCount; ++f) {
    const auto keyed = static_cast<field::Field>(f);
    if (scene::SceneKey(keyed).empty()) continue;
    EXPECT_EQ(read[f], written[f]) << scene::FieldDesign(keyed).name;
  }
}

TEST(SceneText, KeysAreTheOptionsWithoutDashesAndYToHasNone) {
  EXPECT_EQ(scene::SceneKey(field::EditAlfa), "alfa");
  EXPECT_EQ(scene::SceneKey(field::EditRovX), "x");
  EXPECT_EQ(scene::SceneKey(field::EditAlfaLight), "alfa-light");
  EXPECT_EQ(scene::SceneKey(field::EditY2), "");
}

TEST(SceneText, DefaultsAreWrittenPlainOneLineAField) {
  EXPECT_EQ(WriteScene(scene::DefaultTexts(), {}),
            "tessaline-scene 1\n"
            "alfa = 85\nbeta = 25\nx1 = -7\nx2 = 7\ny1 = -7\n"
            "r1 = 0\nr2 = 6.28\ns1 = 2.6\ns2 = 6.64\n"
            "x = sin(r)*(4+2*cos(s))\ny = cos(r)*(4+2*cos(s))\nz = 2*sin(s)\n"
            "dist = 15\nalfa-light = 60\nbeta-light = 30\nsegm-r = 20\nsegm-s = 10\n"
            "holes = no\ngrid = no\nhiding = painter\n");
}

TEST(SceneText, EveryCombinationOfOptionsComesBack) {
  for (int bits = 0; bits < 32; ++bits) {
    const scene::TDrawOptions options{.holes = (bits & 1) != 0,
                                      .grid = (bits & 2) != 0,
                                      .exactHiding = (bits & 4) != 0,
                                      .clip = (bits & 8) != 0,
                                      .exactRange = (bits & 16) != 0};
    const std::string scene = WriteScene(scene::DefaultTexts(), options);
    // Clipping and the exact range came later: their lines are written
    // only when they are on, so a scene without them is written as before.
    const std::string lines = std::string("holes = ") + (options.holes ? "yes" : "no") +
                              "\ngrid = " + (options.grid ? "yes" : "no") + "\nhiding = " +
                              (options.exactHiding ? "exact" : "painter") + "\n" +
                              (options.clip ? "clip = yes\n" : "") +
                              (options.exactRange ? "exact-range = yes\n" : "");
    EXPECT_TRUE(scene.ends_with("segm-s = 10\n" + lines)) << scene;
    const scene::TSceneRead read = ReadScene(scene);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.options, options) << scene;
    EXPECT_EQ(read.texts, scene::DefaultTexts()) << scene;
  }
}

// The drawing options added later are written only when not at their
// defaults, after the others, so that every scene written before them is
// written again byte for byte; each comes back.
TEST(SceneText, LaterOptionsAreWrittenOnlyWhenNotTheirDefault) {
  using O = scene::TDrawOptions;
  const struct {
    scene::TDrawOptions options;
    const char* lines;
  } cases[] = {
      {{.colouring = O::Colouring::Height}, "colour = height\n"},
      {{.colouring = O::Colouring::S, .colourMap = O::ColourMap::Grey},
       "colour = s\ncolour-map = grey\n"},
      {{.colourMap = O::ColourMap::Coolwarm}, "colour-map = coolwarm\n"},
      {{.light = O::Light::Soft, .lightFollowsView = true},
       "light = soft\nlight-follows-view = yes\n"},
      {{.shading = O::Shading::Flat}, "shading = flat\n"},
      {{.grid = true, .colouring = O::Colouring::R, .colourMap = O::ColourMap::Plasma,
        .light = O::Light::Soft, .lightFollowsView = true, .shading = O::Shading::Smooth},
       "colour = r\ncolour-map = plasma\nlight = soft\nlight-follows-view = yes\n"
       "shading = smooth\n"},
      {{.axes = O::Axes::Box}, "axes = box\n"},
      {{.colouring = O::Colouring::Height, .axes = O::Axes::Axes},
       "colour = height\naxes = axes\n"},
  };
  const std::string plain = WriteScene(scene::DefaultTexts(), {});
  EXPECT_TRUE(plain.ends_with("segm-s = 10\nholes = no\ngrid = no\nhiding = painter\n")) << plain;
  for (const auto& c : cases) {
    const std::string scene = WriteScene(scene::DefaultTexts(), c.options);
    EXPECT_TRUE(scene.ends_with(std::string("hiding = painter\n") + c.lines)) << scene;
    const scene::TSceneRead read = ReadScene(scene);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.options, c.options) << scene;
  }
}

// The enhanced style is written as its options and the style's line after
// them; read, the style sets its options where its line stands, and the
// lines after it change them.
TEST(SceneText, TheStyleSetsItsOptionsWhereItsLineStands) {
  using O = scene::TDrawOptions;
  const O kEnhanced{.exactHiding = true, .clip = true, .exactRange = true,
                        .light = O::Light::Soft, .shading = O::Shading::Smooth,
                        .axes = O::Axes::Box};
  const std::string scene = WriteScene(scene::DefaultTexts(), kEnhanced);
  EXPECT_TRUE(scene.ends_with("hiding = exact\nlight = soft\nshading = smooth\nclip = yes\n"
                              "exact-range = yes\naxes = box\nstyle = enhanced\n"))
      << scene;
  O noSoftLight = kEnhanced;
  noSoftLight.light = O::Light::System;
  EXPECT_EQ(WriteScene(scene::DefaultTexts(), noSoftLight).find("style"), std::string::npos);
  const struct {
    const char* text;
    O options;
  } cases[] = {
      {"tessaline-scene 1\nstyle = enhanced\n", kEnhanced},
      {"tessaline-scene 1\nstyle = enhanced\nlight = system\n", noSoftLight},
      {"tessaline-scene 1\nlight = system\nstyle = enhanced\n", kEnhanced},
      {"tessaline-scene 1\nhiding = exact\nstyle = system\n", {}},
  };
  for (const auto& c : cases) {
    const scene::TSceneRead read = ReadScene(c.text);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.options, c.options) << c.text;
  }
}

// Options are read wherever their lines stand, each on its own; one left
// out is off, as in every scene written before they were kept.
TEST(SceneText, OptionsLeftOutAreOff) {
  const struct {
    const char* text;
    scene::TDrawOptions options;
  } cases[] = {
      {"tessaline-scene 1\nalfa = 40\n", {}},
      {"tessaline-scene 1\ngrid = yes\nalfa = 40\n", {.grid = true}},
      {"tessaline-scene 1\nhiding=exact\t\r\nalfa = 40\n", {.exactHiding = true}},
      {"tessaline-scene 1\n  holes =  yes \nalfa = 40\nhiding = painter\n", {.holes = true}},
      {"tessaline-scene 1\nclip = yes\nalfa = 40\n", {.clip = true}},
      {"tessaline-scene 1\nclip = no\nalfa = 40\n", {}},
  };
  for (const auto& c : cases) {
    const scene::TSceneRead read = ReadScene(c.text);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.options, c.options) << c.text;
    EXPECT_EQ(read.texts[field::EditAlfa], "40") << c.text;
    EXPECT_TRUE(read.warnings.empty()) << c.text;
  }
}

TEST(SceneText, EveryFieldComesBackAsTyped) {
  const TPanelTexts texts = DistinctTexts("t");
  const scene::TSceneRead read = ReadScene(WriteScene(texts, {}));
  ASSERT_TRUE(read.read) << read.error;
  EXPECT_TRUE(read.warnings.empty());
  ExpectSameKeyedTexts(read.texts, texts);
}

TEST(SceneText, OddTextsComeBackAsTyped) {
  struct Case {
    std::string text;
    bool quoted;
  };
  const Case cases[] = {
      {"", false},
      {"6.28 ", true},  // the blank changes the number read
      {"  r*s", true},
      {"\t1", true},
      {"r # s", false},  // comments are whole lines
      {"# not a comment", false},
      {"a = b", false},
      {"\"", true},
      {"\"r\"", true},
      {"r\"s", false},
      {"\\x41", false},
      {"\\", false},
      {" \\\" ", true},
      {"line\nbreak\r", true},
      {"\x01\x7f", true},
      {"\xff\xc3", true},       // not UTF-8
      {"\xc2\x85", true},       // a C1 control
      {"Ωμέγα · √", false},     // printable UTF-8
      {std::string(300, 'r'), false},
      {std::string("r\0s", 3), true},
  };
  for (const Case& c : cases) {
    TPanelTexts texts = scene::DefaultTexts();
    texts[field::EditRovZ] = c.text;
    const std::string scene = WriteScene(texts, {});
    const auto at = scene.find("\nz = ") + 5;
    EXPECT_EQ(scene[at] == '"', c.quoted) << scene;
    const scene::TSceneRead read = ReadScene(scene);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.texts[field::EditRovZ], c.text) << scene;
  }
}

TEST(SceneText, CommentsBlanksAndMissingKeysAreAllowed) {
  const scene::TSceneRead read = ReadScene(
      "\xEF\xBB\xBFtessaline-scene 1\r\n"
      "# a torus\r\n"
      "\r\n"
      "   alfa=  40  \r\n"
      "\tz\t=\t\"r \"  \r\n"
      "segm-r =\n"
      "  # indented comment\n");
  ASSERT_TRUE(read.read) << read.error;
  TPanelTexts expected = scene::DefaultTexts();
  expected[field::EditAlfa] = "40";
  expected[field::EditRovZ] = "r ";
  expected[field::EditSegmR] = "";
  EXPECT_EQ(read.texts, expected);
  EXPECT_TRUE(read.warnings.empty());
}

TEST(SceneText, UnknownKeysAreLeftOutWithAWarning) {
  const scene::TSceneRead read =
      ReadScene("tessaline-scene 1\nbackground = red\nalfa = 10\ny2 = 3\n--beta = 4\n");
  ASSERT_TRUE(read.read) << read.error;
  EXPECT_EQ(read.texts[field::EditAlfa], "10");
  EXPECT_EQ(read.texts[field::EditY2], scene::DefaultTexts()[field::EditY2]);
  EXPECT_EQ(read.texts[field::EditBeta], scene::DefaultTexts()[field::EditBeta]);
  EXPECT_EQ(read.warnings, (std::vector<std::string>{"line 2: unknown key \"background\" left out",
                                                     "line 4: unknown key \"y2\" left out",
                                                     "line 5: unknown key \"--beta\" left out"}));
}

TEST(SceneText, AFileThatCannotBeReadInFullGivesNothing) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"", "the file is empty, not a Tessaline scene"},
      {"alfa = 3\n", "not a Tessaline scene: the first line must be \"tessaline-scene 1\""},
      {"tessaline-scene 2\nalfa = 3\n",
       "scene format \"tessaline-scene 2\" is not one this program reads (\"tessaline-scene 1\")"},
      // The unknown key's warning goes with the rest.
      {"tessaline-scene 1\nbackground = 1\nalfa = 3\nbeta 4\n", "line 4: expected key = value"},
      {"tessaline-scene 1\nalfa = 3\n\nalfa = 4\n", "line 4: \"alfa\" is given twice (first on line 2)"},
      {"tessaline-scene 1\nx = \"r\n", "line 2: the quote is not closed"},
      {"tessaline-scene 1\nx = \"r\\\"\n", "line 2: the quote is not closed"},
      {"tessaline-scene 1\nx = \"r\" s\n", "line 2: text after the closing quote"},
      {"tessaline-scene 1\nx = \"\\q\"\n",
       "line 2: unknown escape \\q (\\\\ \\\" \\n \\r \\t \\xHH are known)"},
      {"tessaline-scene 1\nx = \"\\x4\"\n", "line 2: \\x needs two hexadecimal digits"},
      {"tessaline-scene 1\nx = \"\\x4g\"\n", "line 2: \\x needs two hexadecimal digits"},
      {"tessaline-scene 1\nx = r\xff\n", "line 2: a control character or bytes that are not UTF-8"},
      {std::string("tessaline-scene 1\nx = r\0s\n", 25),
       "line 2: a control character or bytes that are not UTF-8"},
      {"tessaline-scene 1\nx = r\rs\n", "line 2: a control character or bytes that are not UTF-8"},
      // An option's value is one of its two words, exactly; an option read
      // before the line that fails is dropped with the rest.
      {"tessaline-scene 1\ngrid = yes\nholes = on\n",
       "line 3: \"holes\" must be no or yes, not \"on\""},
      {"tessaline-scene 1\nholes = yes\ngrid =\n", "line 3: \"grid\" must be no or yes, not \"\""},
      {"tessaline-scene 1\nhiding = Exact\n",
       "line 2: \"hiding\" must be painter or exact, not \"Exact\""},
      {"tessaline-scene 1\nhiding = yes\n",
       "line 2: \"hiding\" must be painter or exact, not \"yes\""},
      {"tessaline-scene 1\nholes = \"yes\"\n", "line 2: \"holes\" must be no or yes, not \"\"yes\"\""},
      {"tessaline-scene 1\nhiding = exact\nhiding = painter\n",
       "line 3: \"hiding\" is given twice (first on line 2)"},      {"tessaline-scene 1\ncolour = z\n",
       "line 2: \"colour\" must be system, height, r or s, not \"z\""},
      {"tessaline-scene 1\ncolour-map = jet\n",
       "line 2: \"colour-map\" must be viridis, plasma, coolwarm or grey, not \"jet\""},
      {"tessaline-scene 1\nshading = Smooth\n",
       "line 2: \"shading\" must be system, smooth or flat, not \"Smooth\""},
  };
  for (const Case& c : cases) {
    const std::string& text = c.text;
    const scene::TSceneRead read = ReadScene(text);
    EXPECT_FALSE(read.read) << text;
    EXPECT_EQ(read.error, c.error) << text;
    EXPECT_EQ(read.texts, scene::DefaultTexts()) << text;
    EXPECT_EQ(read.options, scene::TDrawOptions{}) << text;
    EXPECT_TRUE(read.warnings.empty()) << text;
  }
}

TEST(SceneText, SixtyFourKilobytesAreTheLimit) {
  const std::string head = "tessaline-scene 1\nx = ";
  std::string atLimit = head + std::string(scene::kMaxSceneBytes - head.size() - 1, 'r') + "\n";
  ASSERT_EQ(atLimit.size(), scene::kMaxSceneBytes);
  const scene::TSceneRead read = ReadScene(atLimit);
  ASSERT_TRUE(read.read) << read.error;
  EXPECT_EQ(read.texts[field::EditRovX].size(), scene::kMaxSceneBytes - head.size() - 1);

  const scene::TSceneRead over = ReadScene(atLimit + "#");
  EXPECT_FALSE(over.read);
  EXPECT_EQ(over.error, "a scene is at most 64 KB; this is 65537 bytes");
  EXPECT_EQ(over.texts, scene::DefaultTexts());
}

}  // namespace

namespace {

scene::TDrawOptions WithParameters(const char* k, const char* n, const char* t) {
  scene::TDrawOptions options;
  options.parameters.texts = {k, n, t};
  return options;
}

// K, N and T are kept after the draw options, as typed, only when they are
// not the untouched 0: a scene that sets none is written as before they
// could be set, and one that is read comes back the same once written.
TEST(SceneText, ParametersSetComeBackAsTyped) {
  const std::string defaults = WriteScene(scene::DefaultTexts(), {});
  const struct {
    scene::TDrawOptions options;
    const char* lines;  // after the draw options
    scene::TDrawOptions read;
  } cases[] = {
      {WithParameters("2", "0", "0"), "k = 2\n", WithParameters("2", "0", "0")},
      {WithParameters("0", "-0.25", "1e3"), "n = -0.25\nt = 1e3\n",
       WithParameters("0", "-0.25", "1e3")},
      {WithParameters("1,5", "3", " 7 "), "k = 1,5\nn = 3\nt = \" 7 \"\n",
       WithParameters("1,5", "3", " 7 ")},
      // Another way of writing 0 is kept as typed, as a field's text is.
      {WithParameters("0.0", "-0", " 0e5"), "k = 0.0\nn = -0\nt = \" 0e5\"\n",
       WithParameters("0.0", "-0", " 0e5")},
      {WithParameters("0", "0", ".0E5"), "t = .0E5\n", WithParameters("0", "0", ".0E5")},
      // Not a number: kept, for the run to refuse as it would any such edit.
      {WithParameters("a", "0", "0"), "k = a\n", WithParameters("a", "0", "0")},
  };
  for (const auto& c : cases) {
    const std::string scene = WriteScene(scene::DefaultTexts(), c.options);
    EXPECT_EQ(scene, defaults + c.lines);
    const scene::TSceneRead read = ReadScene(scene);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.options, c.read) << scene;
    EXPECT_EQ(read.texts, scene::DefaultTexts()) << scene;
  }
}

TEST(SceneText, ParametersAreReadAnywhereOnceEach) {
  const scene::TSceneRead read = ReadScene("tessaline-scene 1\nt = 0.5\nalfa = 30\nK = 1\nk = 3\n");
  ASSERT_TRUE(read.read) << read.error;
  EXPECT_EQ(read.options, WithParameters("3", "0", "0.5"));
  EXPECT_EQ(read.texts[field::EditAlfa], "30");
  ASSERT_EQ(read.warnings.size(), 1u);  // keys are lower case, as every other
  EXPECT_EQ(read.warnings[0], "line 4: unknown key \"K\" left out");
  const scene::TSceneRead twice = ReadScene("tessaline-scene 1\nn = 1\nn = 2\n");
  EXPECT_FALSE(twice.read);
  EXPECT_EQ(twice.error, "line 3: \"n\" is given twice (first on line 2)");
  EXPECT_EQ(twice.options, scene::TDrawOptions{});
}

}  // namespace

namespace {

// SameScene says what comparing the written scenes says, for one change
// of each kind from the defaults: every field (y to, which is not kept,
// among them), every option, a parameter typed as another way of writing 0.
TEST(SceneText, SameSceneAgreesWithTheWrittenScenes) {
  using scene::TDrawOptions;
  const TPanelTexts texts = scene::DefaultTexts();
  const TDrawOptions options;
  std::vector<std::pair<TPanelTexts, TDrawOptions>> changed;
  for (int f = 0; f < field::kCount; ++f) {
    TPanelTexts one = texts;
    one[f] += " ";
    changed.emplace_back(one, options);
  }
  for (bool TDrawOptions::*flag :
       {&TDrawOptions::holes, &TDrawOptions::grid, &TDrawOptions::exactHiding, &TDrawOptions::clip,
        &TDrawOptions::exactRange, &TDrawOptions::commonNotation,
        &TDrawOptions::lightFollowsView}) {
    TDrawOptions one;
    one.*flag = true;
    changed.emplace_back(texts, one);
  }
  changed.emplace_back(texts, TDrawOptions{.colouring = TDrawOptions::Colouring::S});
  changed.emplace_back(texts, TDrawOptions{.colourMap = TDrawOptions::ColourMap::Grey});
  changed.emplace_back(texts, TDrawOptions{.light = TDrawOptions::Light::Soft});
  changed.emplace_back(texts, TDrawOptions{.shading = TDrawOptions::Shading::Flat});
  for (const char* k : {"0.0", "2", "0"}) {
    TDrawOptions one;
    one.parameters.texts[0] = k;
    changed.emplace_back(texts, one);
  }
  TDrawOptions range;
  range.parameters.to[1] = "2";
  changed.emplace_back(texts, range);
  TDrawOptions named;
  named.parameters.names = "a = 1 in 0..2";
  changed.emplace_back(texts, named);
  int same = 0;
  for (const auto& [other, otherOptions] : changed) {
    const bool written = WriteScene(texts, options) == WriteScene(other, otherOptions);
    EXPECT_EQ(scene::SameScene(texts, options, other, otherOptions), written)
        << WriteScene(other, otherOptions);
    same += written;
  }
  EXPECT_EQ(same, 2);  // y to changed, and K typed as it was
}

// The sliders' ranges follow the values, only when they are not the
// untouched 0 to 1, as typed; a scene without them reads them as 0 to 1.
TEST(SceneText, SliderRangesFollowTheValuesWhenSet) {
  const std::string defaults = WriteScene(scene::DefaultTexts(), {});
  scene::TDrawOptions ranges = WithParameters("2", "0", "0");
  ranges.parameters.from = {"1", "0", "-1"};
  ranges.parameters.to = {"4", "2pi", "1"};
  scene::TDrawOptions typed;
  typed.parameters.to = {" 3 ", "1", "1.0"};
  const struct {
    scene::TDrawOptions options;
    const char* lines;
  } cases[] = {
      {ranges, "k = 2\nk-from = 1\nt-from = -1\nk-to = 4\nn-to = 2pi\n"},
      {typed, "k-to = \" 3 \"\nt-to = 1.0\n"},
  };
  for (const auto& c : cases) {
    const std::string scene = WriteScene(scene::DefaultTexts(), c.options);
    EXPECT_EQ(scene, defaults + c.lines);
    const scene::TSceneRead read = ReadScene(scene);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.options, c.options) << scene;
  }
  const scene::TSceneRead twice = ReadScene("tessaline-scene 1\nt-to = 1\nt = 2\nt-to = 2\n");
  EXPECT_FALSE(twice.read);
  EXPECT_EQ(twice.error, "line 4: \"t-to\" is given twice (first on line 2)");
}

}  // namespace

namespace {

// Names declared for common notation are kept after the parameters when
// there are any, as typed, also when they cannot be read: as a parameter
// that is no number, for the panel to mark and the formulas to refuse.
TEST(SceneText, DeclaredNamesAreKeptAndChecked) {
  const std::string defaults = WriteScene(scene::DefaultTexts(), {});
  scene::TDrawOptions options;
  options.parameters.names = "a = 1 in 0\xE2\x80\xA6" "2; b = 0.2 in 0..1";
  const std::string scene = WriteScene(scene::DefaultTexts(), options);
  EXPECT_EQ(scene, defaults + "names = a = 1 in 0\xE2\x80\xA6" "2; b = 0.2 in 0..1\n");
  const scene::TSceneRead read = ReadScene(scene);
  ASSERT_TRUE(read.read) << read.error;
  EXPECT_EQ(read.options, options);
  const scene::TSceneRead bad = ReadScene("tessaline-scene 1\nnames = sin = 1 in 0..2\n");
  ASSERT_TRUE(bad.read) << bad.error;
  EXPECT_EQ(bad.options.parameters.names, "sin = 1 in 0..2");
  EXPECT_TRUE(bad.warnings.empty());
}

}  // namespace
