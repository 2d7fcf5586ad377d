// SPDX-License-Identifier: GPL-3.0-or-later
// The README and the manual under docs/ as a newcomer meets them: the
// README begins with the two set-up commands (and CI runs the test one),
// every link leads to a file or a heading, and the developers' page has
// the layer table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kSource = TESSALINE_SOURCE;

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The text with its fenced code blocks left out (as blank lines).
std::string Prose(const std::string& text) {
  std::istringstream in(text);
  std::string prose;
  bool fenced = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) fenced = !fenced;
    prose += (fenced || line.rfind("```", 0) == 0 ? "" : line) + "\n";
  }
  return prose;
}

// A heading's anchor as GitHub makes it: lower case, punctuation dropped
// (hyphens and underscores kept), each blank a hyphen.
std::string Anchor(const std::string& heading) {
  std::string anchor;
  for (const unsigned char c : heading) {
    if (c >= 0x80 || std::isalnum(c) || c == '-' || c == '_') anchor += static_cast<char>(std::tolower(c));
    else if (c == ' ') anchor += '-';
  }
  return anchor;
}

std::set<std::string> Anchors(const fs::path& page) {
  std::set<std::string> anchors;
  std::istringstream in(Prose(Read(page)));
  const std::regex heading(R"(^#{1,6} +(.*?) *$)");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, heading)) continue;
    std::string anchor = Anchor(m[1]);
    // A second heading of the same text gets "-1", and so on.
    for (int k = 1; anchors.count(anchor); ++k) anchor = Anchor(m[1]) + "-" + std::to_string(k);
    anchors.insert(anchor);
  }
  return anchors;
}

std::vector<fs::path> Pages() {
  std::vector<fs::path> pages = {kSource / "README.md"};
  for (const auto& entry : fs::directory_iterator(kSource / "docs"))
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  return pages;
}

TEST(Readme, BeginsWithTheTwoSetUpCommandsAndCiRunsTheTestOne) {
  const std::string readme = Read(kSource / "README.md");
  // The first code of any kind in the README is the block of the two commands.
  const std::size_t block = readme.find("```");
  ASSERT_NE(block, std::string::npos);
  EXPECT_EQ(readme.substr(0, block).find('`'), std::string::npos)
      << "the README names a command before the set-up block";
  std::istringstream in(readme.substr(readme.find('\n', block) + 1));
  std::vector<std::string> commands;
  for (std::string line; std::getline(in, line) && line.rfind("```", 0) != 0;)
    commands.push_back(std::regex_replace(line, std::regex(R"(\s*#.*$)"), ""));
  EXPECT_EQ(commands, (std::vector<std::string>{"bash scripts/setup.sh run", "bash scripts/setup.sh test"}));

  std::istringstream ci(Read(kSource / ".ci/run"));
  bool runs = false;
  for (std::string line; std::getline(ci, line);) runs |= line == "bash scripts/setup.sh test";
  EXPECT_TRUE(runs) << ".ci/run does not run the README's test command";
}

TEST(Docs, EveryLinkLeadsToAFileOrAHeading) {
  const std::regex link(R"(\]\(([^)\s]+)\))");
  int links = 0;
  for (const fs::path& page : Pages()) {
    // Code spans are left out: `[a](b)` there is no link.
    const std::string prose = std::regex_replace(Prose(Read(page)), std::regex("`[^`\n]*`"), "");
    for (std::sregex_iterator it(prose.begin(), prose.end(), link), end; it != end; ++it) {
      const std::string target = (*it)[1];
      if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) continue;
      ++links;
      const std::size_t hash = target.find('#');
      const std::string file = target.substr(0, hash);
      const fs::path path = file.empty() ? page : page.parent_path() / file;
      if (!fs::exists(path)) {
        ADD_FAILURE() << page.filename() << ": " << target << " leads to no file";
        continue;
      }
      if (hash != std::string::npos)
        EXPECT_TRUE(Anchors(path).count(target.substr(hash + 1)))
            << page.filename() << ": " << target << " leads to no heading";
    }
  }
  EXPECT_GT(links, 50);
}

TEST(Docs, TheAnchorsAreGitHubs) {
  const struct {
    const char* heading;
    const char* anchor;
  } cases[] = {
      {"Fit: `--fit`", "fit---fit"},
      {"Clipping at the picture's edge: `--clip`", "clipping-at-the-pictures-edge---clip"},
      {"The view window's tools", "the-view-windows-tools"},
      {"Colour, light and shading", "colour-light-and-shading"},
  };
  for (const auto& c : cases) EXPECT_EQ(Anchor(c.heading), c.anchor) << c.heading;
}

// Every file or folder of the tree that a page names in code, `src/…`,
// `tests/…` and the like, is there (a name without its ending stands for
// the .h and .cpp of that name).
TEST(Docs, EveryPathNamedIsThere) {
  const std::regex named("`((?:src|tests|scripts|bench|fuzz|doc|docs|desktop)/[A-Za-z0-9_./-]+)`");
  int paths = 0;
  for (const fs::path& page : Pages()) {
    const std::string text = Read(page);
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
      const fs::path path = kSource / (*it)[1].str();
      ++paths;
      EXPECT_TRUE(fs::exists(path) || fs::exists(path.string() + ".h") ||
                  fs::exists(path.string() + ".cpp"))
          << page.filename() << " names " << (*it)[1] << ", which is not in the tree";
    }
  }
  EXPECT_GT(paths, 30);
}

// The developers' page has a row for every folder of src/, and its Uses
// column says what the layer table says.
TEST(Docs, TheDevelopersPageHasTheLayerTable) {
  std::map<std::string, std::string> layers;  // "raster" -> "image, geometry, threads"
  const std::string table = Read(kSource / "src/Layers.cmake");
  const std::regex row(R"re("([a-z]+):([a-z,]*)")re");
  for (std::sregex_iterator it(table.begin(), table.end(), row), end; it != end; ++it)
    layers[(*it)[1]] = (*it)[2].length() ? std::regex_replace((*it)[2].str(), std::regex(","), ", ")
                                        : "nothing";
  ASSERT_GT(layers.size(), 10u);
  const std::string page = Read(kSource / "docs/develop.md");
  for (const auto& entry : fs::directory_iterator(kSource / "src")) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    ASSERT_TRUE(layers.count(folder)) << "src/" << folder << " has no row in src/Layers.cmake";
    const std::string cells = "| `src/" + folder + "` | " + layers[folder] + " |";
    EXPECT_NE(page.find(cells), std::string::npos) << "docs/develop.md has no row " << cells;
  }
}

}  // namespace
