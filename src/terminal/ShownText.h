// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text from outside the program (file names, option values, names from the
// environment) as a message shows it on a terminal: a control character in
// it is written as an escape, so that a name can neither break a message's
// line nor send the terminal a command.

#include <string>
#include <string_view>

namespace terminal {

// "\n", "\r" and "\t" for those three; "\x1b" style for every other control
// character (C0, DEL and the UTF-8 encoded C1) and for each byte that is not
// part of a UTF-8 character. Printable UTF-8 passes unchanged.
std::string Shown(std::string_view text);

}  // namespace terminal
