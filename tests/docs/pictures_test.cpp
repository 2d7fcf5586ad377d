// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture of the manual is made by scripts/docs-pictures.sh from the
// program itself: the command line's pictures again byte for byte, the
// screenshots of the windows (where an X server can be run) at their size.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
const fs::path kSource = TESSALINE_SOURCE;

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparison relies on. A
// file that can't be opened reads as an empty string, so callers check for existence first where
// that matters.
std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The program's path reaches the script through the environment. The single quotes keep a path
// with blanks one shell word; the part's name goes in unquoted, so it must be a plain word.
std::string Script(const std::string& part, const fs::path& folder) {
  return "TESSALINE='" + std::string(TESSALINE_PROGRAM) + "' bash '" +
         (kSource / "scripts/docs-pictures.sh").string() + "' " + part + " '" + folder.string() + "'";
}

// The pictures under a folder, by their paths under it.
std::set<std::string> Pictures(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string ending = entry.path().extension().string();
    if (ending == ".png" || ending == ".gif") names.insert(fs::relative(entry.path(), folder).string());
  }
  return names;
}

// A PNG's width and height from its header, or 0 x 0.
std::pair<std::uint32_t, std::uint32_t> PngSize(const fs::path& path) {
  const std::string bytes = Read(path);
  // The 24 bytes are the 8 of the signature, 8 for the first chunk's length and type, then 4 each
  // for width and height. The comparison starts at 1 because the signature's first byte is no
  // letter.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    // PNG stores numbers with the highest byte first: 00 00 03 20 gives 0x320, which is 800.
    // Without the cast a byte from 0x80 up could turn negative and spoil the higher bits.
    for (std::size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
    return value;
  };
  return {word(16), word(20)};
}

TEST(DocsPictures, TheRenderedOnesAreMadeAgainByteForByte) {
  testing_support::TempFolder made;
  const testing_support::ToolOutput run = testing_support::RunTool(Script("rendered", made.Path()));
  ASSERT_EQ(run.status, 0) << run.text;
  const std::set<std::string> names = Pictures(made.Path());
  // A script that ends well but makes next to nothing would otherwise pass, as the loop would have
  // little to compare.
  EXPECT_GT(names.size(), 10u);
  for (const std::string& name : names) {
    ASSERT_TRUE(fs::exists(kSource / "docs" / name)) << name << " is made but not kept in docs/";
    // EXPECT_TRUE of a comparison, not EXPECT_EQ, keeps the pictures' raw bytes out of the failure
    // message.
    EXPECT_TRUE(Read(made / name) == Read(kSource / "docs" / name))
        << "docs/" << name << " differs from what the script makes: run "
        << "bash scripts/docs-pictures.sh rendered";
  }
}

TEST(DocsPictures, EveryPictureOfTheManualIsMadeByTheScript) {
  testing_support::TempFolder made;
  ASSERT_EQ(testing_support::RunTool(Script("rendered", made.Path())).status, 0);
  std::set<std::string> scripted = Pictures(made.Path());
  const testing_support::ToolOutput screens =
      testing_support::RunTool("bash '" + (kSource / "scripts/docs-screens.sh").string() + "' --list");
  ASSERT_EQ(screens.status, 0) << screens.text;
  std::istringstream listed(screens.text);
  // Each listed line must be spelt as Pictures() spells it, a path under docs/ with its ending, or
  // the lookup below misses it.
  for (std::string name; std::getline(listed, name);) scripted.insert(name);
  for (const std::string& name : Pictures(kSource / "docs"))
    EXPECT_TRUE(scripted.count(name)) << "docs/" << name << " is made by no script";
}

TEST(DocsPictures, TheScreenshotsAreMadeAgainAtTheirSize) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"})
    if (testing_support::RunTool(std::string("command -v ") + tool).status != 0)
      GTEST_SKIP() << tool << " is not installed";
  testing_support::TempFolder made;
  const testing_support::ToolOutput run = testing_support::RunTool(Script("screens", made.Path()));
  ASSERT_EQ(run.status, 0) << run.text;
  const std::set<std::string> names = Pictures(made.Path());
  EXPECT_GT(names.size(), 2u);
  for (const std::string& name : names) {
    ASSERT_TRUE(fs::exists(kSource / "docs" / name)) << name;
    EXPECT_EQ(PngSize(made / name), PngSize(kSource / "docs" / name)) << name;
    // PngSize gives 0 x 0 for whatever it can't read, so two broken files would count as equal
    // above.
    EXPECT_NE(PngSize(made / name).first, 0u) << name;
  }
}

}  // namespace
