// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>

#include "imagefile/FileEndings.h"

namespace {

// The ending runs from the last dot of the last path part, so x.tar.gz gives .gz and the dot in
// dir.v1/name does not count. A dot that begins the part starts no ending, while a final dot is
// itself the ending.
TEST(FileEndings, TheLastPartsEndingInLowerCaseOrNone) {
  const struct {
    const char* path;
    const char* ending;
  } cases[] = {
      {"a/Picture.PNG", ".png"}, {"torus.glb", ".glb"}, {"x.tar.gz", ".gz"},
      {".obj", ""},              {"a/.obj", ""},        {"dir.v1/name", ""},
      {"name", ""},              {"", ""},              {"trailing.", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(imagefile::NameEnding(c.path), c.ending) << c.path;
}

TEST(FileEndings, ListsEndingsAsASentenceDoes) {
  const std::array<std::string_view, 4> four{".obj", ".ply", ".stl", ".glb"};
  const std::array<std::string_view, 2> two{".pdf", ".svg"};
  const std::array<std::string_view, 1> one{".gif"};
  // Commas separate all but the last pair, which "or" joins without a comma.
  EXPECT_EQ(imagefile::EndingsList(four), ".obj, .ply, .stl or .glb");
  EXPECT_EQ(imagefile::EndingsList(two), ".pdf or .svg");
  EXPECT_EQ(imagefile::EndingsList(one), ".gif");
}

}  // namespace
