// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/ShownText.h"

namespace terminal {
namespace {

// The length of the printable UTF-8 character that starts at `at`, or 0
// when the byte there starts a control character or no valid character.
std::size_t PrintableLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
  std::size_t length = 0;
  char32_t code = 0, least = 0;
  // 0x80 to 0xbf only continue a character, and 0xc0 and 0xc1 could only start overlong ASCII, so
  // none of them may lead.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, code = lead & 0x1f, least = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, code = lead & 0x0f, least = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  // A character cut off by the end of the text is refused before the loop would read past it.
  if (text.size() - at < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xc0) != 0x80) return 0;
    code = code << 6 | (byte(at + k) & 0x3f);
  }
  // The lead byte's range still lets through overlong forms (e0 80 80 gives 0, below 0x800),
  // surrogates (ed a0 80 gives 0xd800) and codes past the last (f4 90 80 80 gives 0x110000).
  const bool valid = code >= least && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
  const bool c1 = code >= 0x80 && code <= 0x9f;
  return valid && !c1 ? length : 0;
}

void AppendEscape(std::string& shown, unsigned char byte) {
  switch (byte) {
    case '\n': shown += "\\n"; return;
    case '\r': shown += "\\r"; return;
    case '\t': shown += "\\t"; return;
  }
  constexpr const char* kDigits = "0123456789abcdef";
  shown += "\\x";
  shown += kDigits[byte >> 4];
  shown += kDigits[byte & 0x0f];
}

}  // namespace

std::string Shown(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = PrintableLength(text, at);
    if (length == 0) {
      // Steps one byte, not a whole character: of c2 9b, a C1 control, the 9b is looked at next,
      // cannot lead, and is escaped too, giving "\xc2\x9b".
      AppendEscape(shown, static_cast<unsigned char>(text[at++]));
    } else {
      shown.append(text, at, length);
      at += length;
    }
  }
  return shown;
}

}  // namespace terminal
