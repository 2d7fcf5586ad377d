// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/VectorTextRead.h"

#include <cstdint>
#include <utility>

namespace imagefile {
namespace {

// How the files begin up to the scene, as the writers write them.
constexpr std::string_view kPdfStart = "%PDF-";
constexpr std::string_view kPdfKeywords = "<< /Producer (Tessaline) /Keywords <FEFF";
constexpr std::string_view kSvgStart = "<?xml";
constexpr std::string_view kSvgScene = "<metadata><scene xmlns=\"https://tessaline.org/scene\">";
constexpr std::string_view kSvgSceneEnd = "</scene>";
// Room for the header, the <svg> element's attributes and the like.
constexpr std::size_t kHeadRoom = 1024;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xc0 | (code >> 6));
    out += char(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    out += char(0xe0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3f));
    out += char(0x80 | (code & 0x3f));
  } else {
    out += char(0xf0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3f));
    out += char(0x80 | ((code >> 6) & 0x3f));
    out += char(0x80 | (code & 0x3f));
  }
}

// The 16-bit unit of four hex digits; none for another character.
std::optional<std::uint32_t> Unit(std::string_view four) {
  std::uint32_t unit = 0;
  for (const char c : four) {
    const int v = HexDigit(c);
    if (v < 0) return std::nullopt;
    unit = unit * 16 + std::uint32_t(v);
  }
  return unit;
}

// UTF-16 in hex as UTF-8; none for anything else.
std::optional<std::string> FromUtf16Hex(std::string_view hex) {
  if (hex.size() % 4 != 0) return std::nullopt;
  std::string out;
  for (std::size_t k = 0; k < hex.size(); k += 4) {
    std::optional<std::uint32_t> unit = Unit(hex.substr(k, 4));
    if (!unit || (*unit >= 0xdc00 && *unit < 0xe000)) return std::nullopt;
    if (*unit >= 0xd800 && *unit < 0xdc00) {  // the first of a pair of surrogates
      const std::optional<std::uint32_t> low = k + 8 <= hex.size() ? Unit(hex.substr(k + 4, 4))
                                                                    : std::nullopt;
      if (!low || *low < 0xdc00 || *low >= 0xe000) return std::nullopt;
      unit = 0x10000 + ((*unit - 0xd800) << 10) + (*low - 0xdc00);
      k += 4;
    }
    AppendUtf8(out, *unit);
  }
  return out;
}

// XML character data as the writer escapes it; none for another entity.
std::optional<std::string> Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '&') {
      out += text[k];
      continue;
    }
    bool known = false;
    for (const auto& [entity, c] : {std::pair{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}})
      if (text.substr(k).starts_with(entity)) {
        out += c;
        k += std::string_view(entity).size() - 1;
        known = true;
        break;
      }
    if (!known) return std::nullopt;
  }
  return out;
}

// The PDF's keywords, where the writer puts them; why they cannot be
// read, in `error`.
std::optional<std::string> PdfScene(const std::string& bytes, std::string& error) {
  const std::size_t start = bytes.find(kPdfKeywords);
  if (start == std::string::npos || start > kHeadRoom) return std::nullopt;
  const std::size_t from = start + kPdfKeywords.size(), end = bytes.find('>', from);
  if (end == std::string::npos) return std::nullopt;
  std::optional<std::string> text = FromUtf16Hex(std::string_view(bytes).substr(from, end - from));
  if (!text) error = "its keywords are not a text string this program writes";
  return text;
}

// The SVG's <scene>, where the writer puts it; why it cannot be read, in
// `error`.
std::optional<std::string> SvgScene(const std::string& bytes, std::string& error) {
  const std::size_t start = bytes.find(kSvgScene);
  if (start == std::string::npos || start > kHeadRoom) return std::nullopt;
  const std::size_t from = start + kSvgScene.size(), end = bytes.find(kSvgSceneEnd, from);
  if (end == std::string::npos) return std::nullopt;
  std::optional<std::string> text = Unescaped(std::string_view(bytes).substr(from, end - from));
  if (!text) error = "its scene holds an entity this program does not write";
  return text;
}

}  // namespace

std::optional<VectorFileKind> VectorFileKindOf(std::string_view head) {
  if (head.starts_with(kPdfStart)) return VectorFileKind::Pdf;
  if (head.starts_with(kSvgStart)) return VectorFileKind::Svg;
  return std::nullopt;
}

VectorTextRead ReadVectorText(VectorFileKind kind, std::string_view head, InputFile& rest,
                              std::size_t maxBytes) {
  // A scene's byte takes at most 4 hex digits in the PDF (a 4-byte
  // character 8 digits), and 5 bytes in the SVG ("&amp;").
  const std::size_t reach = kHeadRoom + (kind == VectorFileKind::Pdf ? 4 : 5) * maxBytes;
  std::string bytes(head);
  if (bytes.size() < reach) {
    const std::optional<std::string> more = rest.Read(reach - bytes.size());
    if (!more) return {std::nullopt, rest.Problem()};
    bytes += *more;
  }
  std::string error;
  std::optional<std::string> text =
      kind == VectorFileKind::Pdf ? PdfScene(bytes, error) : SvgScene(bytes, error);
  if (text && text->size() > maxBytes) return {std::nullopt, ""};
  return {std::move(text), std::move(error)};
}

}  // namespace imagefile
