// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page and the program's own help say the same: every option
// and its help text appear as an entry of the page, and every option the
// page lists is one the command takes. Both are made from one table; this
// reads them as a user does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

std::string Output(const std::string& arguments) {
  std::string text;
  if (FILE* pipe = popen((std::string(TESSALINE_PROGRAM) + " " + arguments).c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// The page's source with font changes removed and "\-" read as "-".
std::vector<std::string> ManualLines() {
  std::ifstream file(TESSALINE_MANUAL);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
    line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
    lines.push_back(line);
  }
  return lines;
}

// The words of a macro line (".BI --alfa " TEXT"") that name an entry.
std::set<std::string> EntryWords(const std::string& line) {
  std::set<std::string> words;
  std::istringstream in(std::regex_replace(line, std::regex(R"([,"])"), " "));
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

struct HelpEntry {
  std::vector<std::string> names;  // "-o", "--output"
  std::string text;
};

// The option and positional lines of a CLI11 help text; an option whose
// names and value are too long for their column has its text on the next
// line.
std::vector<HelpEntry> HelpEntries(const std::string& help) {
  std::vector<HelpEntry> entries;
  std::istringstream in(help);
  const std::regex row(R"(^  (\S+)(?: \S+)*?(?:\s{2,}(.*))?$)"), wrapped(R"(^ {4,}(\S.*)$)");
  bool waiting = false;  // the last entry's text is on the next line
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (waiting && std::regex_match(line, m, wrapped)) {
      entries.back().text = m[1];
      waiting = false;
      continue;
    }
    waiting = false;
    if (!std::regex_match(line, m, row)) continue;
    HelpEntry entry{{}, m[2]};
    std::istringstream names(std::regex_replace(m[1].str(), std::regex(","), " "));
    for (std::string name; names >> name;) entry.names.push_back(name);
    entries.push_back(entry);
    waiting = !m[2].matched;
  }
  return entries;
}

// The page's entries (a .TP followed by a macro line) in one section.
std::set<std::string> SectionOptions(const std::vector<std::string>& lines,
                                     const std::string& section) {
  std::set<std::string> options;
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(".SH", 0) == 0) inside = lines[i] == ".SH " + section;
    if (!inside || lines[i] != ".TP" || i + 1 == lines.size()) continue;
    for (const std::string& word : EntryWords(lines[i + 1]))
      if (word.rfind("-", 0) == 0) options.insert(word);
  }
  return options;
}

TEST(ManualPage, EveryHelpEntryIsAnEntryOfThePage) {
  const std::vector<std::string> lines = ManualLines();
  ASSERT_GT(lines.size(), 100u) << TESSALINE_MANUAL;
  for (const char* command : {"render", "eval"}) {
    const std::vector<HelpEntry> entries = HelpEntries(Output(std::string(command) + " --help"));
    ASSERT_GT(entries.size(), 3u) << command;
    for (const HelpEntry& entry : entries) {
      if (entry.names.front() == "-h") continue;  // under DESCRIPTION, for every command
      bool named = false, explained = false;
      for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i][0] != '.' || !EntryWords(lines[i]).count(entry.names.front())) continue;
        named = true;
        for (const std::string& name : entry.names) named &= EntryWords(lines[i]).count(name) > 0;
        // The text lines after the entry's name, joined, are the help's.
        std::string text;
        for (std::size_t k = i + 1; k < lines.size() && lines[k].rfind(".", 0) != 0; ++k)
          text += (text.empty() ? "" : " ") + std::regex_replace(lines[k], std::regex(R"(^\\&)"), "");
        explained |= text == entry.text;
      }
      EXPECT_TRUE(named) << command << " " << entry.names.front();
      EXPECT_TRUE(explained) << command << " " << entry.names.front() << ": " << entry.text;
    }
  }
}

TEST(ManualPage, EveryOptionOfThePageIsInTheHelp) {
  const std::vector<std::string> lines = ManualLines();
  const struct {
    const char* section;
    const char* help;
  } sections[] = {{"RENDER OPTIONS", "render --help"}, {"EVAL OPTIONS", "eval --help"},
                  {"DESCRIPTION", "--help"}};
  for (const auto& s : sections) {
    const std::string help = Output(s.help);
    const std::set<std::string> options = SectionOptions(lines, s.section);
    EXPECT_FALSE(options.empty()) << s.section;
    for (const std::string& option : options)
      EXPECT_TRUE(std::regex_search(help, std::regex("(^|[ ,\\[])" + option + "([ ,=\\]\n]|$)")))
          << s.section << ": " << option;
  }
  // The program's usage names each command the page's synopsis shows.
  const std::string usage = Output("--help");
  for (const char* form : {"tessaline render", "tessaline eval", "tessaline --version"}) {
    EXPECT_NE(usage.find(form), std::string::npos) << form;
    bool shown = false;
    for (const std::string& line : lines) shown |= line.find(form) != std::string::npos ||
                                                  line == std::string(".B ") + form;
    EXPECT_TRUE(shown) << form;
  }
}

// The manual's command-line page: its tables of options, made from the
// option table, hold exactly the options of each command's --help, and
// making them again from the table changes nothing.
std::set<std::string> PageOptions(const std::string& page, const std::string& command) {
  const std::size_t from = page.find("<!-- @options " + command + " -->");
  const std::size_t to = page.find("<!-- @end -->", from);
  std::set<std::string> options;
  if (from == std::string::npos || to == std::string::npos) return options;
  const std::string table = page.substr(from, to - from);
  const std::regex name(R"(^\| `(-[^ `]+)[^`]*`(?:, `(-[^ `]+)[^`]*`)?)");
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, name)) continue;
    for (std::size_t k = 1; k < m.size(); ++k)
      if (m[k].matched) options.insert(m[k]);
  }
  return options;
}

TEST(CommandLinePage, ListsTheOptionsOfTheHelp) {
  std::ifstream file(TESSALINE_COMMAND_LINE_PAGE);
  const std::string page{std::istreambuf_iterator<char>(file), {}};
  ASSERT_GT(page.size(), 1000u) << TESSALINE_COMMAND_LINE_PAGE;
  for (const char* command : {"render", "eval"}) {
    std::set<std::string> help;
    for (const HelpEntry& entry : HelpEntries(Output(std::string(command) + " --help")))
      if (entry.names.front()[0] == '-' && entry.names.front() != "-h")
        help.insert(entry.names.begin(), entry.names.end());
    EXPECT_GT(help.size(), 3u) << command;
    EXPECT_EQ(PageOptions(page, command), help) << command;
  }
}

TEST(CommandLinePage, IsAsTheOptionTableMakesIt) {
  testing_support::TempFolder folder;
  const std::string made = (folder / "command-line.md").string();
  ASSERT_EQ(std::system((std::string(TESSALINE_OPTION_DOCS) + " markdown " +
                         TESSALINE_COMMAND_LINE_PAGE + " " + made).c_str()),
            0);
  std::ifstream kept(TESSALINE_COMMAND_LINE_PAGE), fresh(made);
  const std::string a{std::istreambuf_iterator<char>(kept), {}};
  const std::string b{std::istreambuf_iterator<char>(fresh), {}};
  // The first line that differs, not the whole page.
  auto lines = [](const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  };
  const std::vector<std::string> kept_lines = lines(a), fresh_lines = lines(b);
  for (std::size_t n = 0; n < std::max(kept_lines.size(), fresh_lines.size()); ++n) {
    const std::string k = n < kept_lines.size() ? kept_lines[n] : "(no line)";
    const std::string f = n < fresh_lines.size() ? fresh_lines[n] : "(no line)";
    ASSERT_EQ(k, f) << "line " << n + 1 << " of the page is not as the option table makes it; "
                    << "run: cmake --build build/release --target docs-command-line";
  }
  EXPECT_EQ(a, b);
}

}  // namespace
