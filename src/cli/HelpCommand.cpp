// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HelpCommand.h"

#include "notation/Card.h"
#include "terminal/ShownText.h"

namespace cli {

using terminal::Shown;

// The card needs exactly one word, "formulas". With no words only the usage line is printed, and
// both refusals go to `err` with status 2.
int RunHelpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && args[0] == "formulas") {
    out << notation::FormulaCard();
    return 0;
  }
  if (!args.empty()) err << "tessaline help: no card on \"" << Shown(args[0]) << "\"\n";
  err << "usage: tessaline help formulas\n";
  return 2;
}

}  // namespace cli
