// SPDX-License-Identifier: GPL-3.0-or-later
// The shells' completions, made from the option table, as a user's shell
// runs them: bash's after sourcing its file, fish's where fish is
// installed; and the options they offer are those --help lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

const std::string kBash = TESSALINE_COMPLETIONS "/bash/tessaline";
const std::string kZsh = TESSALINE_COMPLETIONS "/zsh/_tessaline";
const std::string kFish = TESSALINE_COMPLETIONS "/fish/tessaline.fish";

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// The word as one word of a shell command.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// What bash offers for the words typed so far, the last one being
// completed, one a line and sorted; run in `folder` when given.
std::string BashOffers(const std::vector<std::string>& words, const std::string& folder = ".") {
  std::string array;
  for (const std::string& word : words) array += Quoted(word) + " ";
  const std::string script = "cd " + Quoted(folder) + " && source " + Quoted(kBash) +
                             " && COMP_WORDS=(" + array + ") && COMP_CWORD=" +
                             std::to_string(words.size() - 1) +
                             " && _tessaline; printf '%s\\n' \"${COMPREPLY[@]}\" | sort";
  return Output("bash --norc --noprofile -c " + Quoted(script) + " 2>&1");
}

std::string File(const std::string& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The option names that `tessaline COMMAND --help` lists, -h,--help aside.
std::set<std::string> HelpOptions(const std::string& command) {
  std::set<std::string> names;
  std::istringstream help(Output(std::string(TESSALINE_PROGRAM) + " " + command + " --help"));
  // An option's text may stand on the next line when its names are long.
  const std::regex row(R"(^  (-\S+)(?: \S+)?(?:\s{2,}|$))");
  for (std::string line; std::getline(help, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, row) || m[1] == "-h,--help") continue;
    std::istringstream each(std::regex_replace(m[1].str(), std::regex(","), " "));
    for (std::string name; each >> name;) names.insert(name);
  }
  return names;
}

TEST(Completion, BashKnowsTheProgramOnceItsFileIsSourced) {
  EXPECT_EQ(Output("bash --norc --noprofile -c " +
                   Quoted("source " + Quoted(kBash) + " && complete -p tessaline")),
            "complete -F _tessaline tessaline\n");
}

TEST(Completion, BashCompletesCommandsOptionsAndTheirWords) {
  const struct {
    std::vector<std::string> words;
    std::string offered;
  } cases[] = {
      {{"tessaline", "render", "--pre"}, "--preset\n"},
      {{"tessaline", "ev"}, "eval\n"},
      {{"tessaline", "render", "--hiding", "e"}, "exact\n"},
      {{"tessaline", "render", "--hiding", "=", "p"}, "painter\n"},  // --hiding=p
      {{"tessaline", "render", "--preset", "kl"}, "klein-bottle\n"},
      {{"tessaline", "render", "--alfa", ""}, "\n"},  // a text to type: nothing offered
      {{"tessaline", "eval", "--c"}, "--code\n"},
      {{"tessaline", "render", "--size", "20", "--g"}, "--grid\n"},
  };
  for (const auto& c : cases) {
    std::string typed;
    for (const std::string& word : c.words) typed += word + " ";
    EXPECT_EQ(BashOffers(c.words), c.offered) << typed;
  }
}

// Every name `tessaline presets` lists, and no other.
TEST(Completion, BashOffersTheGallerysNamesForPreset) {
  std::istringstream list(Output(std::string(TESSALINE_PROGRAM) + " presets"));
  std::vector<std::string> names;
  for (std::string line; std::getline(list, line);) names.push_back(line.substr(0, line.find(' ')));
  std::sort(names.begin(), names.end());
  std::string expected;
  for (const std::string& name : names) expected += name + "\n";
  ASSERT_GE(names.size(), 16u);
  EXPECT_EQ(BashOffers({"tessaline", "render", "--preset", ""}), expected);
}

// Folders and the files with the endings the option takes, in any case.
TEST(Completion, BashOffersTheFilesAnOptionTakes) {
  const testing_support::TempFolder folder;
  for (const char* name : {"a.png", "b.PNG", "c.txt", "d.tess", "e.gif", "f.Bmp"})
    std::ofstream(folder / name) << "x";
  std::filesystem::create_directory(folder / "sub");
  const std::string at = folder.Path().string();
  EXPECT_EQ(BashOffers({"tessaline", "render", "-o", ""}, at), "a.png\nb.PNG\ne.gif\nf.Bmp\nsub\n");
  EXPECT_EQ(BashOffers({"tessaline", "render", "--scene", ""}, at), "a.png\nb.PNG\nd.tess\nsub\n");
  EXPECT_EQ(BashOffers({"tessaline", "render", "--save-scene", ""}, at), "d.tess\nsub\n");
  EXPECT_EQ(BashOffers({"tessaline", ""}, at),
            "--help\n--version\na.png\nb.PNG\nd.tess\neval\nhelp\npresets\nrender\nsub\n");
}

// --help, bash's, zsh's and fish's completions name the same options.
TEST(Completion, EveryShellOffersTheOptionsHelpLists) {
  const std::string zsh = File(kZsh), fish = File(kFish);
  for (const std::string command : {"render", "eval"}) {
    const std::set<std::string> help = HelpOptions(command);
    ASSERT_GE(help.size(), 3u) << command;
    std::istringstream offered(BashOffers({"tessaline", command, "-"}));
    std::set<std::string> bash;
    for (std::string name; offered >> name;)
      if (name != "--help") bash.insert(name);
    EXPECT_EQ(bash, help) << command;
    for (const std::string& name : help) {
      const bool longName = name.rfind("--", 0) == 0;
      const std::string inFish = longName ? " -l " + name.substr(2) + " " : " -s " + name.substr(1) + " ";
      EXPECT_TRUE(zsh.find("'*" + name + "[") != std::string::npos ||
                  zsh.find("'*" + name + "=[") != std::string::npos ||
                  zsh.find("{" + name + ",") != std::string::npos ||
                  zsh.find("," + name + "}") != std::string::npos)
          << "zsh: " << command << " " << name;
      EXPECT_NE(fish.find("__fish_seen_subcommand_from " + command + "'" ), std::string::npos);
      EXPECT_NE(fish.find(inFish), std::string::npos) << "fish: " << command << " " << name;
    }
  }
}

// Where the shells are installed: their own parsers read the files, and
// fish completes as bash does.
TEST(Completion, ZshAndFishReadTheirFiles) {
  if (Output("command -v zsh").empty() || Output("command -v fish").empty())
    GTEST_SKIP() << "zsh or fish is not installed (scripts/setup.sh installs both)";
  EXPECT_EQ(Output("zsh -n " + Quoted(kZsh) + " 2>&1; echo $?"), "0\n");
  EXPECT_EQ(Output("fish -n " + Quoted(kFish) + " 2>&1; echo $?"), "0\n");
  const std::string fish = Output(
      "fish --no-config -c " + Quoted("source " + kFish + "; complete -C 'tessaline render --pre'"));
  EXPECT_EQ(fish.rfind("--preset\t", 0), 0u) << fish;
  std::istringstream words(Output(
      "fish --no-config -c " + Quoted("source " + kFish + "; complete -C 'tessaline render --hiding '")));
  std::set<std::string> offered;
  for (std::string line; std::getline(words, line);) offered.insert(line.substr(0, line.find('\t')));
  EXPECT_EQ(offered, (std::set<std::string>{"exact", "painter"}));
}

}  // namespace
