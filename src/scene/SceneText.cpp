// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/SceneText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "terminal/ShownText.h"

namespace scene {
namespace {

constexpr std::string_view kBlanks = " \t";

// The result is a view into the caller's text and lives no longer than that does. In "  ab " the
// first kept character is at 2 and the last at 3, which gives 3 - 2 + 1 = 2 characters.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string LineError(std::size_t line, const std::string& why) {
  return "line " + std::to_string(line) + ": " + why;
}

// Whether the text reads back as itself unquoted.
bool IsPlain(const std::string& text) {
  return terminal::Shown(text) == text && Trimmed(text).size() == text.size() &&
         (text.empty() || text.front() != '"');
}

std::string Quoted(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\\' || c == '"') escaped += '\\';
    escaped += c;
  }
  return '"' + terminal::Shown(escaped) + '"';  // control and stray bytes as escapes
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text between the quotes of `value`, which begins with one, or why
// it cannot be read.
std::optional<std::string> Unquoted(std::string_view value, std::string& why) {
  std::string text;
  for (std::size_t at = 1; at < value.size(); ++at) {
    const char c = value[at];
    if (c == '"') {
      if (at + 1 == value.size()) return text;
      why = "text after the closing quote";
      return std::nullopt;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++at == value.size()) break;
    switch (value[at]) {
      case '\\': text += '\\'; break;
      case '"': text += '"'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'x': {
        const int high = at + 2 < value.size() ? HexDigit(value[at + 1]) : -1;
        const int low = high >= 0 ? HexDigit(value[at + 2]) : -1;
        if (low < 0) {
          why = "\\x needs two hexadecimal digits";
          return std::nullopt;
        }
        text += static_cast<char>(high * 16 + low);
        at += 2;
        break;
      }
      default:
        why = "unknown escape \\" + terminal::Shown(value.substr(at, 1)) +
              " (\\\\ \\\" \\n \\r \\t \\xHH are known)";
        return std::nullopt;
    }
  }
  why = "the quote is not closed";
  return std::nullopt;
}

std::string InQuotes(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

// A draw option as a scene keeps it: its key, its words in its values'
// order (no and yes for a switch), and whether it is written also when it
// has its default (the first) value. The options added later are written
// only when not at their default, so that older scenes are written again
// byte for byte.
struct TOptionKey {
  std::string_view key;
  std::span<const std::string_view> words;
  int (*get)(const TDrawOptions&);
  void (*set)(TDrawOptions&, int);
  bool always;
};

template <auto kMember>
constexpr TOptionKey Keyed(std::string_view key, std::span<const std::string_view> words,
                           bool always) {
  return {key, words, &OptionValue<kMember>, &SetOptionValue<kMember>, always};
}

constexpr std::array<std::string_view, 2> kNoYes{"no", "yes"};
constexpr std::array<std::string_view, 2> kHidingWords{kPainterHiding, kExactHiding};

constexpr std::array<std::string_view, 2> kNotationWords{kSystemNotation, kCommonNotation};

constexpr std::array<TOptionKey, 13> kOptionKeys{{
    Keyed<&TDrawOptions::holes>("holes", kNoYes, true),
    Keyed<&TDrawOptions::grid>("grid", kNoYes, true),
    Keyed<&TDrawOptions::exactHiding>("hiding", kHidingWords, true),
    Keyed<&TDrawOptions::colouring>("colour", kColouringWords, false),
    Keyed<&TDrawOptions::colourMap>("colour-map", kColourMapWords, false),
    Keyed<&TDrawOptions::light>("light", kLightWords, false),
    Keyed<&TDrawOptions::lightFollowsView>("light-follows-view", kNoYes, false),
    Keyed<&TDrawOptions::shading>("shading", kShadingWords, false),
    Keyed<&TDrawOptions::clip>("clip", kNoYes, false),
    Keyed<&TDrawOptions::exactRange>("exact-range", kNoYes, false),
    Keyed<&TDrawOptions::commonNotation>("notation", kNotationWords, false),
    Keyed<&TDrawOptions::axes>("axes", kAxesWords, false),
    // Read where it stands, so that the keys after it change the style.
    {"style", kStyleWords, &StyleOf, &SetStyle, false},
}};

// Where a key's line is counted: a field's index, then the options', then
// the parameters'.
constexpr std::size_t kParameterKeys = kParameterParts.size() * kParameterCount;
// The names declared for common notation, after the parameters.
constexpr std::string_view kNamesKey = "names";
constexpr std::size_t kKeyCount = field::kCount + kOptionKeys.size() + kParameterKeys + 1;

// A parameter's key: its part's suffix after the parameter's own key.
std::string ParameterKey(std::size_t part, std::size_t p) {
  return std::string(kParameterDesigns[p].key) + std::string(kParameterParts[part].suffix);
}

// A parameter's text of the key, by part * kParameterCount + parameter.
std::optional<std::size_t> ParameterOfKey(std::string_view key) {
  for (std::size_t part = 0; part < kParameterParts.size(); ++part)
    for (std::size_t p = 0; p < kParameterDesigns.size(); ++p)
      if (ParameterKey(part, p) == key) return part * kParameterCount + p;
  return std::nullopt;
}

std::string& ParameterText(TParameters& parameters, std::size_t keyed) {
  return (parameters.*kParameterParts[keyed / kParameterCount].texts)[keyed % kParameterCount];
}

std::optional<std::size_t> OptionOfKey(std::string_view key) {
  for (std::size_t o = 0; o < kOptionKeys.size(); ++o)
    if (kOptionKeys[o].key == key) return o;
  return std::nullopt;
}

// "a, b or c"
std::string WordsText(std::span<const std::string_view> words) {
  std::string text;
  for (std::size_t w = 0; w < words.size(); ++w)
    text += (w == 0 ? "" : w + 1 == words.size() ? " or " : ", ") + std::string(words[w]);
  return text;
}

// Sets the option from its word; false, with why, for any other value.
bool ReadOption(const TOptionKey& keyed, std::string_view value, TDrawOptions& options,
                std::string& why) {
  const auto word = std::find(keyed.words.begin(), keyed.words.end(), value);
  if (word == keyed.words.end()) {
    why = InQuotes(keyed.key) + " must be " + WordsText(keyed.words) + ", not " +
          InQuotes(terminal::Shown(value));
    return false;
  }
  keyed.set(options, static_cast<int>(word - keyed.words.begin()));
  return true;
}

std::optional<field::Field> FieldOfKey(std::string_view key) {
  for (int f = 0; f < field::kCount; ++f) {
    const auto field = static_cast<field::Field>(f);
    // A field without a key is skipped; otherwise a line such as "= 5", whose key is empty, would
    // set it.
    if (!SceneKey(field).empty() && SceneKey(field) == key) return field;
  }
  return std::nullopt;
}

// The first line, or why it names no scene this program reads.
std::string HeaderProblem(std::string_view line) {
  const std::string_view header = Trimmed(line);
  const std::string expected = std::string(kSceneFormat) + " " + std::to_string(kSceneVersion);
  if (header == expected) return "";
  if (header.starts_with(std::string(kSceneFormat) + " "))
    return "scene format \"" + terminal::Shown(header) + "\" is not one this program reads (\"" +
           expected + "\")";
  return "not a Tessaline scene: the first line must be \"" + expected + "\"";
}

// Reads the scene line by line into `read`; returns false at the first
// line that cannot be read.
bool ReadLines(std::string_view text, TSceneRead& read) {
  std::array<std::size_t, kKeyCount> givenOn{};  // line numbers, 0 if not given
  std::size_t number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // a BOM
    std::string blanked(line);
    for (char& c : blanked)
      if (c == '\t') c = ' ';
    if (terminal::Shown(blanked) != blanked) {
      read.error = LineError(number, "a control character or bytes that are not UTF-8");
      return false;
    }
    if (number == 1) {
      read.error = HeaderProblem(line);
      if (!read.error.empty()) return false;
      continue;
    }
    const std::string_view content = Trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    const auto equals = content.find('=');
    if (equals == std::string_view::npos) {
      read.error = LineError(number, "expected key = value");
      return false;
    }
    const std::string_view key = Trimmed(content.substr(0, equals));
    const std::string_view value = Trimmed(content.substr(equals + 1));
    const auto f = FieldOfKey(key);
    const auto o = OptionOfKey(key);
    const auto p = ParameterOfKey(key);
    if (!f && !o && !p && key != kNamesKey) {
      read.warnings.push_back(
          LineError(number, "unknown key \"" + terminal::Shown(key) + "\" left out"));
      continue;
    }
    std::size_t& firstOn =
        givenOn[f ? std::size_t(*f)
                : o ? field::kCount + *o
                : p ? kKeyCount - 1 - kParameterKeys + *p
                    : kKeyCount - 1];
    if (firstOn) {
      read.error = LineError(number, InQuotes(key) + " is given twice (first on line " +
                                         std::to_string(firstOn) + ")");
      return false;
    }
    firstOn = number;
    std::string why;
    if (o) {
      if (ReadOption(kOptionKeys[*o], value, read.options, why)) continue;
      read.error = LineError(number, why);
      return false;
    }
    // A field's or a parameter's text, as typed.
    std::string& target = f   ? read.texts[*f]
                          : p ? ParameterText(read.options.parameters, *p)
                              : read.options.parameters.names;
    if (value.empty() || value.front() != '"') {
      target = std::string(value);
    } else if (const auto unquoted = Unquoted(value, why)) {
      target = *unquoted;
    } else {
      read.error = LineError(number, why);
      return false;
    }
  }
  if (number == 0) read.error = "the file is empty, not a Tessaline scene";
  return number > 0;
}

}  // namespace

// The key is cut from the option name in FieldDesign. Renaming an option there turns its lines in
// existing scenes into unknown keys, which are left out with a warning.
std::string_view SceneKey(field::Field f) {
  std::string_view option = FieldDesign(f).option;
  while (option.starts_with('-')) option.remove_prefix(1);
  return option;
}

std::string WriteScene(const TPanelTexts& texts, const TDrawOptions& options) {
  std::string scene = std::string(kSceneFormat) + " " + std::to_string(kSceneVersion) + "\n";
  for (int f = 0; f < field::kCount; ++f) {
    const std::string_view key = SceneKey(static_cast<field::Field>(f));
    if (key.empty()) continue;
    scene += std::string(key) + " = ";
    scene += IsPlain(texts[f]) ? texts[f] : Quoted(texts[f]);
    scene += '\n';
  }
  for (const TOptionKey& keyed : kOptionKeys)
    if (const int value = keyed.get(options); keyed.always || value != 0)
      scene += std::string(keyed.key) + " = " + std::string(keyed.words[value]) + "\n";
  for (std::size_t part = 0; part < kParameterParts.size(); ++part)
    for (std::size_t p = 0; p < kParameterCount; ++p) {
      const TParameters::TTexts TParameters::*kept = kParameterParts[part].texts;
      const std::string& text = (options.parameters.*kept)[p];
      // Kept as typed whenever it is not the untouched default, so that a
      // scene reads back the same once written ("0.0" too).
      if (text != (TParameters{}.*kept)[p])
        scene += ParameterKey(part, p) + " = " + (IsPlain(text) ? text : Quoted(text)) + "\n";
    }
  if (const std::string& names = options.parameters.names; !names.empty())
    scene += std::string(kNamesKey) + " = " + (IsPlain(names) ? names : Quoted(names)) + "\n";
  return scene;
}

bool SameScene(const TPanelTexts& texts, const TDrawOptions& options, const TPanelTexts& other,
               const TDrawOptions& otherOptions) {
  // What WriteScene writes of each, compared without writing it: each keyed
  // field's text, each option's value (a line left out is its 0) and each
  // parameter's text (one left out is the untouched 0).
  for (int f = 0; f < field::kCount; ++f)
    if (!SceneKey(static_cast<field::Field>(f)).empty() && texts[f] != other[f]) return false;
  for (const TOptionKey& keyed : kOptionKeys)
    if (keyed.get(options) != keyed.get(otherOptions)) return false;
  return options.parameters == otherOptions.parameters;
}

std::string SceneSizeProblem(std::optional<std::uintmax_t> bytes) {
  std::string problem = "a scene is at most " + std::to_string(kMaxSceneBytes / 1024) +
                        " KB; this is ";
  problem += bytes ? std::to_string(*bytes) : "more than " + std::to_string(kMaxSceneBytes);
  return problem + " bytes";
}

TSceneRead ReadScene(std::string_view text) {
  TSceneRead read;
  read.texts = DefaultTexts();
  if (text.size() > kMaxSceneBytes) {
    read.error = SceneSizeProblem(text.size());
    return read;
  }
  read.read = ReadLines(text, read);
  if (!read.read) {
    read.texts = DefaultTexts();
    read.options = {};
    read.warnings.clear();
  }
  return read;
}

}  // namespace scene
