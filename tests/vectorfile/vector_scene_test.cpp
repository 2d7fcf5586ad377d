// SPDX-License-Identifier: GPL-3.0-or-later
// The scene a PDF or SVG picture carries opens again as the texts and
// options it was painted from, as a PNG's does; a PDF or SVG that holds
// none, or holds it in a way this program does not write, says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenefile/SceneFiles.h"
#include "support/CommandRun.h"
#include "support/TempFolder.h"
#include "vectorfile/VectorFile.h"

namespace {

namespace field = scene::field;

TEST(VectorScenes, APdfOrSvgOpensAsTheSceneItCarries) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  // Characters each format must carry as they are: XML's own, one of two
  // UTF-8 bytes and one of four (a pair of surrogates in the PDF's UTF-16).
  texts[field::EditRovX] = "r & s < 1 > 0 \xC3\xA9 \xF0\x9D\x9C\x8B";
  texts[field::EditAlfa] = "40 ";
  texts[field::EditSegmS] = "";
  const scene::TDrawOptions options{.holes = true, .exactHiding = true};
  testing_support::TempFolder folder;
  for (const char* name : {"odd.pdf", "odd.svg"}) {
    SCOPED_TRACE(name);
    const std::string path = folder / name;
    ASSERT_EQ(vectorfile::WriteVectorPicture(vectorfile::TVectorPicture{6, 4, {}},
                                             scene::WriteScene(texts, options), path),
              "");
    const scene::TSceneRead read = scenefile::OpenScene(path);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.texts, texts);
    EXPECT_EQ(read.options, options);
  }
}

TEST(VectorScenes, ThoseThatHoldNoSceneOfOursSayWhy) {
  testing_support::TempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"other.pdf", "%PDF-1.4\n1 0 obj\n<< /Producer (Other) /Keywords (x) >>\nendobj\n",
       "the picture holds no Tessaline scene"},
      {"cut.pdf", "%PDF-1.4\n6 0 obj\n<< /Producer (Tessaline) /Keywords <FEFF0074", 
       "the picture holds no Tessaline scene"},
      {"odd.pdf", "%PDF-1.4\n6 0 obj\n<< /Producer (Tessaline) /Keywords <FEFFD800>",
       "not a PDF this program reads: its keywords are not a text string this program writes"},
      {"other.svg", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n",
       "the picture holds no Tessaline scene"},
      {"odd.svg",
       "<?xml version=\"1.0\"?>\n<svg><metadata><scene xmlns=\"https://tessaline.org/scene\">"
       "&quot;</scene></metadata></svg>",
       "not an SVG this program reads: its scene holds an entity this program does not write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    const scene::TSceneRead read = scenefile::OpenScene(path);
    EXPECT_FALSE(read.read);
    EXPECT_EQ(read.error, "cannot open scene " + path + ": " + c.why);
    EXPECT_EQ(read.texts, scene::DefaultTexts());
  }
}

// `render --scene` takes a vector picture's scene as it takes a PNG's.
// With the frame too, whose numbers and font come in the file besides.
TEST(VectorScenes, RenderStartsFromThePicturesScene) {
  testing_support::TempFolder folder;
  const std::vector<std::string> scenes[] = {
      {"--z", "2*sin(s)+0.1", "--alfa", "33", "--grid", "--hiding", "exact"},
      {"--z", "2*sin(s)+0.1", "--axes", "box", "--colour", "height", "--hiding", "exact"},
  };
  for (const std::vector<std::string>& scene : scenes) {
    std::vector<std::string> args = scene;
    args.insert(args.end(), {"--save-scene", folder / "typed.tess"});
    ASSERT_EQ(testing_support::RenderWith(args).status, 0);
    for (const char* name : {"p.pdf", "p.svg"}) {
      SCOPED_TRACE(std::string(name) + " " + scene[4]);
      args = scene;
      args.insert(args.end(), {"-o", folder / name});
      ASSERT_EQ(testing_support::RenderWith(args).status, 0);
      const auto again = testing_support::RenderWith(
          {"--scene", folder / name, "--save-scene", folder / "again.tess"});
      ASSERT_EQ(again.status, 0) << again.err;
      EXPECT_EQ(testing_support::FileBytes(folder / "again.tess"),
                testing_support::FileBytes(folder / "typed.tess"));
    }
  }
}

}  // namespace
