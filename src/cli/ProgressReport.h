// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far a long command has got, on stderr: on a terminal a bar redrawn in
// place on one line; elsewhere (a log, a pipe) a line with the percentage
// at most once a second, so that a slow job shows it is alive without
// flooding the log, and a quick one writes nothing.

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace cli {

class TProgressReport {
 public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;

  // `unit` names what is counted ("frames").
  TProgressReport(std::ostream& err, bool terminal, std::string unit,
                  TClock clock = std::chrono::steady_clock::now);

  // `done` of `total` finished.
  void operator()(int done, int total);
  // Counts something else from now on, on the same line or in the same
  // rhythm of lines.
  void SetUnit(std::string unit);
  // Ends the bar's line, if one was drawn.
  void End();

 private:
  std::ostream& err_;
  bool terminal_;
  std::string unit_;
  TClock clock_;
  std::chrono::steady_clock::time_point last_;  // of the last line, or the start
  bool drawn_ = false;
  bool clearLine_ = false;  // the bar drawn was of another, perhaps longer, unit
};

}  // namespace cli
