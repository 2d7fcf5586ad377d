// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the keys of the view window do to the panel's texts: the arrows turn
// the view as a short drag would, + and − zoom as a wheel notch does, Home
// goes back to the view of the last Start the user gave by hand.

#include <optional>
#include <span>
#include <string>

namespace panel {

// The texts a key reads and changes. y to is read, for the window's centre,
// but not written: it follows from the window.
struct TViewTexts {
  std::string alfa, beta, x1, x2, y1, y2;
  bool operator==(const TViewTexts&) const = default;
};

struct TViewKey {
  enum class Does { Turn, Zoom, Home };
  const char* shortcut;  // as menus show it: "Shift+Left", "+"
  Does does;
  // Turn: degrees added to the horizontal and the vertical angle, in the
  // sense of a drag (a drag to the right turns the horizontal angle down).
  // Zoom: wheel notches, positive toward the screen.
  double alfa = 0, beta = 0;
  int notches = 0;
};

// Every key of the view, one row each.
std::span<const TViewKey> ViewKeys();

// The texts after `key`, from `now`; `home` is where Home goes. Nothing
// when a text the key reads is not a number: Start's box names it.
std::optional<TViewTexts> KeyedView(const TViewKey& key, const TViewTexts& now,
                                    const TViewTexts& home);

}  // namespace panel
