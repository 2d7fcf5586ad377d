// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what is made from the commands' option table besides --help: the
// manual page (its template with each option's entry and each command's
// synopsis filled in), the manual's command-line page (docs/command-line.md,
// whose marked parts it rewrites) and the bash, zsh and fish completions. A
// build tool, not installed.
//
//   tessaline-option-docs man TEMPLATE OUT | markdown PAGE OUT | bash OUT | zsh OUT | fish OUT

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/OptionTable.h"

namespace {

using cli::CommandRow;
using cli::Offer;
using cli::OptionRow;

// Splits at runs of white space, so leading, trailing or doubled blanks give no empty words, and
// an empty text gives an empty list. The callers that look at word[0] rely on this.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// "-o" and "--output" of "-o,--output".
std::vector<std::string> Names(const OptionRow& row) {
  // The order of the table is kept: "-o,--output" becomes "-o --output" and then two names, and a
  // row with a single name gives a list of one. Callers tell the two forms apart by the list's
  // size.
  std::string spaced = row.names;
  for (char& c : spaced) c = c == ',' ? ' ' : c;
  return Words(spaced);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the text just put in, so a replacement that holds the searched text,
  // as "\\|" holds "|", is not replaced again without end. The searched text must not be empty,
  // since it would be found at every place.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// --- The manual page ---------------------------------------------------------

std::string Roff(const std::string& text) { return Replaced(Replaced(text, "\\", "\\e"), "-", "\\-"); }

// Text lines of at most 80 bytes, broken at blanks; a line that would begin
// with a dot or a quote, which roff takes for a request, begins with \& first.
std::string Wrapped(const std::string& text) {
  // Takes text already escaped by Roff, so the width counts the escapes too: "--output" counts as
  // 10 bytes. A blank text gives a single empty line.
  std::string lines, line;
  for (const std::string& word : Words(text)) {
    // The 1 is the blank that would join the word: a line of 74 bytes takes a word of 5 (80) but
    // not one of 6 (81). A word is not split, so one longer than 80 bytes stands on a line of its
    // own.
    if (!line.empty() && line.size() + 1 + word.size() > 80) {
      lines.append(line).append("\n");
      line.clear();
    }
    if (!line.empty()) line += ' ';
    if (line.empty() && (word[0] == '.' || word[0] == '\'')) line += "\\&";
    line += word;
  }
  return lines + line + "\n";
}

// A .TP entry takes its next line as the tag and the text after it as the indented body, so the
// names must fit in one macro line and the help follows it.
std::string ManEntry(const OptionRow& row) {
  const std::vector<std::string> names = Names(row);
  std::string macro;
  if (names.size() == 2) {
    // .BR sets its arguments in bold and roman by turns: the first name bold, the comma roman, the
    // second name bold. The value is then in a roman turn and needs its own switch to italic,
    // "\fI" to "\fR".
    macro = ".BR " + Roff(names[0]) + " \", \" " + Roff(names[1]);
    if (!row.valueName.empty()) macro += " \" \\fI" + Roff(row.valueName) + "\\fR\"";
  } else if (row.valueName.empty()) {
    macro = ".B " + Roff(names[0]);
  } else {
    // With one name the turns of .BI suffice: the name is bold and the quoted argument, which
    // carries the blank before the value, is italic.
    macro = ".BI " + Roff(names[0]) + " \" " + Roff(row.valueName) + "\"";
  }
  return ".TP\n" + macro + "\n" + Wrapped(Roff(row.help));
}

// Needs a command with an options table, since it follows the pointer unchecked; WriteManual
// registers only such commands. An option is shown by its first name alone, in brackets.
std::string ManSynopsis(const CommandRow& command) {
  std::string text = ".B tessaline " + command.name + "\n";
  if (!command.positional.empty()) text += "\\fI" + command.positional + "\\fR\n";
  for (const OptionRow& row : *command.options) {
    const std::vector<std::string> names = Names(row);
    text += "[\\fB" + Roff(names.front()) + "\\fR";
    // An unbreakable blank: an option stays on one line with its value.
    if (!row.valueName.empty()) text += "\\ \\fI" + Roff(row.valueName) + "\\fR";
    text += "]\n";
  }
  return text;
}

// Fills in the template's marker lines; every option must have exactly one.
bool WriteManual(const std::string& templatePath, std::ostream& out) {
  // Both maps keep pointers into the command table, so its rows must outlive the loop that fills
  // them. The keys of the options hold the command too, because two commands may have an option of
  // the same name.
  std::map<std::string, const OptionRow*> rows;
  std::map<std::string, const CommandRow*> commands;
  for (const CommandRow& command : cli::Commands()) {
    if (!command.options) continue;
    commands[command.name] = &command;
    for (const OptionRow& row : *command.options) rows[command.name + " " + cli::LongName(row)] = &row;
  }
  std::ifstream in(templatePath);
  if (!in) {
    std::cerr << "tessaline-option-docs: cannot read " << templatePath << "\n";
    return false;
  }
  // Problems in the markers clear this flag and the loop goes on, so one run reports them all. The
  // caller throws the text away when the result is false.
  std::string section, command;
  bool ok = true;
  for (std::string line; std::getline(in, line);) {
    // The heading tells which command the markers below it belong to and is then copied like an
    // ordinary line. The choice holds until the other of these two headings comes; a marker before
    // both finds no option.
    if (line == ".SH RENDER OPTIONS") command = "render";
    if (line == ".SH EVAL OPTIONS") command = "eval";
    // The markers are roff comments, beginning with .\" in the template. The prefix is 14 bytes
    // long, so the rest of the line is the command's name; for "@option " below it is 12.
    if (line.rfind(".\\\" @synopsis ", 0) == 0) {
      const auto found = commands.find(line.substr(14));
      if (found == commands.end()) {
        std::cerr << "tessaline-option-docs: no command for " << line << "\n";
        ok = false;
        continue;
      }
      out << ManSynopsis(*found->second);
      continue;
    }
    if (line.rfind(".\\\" @option ", 0) != 0) {
      out << line << "\n";
      continue;
    }
    // Under the RENDER heading, a marker naming --output looks up "render --output". The name must
    // be the one LongName gives, exactly and without trailing blanks.
    const auto found = rows.find(command + " " + line.substr(12));
    if (found == rows.end()) {
      std::cerr << "tessaline-option-docs: no option of " << command << " for " << line
                << " (or it comes twice)\n";
      ok = false;
      continue;
    }
    out << ManEntry(*found->second);
    // Taking the row out makes a second marker for it fail the lookup, and leaves in the map just
    // the options that had no marker, which the loop at the end reports.
    rows.erase(found);
  }
  for (const auto& [name, row] : rows) {
    std::cerr << "tessaline-option-docs: the manual has no entry for " << name << "\n";
    ok = false;
  }
  return ok;
}

// --- The manual's command-line page ------------------------------------------

// Text for a cell of a Markdown table.
std::string Cell(const std::string& text) { return Replaced(text, "|", "\\|"); }

// Commands without an options table are listed as well, only without "[OPTIONS]"; the manual page
// gives those no synopsis.
std::string MarkdownSynopsis() {
  std::string text = "```sh\ntessaline [SCENE]\n";
  for (const CommandRow& command : cli::Commands()) {
    std::string line = "tessaline " + command.name;
    if (!command.positional.empty()) line += " " + command.positional;
    if (command.options) line += " [OPTIONS]";
    text += line + "\n";
  }
  return text + "tessaline --version\n```\n";
}

std::string MarkdownTable(const CommandRow& command) {
  // The help holds the default.
  std::string text = "| Option | What it does |\n|---|---|\n";
  // An option -o,--output with the value FILE gets the first cell "`-o FILE`, `--output FILE`".
  // Both cells go through Cell, since a bare "|" ends a table cell even inside backquotes.
  for (const OptionRow& row : *command.options) {
    std::string names;
    for (const std::string& name : Names(row)) {
      if (!names.empty()) names += ", ";
      names += "`" + name + (row.valueName.empty() ? "" : " " + row.valueName) + "`";
    }
    text += "| " + Cell(names) + " | " + Cell(row.help) + " |\n";
  }
  return text;
}

// Rewrites what lies between each "<!-- @options COMMAND -->" or
// "<!-- @synopsis -->" line and the next "<!-- @end -->"; the rest of the
// page is written by hand and kept as it is.
bool WriteMarkdown(const std::string& pagePath, std::ostream& out) {
  std::ifstream in(pagePath);
  if (!in) {
    std::cerr << "tessaline-option-docs: cannot read " << pagePath << "\n";
    return false;
  }
  // While skipping is set, the old generated lines are read and dropped. The start marker is
  // written out with the fresh text, and the end marker falls through to the copy at the bottom,
  // so the page made can serve as input again.
  bool skipping = false, ok = true;
  for (std::string line; std::getline(in, line);) {
    if (skipping) {
      if (line != "<!-- @end -->") continue;
      skipping = false;
    } else if (line == "<!-- @synopsis -->") {
      out << line << "\n" << MarkdownSynopsis();
      skipping = true;
      continue;
    } else if (line.rfind("<!-- @options ", 0) == 0) {
      // 14 is the length of "<!-- @options " and 4 that of " -->": "<!-- @options render -->" has
      // 24 characters, which leaves 6 for "render". With no name at all the count wraps round, the
      // name becomes "-->", and no command is found for it.
      const std::string name = line.substr(14, line.size() - 14 - 4);
      const CommandRow* found = nullptr;
      for (const CommandRow& command : cli::Commands())
        if (command.name == name && command.options) found = &command;
      if (!found) {
        std::cerr << "tessaline-option-docs: no command with options for " << line << "\n";
        ok = false;
      } else {
        out << line << "\n" << MarkdownTable(*found);
      }
      // Set after an unknown command too, so that its old table is passed over and later markers
      // are still checked.
      skipping = true;
      continue;
    }
    out << line << "\n";
  }
  // Without its end marker the rest of a page, handwritten text included, would have been dropped,
  // so this counts as a failure and no page is written.
  if (skipping) {
    std::cerr << "tessaline-option-docs: " << pagePath << " ends before its <!-- @end -->\n";
    ok = false;
  }
  return ok;
}

// --- The completions ---------------------------------------------------------

// "png" as a glob that matches it in any case: "[pP][nN][gG]".
std::string AnyCase(const std::string& ending) {
  // Endings are expected in lower case, since each letter is paired with its upper case form.
  // Characters other than letters stay as they are: "mp4" gives "[mM][pP]4".
  std::string glob;
  for (const char c : ending)
    glob += std::isalpha(static_cast<unsigned char>(c))
                ? std::string("[") + c + static_cast<char>(std::toupper(c)) + "]"
                : std::string(1, c);
  return glob;
}

// Each name is followed by a blank, so "--help", which is added here for each command, needs no
// separator. The result is a word list for compgen -W.
std::string AllNames(const CommandRow& command) {
  std::string names;
  for (const OptionRow& row : *command.options)
    for (const std::string& name : Names(row)) names += name + " ";
  return names + "--help";
}

void WriteBash(std::ostream& out) {
  // The first word after the program may be a command or a scene's file, so files are added there
  // unless the word begins with "-". After that, the first word picks the command's case.
  out << "# bash completion for tessaline, made from its table of options.\n"
         "\n"
         "# Folders and the files that end in one of the endings given (globs).\n"
         "_tessaline_files() {\n"
         "  local IFS=$'\\n' ending\n"
         "  COMPREPLY+=($(compgen -d -- \"$cur\"))\n"
         "  for ending; do\n"
         "    COMPREPLY+=($(compgen -f -X \"!*.$ending\" -- \"$cur\"))\n"
         "  done\n"
         "  compopt -o filenames 2>/dev/null || :  # only while completing\n"
         "}\n"
         "\n"
         "_tessaline() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  # --name=value: bash splits the word at the \"=\".\n"
         "  if [[ $cur == = ]]; then prev=${COMP_WORDS[COMP_CWORD-1]}; cur=\n"
         "  elif [[ $prev == = ]]; then prev=${COMP_WORDS[COMP_CWORD-2]}\n"
         "  fi\n"
         "  COMPREPLY=()\n"
         "  if ((COMP_CWORD == 1)); then\n"
         "    COMPREPLY=($(compgen -W \"";
  for (const CommandRow& command : cli::Commands()) out << command.name << " ";
  out << "--help --version\" -- \"$cur\"))\n"
         "    [[ $cur == -* ]] || _tessaline_files \"" << AnyCase("tess") << "\" \""
      << AnyCase("png") << "\"\n"
         "    return\n"
         "  fi\n"
         "  case ${COMP_WORDS[1]} in\n";
  for (const CommandRow& command : cli::Commands()) {
    if (!command.options) continue;
    out << "  " << command.name << ")\n    case $prev in\n";
    std::string typed;  // the options whose value is a text to type
    for (const OptionRow& row : *command.options) {
      // A flag takes no value, so it gets no case of its own: after it the shell goes on to offer
      // the command's options.
      if (row.valueName.empty()) continue;
      std::string names;
      for (const std::string& name : Names(row)) {
        if (!names.empty()) names += '|';
        names += name;
      }
      // Options with a free text are gathered into one pattern such as "-a|--alpha|--beta", whose
      // case returns with no suggestions. Without it the shell would offer option names where a
      // value is due.
      if (row.offer == Offer::Nothing) {
        typed.append(typed.empty() ? "" : "|").append(names);
        continue;
      }
      out << "    " << names << ")\n      ";
      if (row.offer == Offer::Words) {
        out << "COMPREPLY=($(compgen -W \"" << row.offered << "\" -- \"$cur\"))";
      } else {
        std::string endings;
        // The endings become separate quoted arguments: "tess png" gives two globs for
        // _tessaline_files to loop over. With none it offers folders alone.
        for (const std::string& ending : Words(row.offered))
          endings.append(" \"").append(AnyCase(ending)).append("\"");
        out << "_tessaline_files" << endings;
      }
      out << "\n      return ;;\n";
    }
    // Left out when empty, because a case without a pattern is a syntax error in bash.
    if (!typed.empty()) out << "    " << typed << ")\n      return ;;\n";
    // Reached when the previous word is not an option that takes a value; the cases above have
    // returned by then.
    out << "    esac\n    COMPREPLY=($(compgen -W \"" << AllNames(command)
        << "\" -- \"$cur\")) ;;\n";
  }
  out << "  esac\n"
         "}\n"
         "complete -F _tessaline tessaline tessaline-gui\n";
}

// Text for a single-quoted zsh word inside an _arguments description.
std::string ZshDescription(const std::string& text) {
  // A quote has to close the shell word, add an escaped quote and open the word again. Colons and
  // brackets separate the parts of an _arguments entry, so they and the backslash itself get a
  // backslash: "a:b" becomes "a\:b".
  std::string quoted;
  for (const char c : text) {
    if (c == '\'') quoted += "'\\''";
    else if (c == ':' || c == '[' || c == ']' || c == '\\') quoted += std::string("\\") + c;
    else quoted += c;
  }
  return quoted;
}

std::string ZshGlob(const std::string& endings) {
  // "tess png" gives the pattern "*.(#i)(tess|png)(-.)": (#i) ignores case, and (-.) keeps regular
  // files, also those reached through a symbolic link.
  std::string alternatives;
  for (const std::string& ending : Words(endings)) {
    if (!alternatives.empty()) alternatives += '|';
    alternatives += ending;
  }
  return "_files -g \"*.(#i)(" + alternatives + ")(-.)\"";
}

void WriteZsh(std::ostream& out) {
  out << "#compdef tessaline tessaline-gui\n"
         "# zsh completion for tessaline, made from its table of options.\n"
         "\n"
         "if (( CURRENT == 2 )); then\n"
         "  local -a commands=(";
  for (const CommandRow& command : cli::Commands())
    out << "'" << command.name << ":" << ZshDescription(command.summary) << "' ";
  // For later words the script saves the command's name, then shifts the words and lowers CURRENT
  // with them. _arguments then sees the command in the program's place, and the first positional
  // after it counts as number 1.
  out << "'--help:print the usage' '--version:print the version and the licence')\n"
         "  _alternative 'commands:command:_describe command commands' \\\n"
         "    'scenes:scene:" << ZshGlob("tess png") << "'\n"
         "  return\n"
         "fi\n"
         "local command=$words[2]\n"
         "shift words\n"
         "(( CURRENT-- ))\n"
         "case $command in\n";
  for (const CommandRow& command : cli::Commands()) {
    if (!command.options) continue;
    // Each entry ends in a backslash that continues the _arguments call. The --help entry closes
    // the list without one, so it has to come last.
    out << "  " << command.name << ")\n    _arguments -S \\\n";
    for (const OptionRow& row : *command.options) {
      const std::vector<std::string> names = Names(row);
      const std::string value = row.valueName.empty() ? "" : "=";
      // The entry is "[help]", and for an option with a value ":name:action" after it. The action
      // is a word list in parentheses, a _files call, or a single blank, which shows the name but
      // completes nothing.
      std::string entry = "[";
      entry.append(ZshDescription(row.help)).append("]");
      if (!row.valueName.empty()) {
        entry.append(":").append(ZshDescription(row.valueName)).append(":");
        if (row.offer == Offer::Words) entry.append("(").append(row.offered).append(")");
        else if (row.offer == Offer::Files) entry += ZshGlob(row.offered);
        else entry += " ";
      }
      // Each may be given again: the last counts.
      if (names.size() == 2)
        out << "      '*'{" << names[0] << "," << names[1] << "}'" << value << entry << "' \\\n";
      else
        out << "      '*" << names[0] << value << entry << "' \\\n";
    }
    if (!command.positional.empty())
      out << "      '1:" << command.positional << ": ' \\\n";
    // The list "(- *)" stops zsh from offering other options or arguments once help is asked for.
    out << "      '(- *)'{-h,--help}'[print the help]'\n    ;;\n";
  }
  out << "esac\n";
}

// Inside single quotes fish takes a backslash before a quote or another backslash, so, unlike in
// zsh, the word need not be closed: "it's" becomes 'it\'s'.
std::string FishQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

void WriteFish(std::ostream& out) {
  out << "# fish completion for tessaline, made from its table of options.\n"
         "complete -c tessaline -f\n";
  // The -f written above turns off fish's own file suggestions, so scene files have to be offered
  // explicitly. This condition holds only until a command has been typed.
  const std::string first = "complete -c tessaline -n __fish_use_subcommand ";
  for (const CommandRow& command : cli::Commands())
    out << first << "-a " << command.name << " -d " << FishQuoted(command.summary) << "\n";
  out << first << "-l help -d 'print the usage'\n"
      << first << "-l version -d 'print the version and the licence'\n"
      << first << "-k -a '(__fish_complete_suffix .tess .png)'\n";
  for (const CommandRow& command : cli::Commands()) {
    if (!command.options) continue;
    const std::string line =
        "complete -c tessaline -n '__fish_seen_subcommand_from " + command.name + "' ";
    for (const OptionRow& row : *command.options) {
      out << line;
      // fish wants names without dashes: "--output" becomes "-l output" and "-o" becomes "-s o",
      // both on one line so that they share the value and the description.
      for (const std::string& name : Names(row))
        out << (name.rfind("--", 0) == 0 ? "-l " + name.substr(2) : "-s " + name.substr(1)) << " ";
      // -x demands a value and suggests no files; -r demands one too but goes with the suffix
      // list, whose order -k keeps. A flag gets neither, so fish expects no value after it.
      if (row.offer == Offer::Words) {
        out << "-x -a " << FishQuoted(row.offered) << " ";
      } else if (row.offer == Offer::Files) {
        std::string endings;
        for (const std::string& ending : Words(row.offered)) endings.append(" .").append(ending);
        out << "-r -k -a " << FishQuoted("(__fish_complete_suffix" + endings + ")") << " ";
      } else if (!row.valueName.empty()) {
        out << "-x ";
      }
      out << "-d " << FishQuoted(row.help) << "\n";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool man = args.size() == 3 && args[0] == "man";
  const bool markdown = args.size() == 3 && args[0] == "markdown";
  // args[0] is read only once the count is known to fit, so a call without arguments ends at the
  // usage text.
  if (!man && !markdown &&
      !(args.size() == 2 && (args[0] == "bash" || args[0] == "zsh" || args[0] == "fish"))) {
    std::cerr << "usage: tessaline-option-docs man TEMPLATE OUT | markdown PAGE OUT | bash OUT | "
                 "zsh OUT | fish OUT\n";
    return 2;
  }
  // The whole text is made in memory before OUT is opened. A failed check leaves an existing OUT
  // as it was, and OUT may be the very page that was read.
  std::ostringstream text;
  if (man && !WriteManual(args[1], text)) return 1;
  if (markdown && !WriteMarkdown(args[1], text)) return 1;
  if (args[0] == "bash") WriteBash(text);
  if (args[0] == "zsh") WriteZsh(text);
  if (args[0] == "fish") WriteFish(text);
  // Binary mode keeps the line ends as "\n" on platforms that would translate them.
  std::ofstream out(args.back(), std::ios::binary);
  out << text.str();
  // Closing flushes what is still buffered, so a write that fails only then, as on a full disk, is
  // seen by the test below.
  out.close();
  if (!out) {
    std::cerr << "tessaline-option-docs: cannot write " << args.back() << "\n";
    return 1;
  }
  return 0;
}
