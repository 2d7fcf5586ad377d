// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressReport.h"

#include <utility>

namespace cli {
namespace {

constexpr int kBarWidth = 20;

int Percent(int done, int total) {
  // The product is widened before the multiplication so that it cannot overflow an int; a total of
  // 0 counts as finished.
  return total > 0 ? static_cast<int>(static_cast<long long>(done) * 100 / total) : 100;
}

}  // namespace

// `last_` calls `clock_`, so `clock_` must stay declared before it.
TProgressReport::TProgressReport(std::ostream& err, bool terminal, std::string unit,
                                 TClock clock)
    : err_(err), terminal_(terminal), unit_(std::move(unit)), clock_(std::move(clock)),
      last_(clock_()) {}

void TProgressReport::operator()(int done, int total) {
  const int percent = Percent(done, total);
  const std::string count =
      std::to_string(done) + " of " + std::to_string(total) + " " + unit_;
  if (terminal_) {
    // Rounds down: 99% fills 19 of the 20 cells, and 100% fills them all.
    const int filled = percent * kBarWidth / 100;
    err_ << (clearLine_ ? "\r\x1b[K" : "\r") << "tessaline: [" << std::string(filled, '#')
         << std::string(kBarWidth - filled, ' ') << "] " << percent << "% " << count << std::flush;
    drawn_ = true;
    clearLine_ = false;
    return;
  }
  const auto now = clock_();
  // A call within the second is dropped, not queued, even the final one.
  if (now - last_ < std::chrono::seconds(1)) return;
  last_ = now;
  err_ << "tessaline: " << percent << "% (" << count << ")\n" << std::flush;
}

void TProgressReport::SetUnit(std::string unit) {
  unit_ = std::move(unit);
  // With no bar on the line there is nothing longer to erase.
  clearLine_ = drawn_;
}

void TProgressReport::End() {
  if (drawn_) err_ << "\n";
  // A second End then writes no further newline.
  drawn_ = false;
}

}  // namespace cli
