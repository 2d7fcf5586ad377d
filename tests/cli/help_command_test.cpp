// SPDX-License-Identifier: GPL-3.0-or-later
// `tessaline help formulas` prints the card; any other topic is a usage error.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/HelpCommand.h"
#include "notation/Card.h"

namespace {

TEST(HelpCommand, PrintsTheFormulaCardOrRefusesTheTopic) {
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunHelpCommand({"formulas"}, out, err), 0);
  EXPECT_EQ(out.str(), notation::FormulaCard());
  EXPECT_EQ(err.str(), "");
  std::ostringstream out2, err2;
  EXPECT_EQ(cli::RunHelpCommand({"colours"}, out2, err2), 2);
  EXPECT_EQ(out2.str(), "");
  EXPECT_EQ(err2.str(), "tessaline help: no card on \"colours\"\nusage: tessaline help formulas\n");
  std::ostringstream out3, err3;
  EXPECT_EQ(cli::RunHelpCommand({}, out3, err3), 2);
  EXPECT_EQ(err3.str(), "usage: tessaline help formulas\n");
}

}  // namespace
