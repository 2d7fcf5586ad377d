// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside the program is shown on stderr with its control
// characters escaped, so that it cannot break a message's line or send the
// terminal a command.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/EvalCommand.h"
#include "terminal/ShownText.h"
#include "support/CommandRun.h"
#include "support/TempFolder.h"

namespace {

TEST(ShownText, EscapesControlCharactersAndBytesThatAreNotUtf8) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain name.png", "plain name.png"},
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"\x1b[31mred\x07", "\\x1b[31mred\\x07"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      {"Dělení nulou", "Dělení nulou"},       // two-byte UTF-8 passes
      {"\xe2\x80\xa6 \xf0\x9f\x8c\x80", "\xe2\x80\xa6 \xf0\x9f\x8c\x80"},  // three and four bytes
      {"csi\xc2\x9b", "csi\\xc2\\x9b"},         // C1 written in UTF-8
      {"lone\x9b", "lone\\x9b"},                // C1 as a single byte
      {"\xc0\xaf", "\\xc0\\xaf"},               // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},      // a surrogate
      {"cut\xe2\x80", "cut\\xe2\\x80"},         // a character cut short
      {"back\\slash", "back\\slash"},
  };
  for (const auto& c : cases) EXPECT_EQ(terminal::Shown(c.text), c.shown) << c.shown;
}

// Every message that echoes a file name, an option value or a name shows
// it escaped; the only raw control character left is each line's end.
TEST(ShownText, CommandsEchoOutsideTextEscaped) {
  const testing_support::TempFolder folder;
  const std::string missing = (folder / "no\x1b[2Jfolder").string();
  const struct {
    std::vector<std::string> args;
    std::string shown;
  } cases[] = {
      {{"-o", "name\x1b]0;title\x07.txt"}, "-o name\\x1b]0;title\\x07.txt: the name"},
      {{"-o", missing + "/x.png"}, "cannot write " + terminal::Shown(missing) + "/x.png"},
      {{"--preset", "tor\nus", "--info"}, "unknown preset \"tor\\nus\""},
      {{"--alfa", "8\t5", "--info"}, "--alfa \"8\\t5\" is not a number"},
      {{"--bo\x1b" "gus"}, "unknown option \"--bo\\x1bgus\""},
      {{"--size", "9\r9", "--info"}, "not \"9\\r9\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const auto run = testing_support::RenderWith(c.args);
    EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
    for (const char byte : run.err)
      EXPECT_TRUE(byte == '\n' || byte >= 0x20 || byte < 0) << run.err;
  }
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunEvalCommand({"1", "--r", "\x1b[H"}, out, err), 2);
  EXPECT_EQ(err.str().rfind("tessaline eval: --r needs a number, not \"\\x1b[H\"\n", 0), 0u)
      << err.str();
}

}  // namespace
