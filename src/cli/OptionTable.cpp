// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OptionTable.h"

#include <array>
#include <span>
#include <string_view>

#include "scene/DrawOptions.h"
#include "scene/Fields.h"
#include "scene/Gallery.h"
#include "scene/Parameters.h"

namespace cli {
namespace {

using scene::field::Field;

// Common maker of all rows, which puts the default into the help text so that the two cannot
// differ: "500" adds " (default: 500)", and an empty default adds nothing.
OptionRow Row(std::string names, std::string valueName, std::string help, std::string byDefault,
              Offer offer = Offer::Nothing, std::string offered = "") {
  // Must come before the return below, which moves `byDefault` away.
  if (!byDefault.empty()) help += " (default: " + byDefault + ")";
  return {std::move(names), std::move(valueName), std::move(help), std::move(byDefault), offer,
          std::move(offered)};
}

// The empty value name is what marks the row as a flag: WordRulesOf sorts the rows by it.
OptionRow Flag(std::string names, std::string help) {
  return Row(std::move(names), "", std::move(help), "");
}

// An option whose value is one of a few words, which the parser checks.
OptionRow Choice(std::string names, std::string help, std::string byDefault,
                 std::span<const std::string_view> words) {
  // One list of words gives two texts: "painter" and "exact" become "painter exact" to offer and
  // "painter|exact" as the value's name. The words are copied, so the span may point into a
  // temporary array that ends with the call.
  std::string offered, valueName;
  for (const std::string_view word : words) {
    offered += (offered.empty() ? "" : " ") + std::string(word);
    valueName += (valueName.empty() ? "" : "|") + std::string(word);
  }
  OptionRow row = Row(std::move(names), valueName, std::move(help), std::move(byDefault),
                      Offer::Words, offered);
  // Row leaves this false, so it is set here: for rows made by Row alone, such as --preset, the
  // offered words are suggestions and the parser does not hold the value to them.
  row.onlyOffered = true;
  return row;
}

// Joins the gallery's names with single spaces, the form `offered` has for words; a name with a
// space in it would therefore read as two words.
std::string PresetNames() {
  std::string names;
  for (const scene::TPreset& preset : scene::Presets()) {
    if (!names.empty()) names += ' ';
    names += preset.name;
  }
  return names;
}

// Shared by the render and eval rows of --notation, so both commands accept the same two words;
// their order here is the order shown in the value's name.
constexpr std::array<std::string_view, 2> kNotations{scene::kCommonNotation, scene::kSystemNotation};

// Builds the rows in the order fields, parameters, then the command's own options. The first two
// groups come from the scene's design tables, so an option added there appears here without a
// change to this function.
std::vector<OptionRow> MakeRenderOptions() {
  std::vector<OptionRow> rows;
  // The fields, each typed as into the panel; its default is the panel's.
  for (int f = 0; f < scene::field::kCount; ++f) {
    // The cast relies on the fields being numbered from 0 to kCount - 1 without gaps. A design
    // with an empty option name gets no row, so that field cannot be set by an option of its own.
    const scene::TFieldDesign& design = scene::FieldDesign(static_cast<Field>(f));
    if (!design.option.empty())
      rows.push_back(Row(std::string(design.option), "TEXT", std::string(design.help),
                         std::string(design.text)));
  }
  // These rows give "0" as the default in the help text, although, as that text says, a scene may
  // supply another value when the option is not given.
  for (const scene::TParameterDesign& parameter : scene::kParameterDesigns)
    rows.push_back(Row(std::string(parameter.option), "NUMBER",
                       std::string("value of ") + parameter.letter +
                           " in the formulas; given, it overrides the scene's",
                       "0"));
  // These rows describe and do not check: a range such as "1 to 4" is only help text here, and
  // must be kept in step with the code that reads the value. A default may also be a phrase, such
  // as "one a processor" for --threads, so `byDefault` cannot be parsed as a value for every row.
  // Options that depend on each other, such as --frames and --animate, are tied together only in
  // their help.
  const std::vector<OptionRow> own = {
      Row("--preset", "NAME",
          "start from a gallery entry (see tessaline presets); other options override it", "",
          Offer::Words, PresetNames()),
      Row("--scene", "FILE",
          "start from a scene file (.tess) or a picture Tessaline saved as PNG, PDF or SVG, with its "
          "drawing options; other options override it, and of --preset and --scene the later one "
          "counts",
          "", Offer::Files, "tess png pdf svg"),
      Row("--save-scene", "FILE", "write the scene rendered to FILE.tess once it is painted", "",
          Offer::Files, "tess"),
      Row("-o,--output", "FILE",
          "picture file ending in .png, .bmp or .ppm (any case), or drawn as vectors in .pdf or "
          ".svg; - for PNG on stdout; with --turntable a .gif file, an .mp4 (H.264) or .webm (VP9) "
          "video, or a frame pattern such as spin-%03d.png",
          "", Offer::Files, "png bmp ppm gif mp4 webm pdf svg"),
      Row("--export-mesh", "FILE",
          "write the painted surface as a mesh in the model's coordinates, by the name's ending: "
          ".obj, .ply, .stl or .glb",
          "", Offer::Files, "obj ply stl glb"),
      Row("--thickness", "T",
          "with an .stl --export-mesh: a closed solid T thick around the surface, for printing",
          ""),
      Row("--size", "WxH", "the picture is W x H pixels, or N x N for N; each side 16 to 8192",
          "500"),
      Row("--antialias", "K", "paint K times larger and average K x K blocks, 1 to 4", "1"),
      Row("--turntable", "N", "N frames turning the horizontal angle through a full turn, 2 to 720",
          ""),
      Row("--fps", "F", "frames per second of the GIF or video, 1 to 50; a video's default is 24",
          "20"),
      Row("--animate", "P=FROM:TO",
          "frames with the parameter P (k, n or t) going from FROM to TO, the view as typed "
          "(with --turntable M, turned 360/M degrees a frame); with --frames, written as "
          "--turntable writes its frames",
          ""),
      Row("--frames", "N", "the frames of --animate, 2 to 720", ""),
      Row("--threads", "N",
          "threads that evaluate the formulas and paint frames, 1 to 256; the picture is the "
          "same for any number",
          "one a processor"),
      Flag("--info", "print the run's figures as JSON on stdout"),
      Flag("--holes",
           "leave holes where a formula is undefined or overflows instead of stopping; --info "
           "tells how many facets were left out and the first message"),
      Flag("--grid", "draw the edges of every facet in a darker shade of its colour"),
      Flag("--clip",
           "paint the facets that reach outside the picture where they lie inside, instead of "
           "leaving them out"),
      Flag("--exact-range",
           "paint exactly the typed segments from r from to r to and s from to s to, rather "
           "than the rows and columns the stepping of r and s reaches"),
      Flag("--fit",
           "keep the view angles and set x from, x to and y from (and Center Dist where the eye "
           "is among the surface) so that the surface fills 90 % of the picture, centred; the "
           "saved scene has the fitted values"),
      Choice("--hiding",
             "painter: paint the facets from far to near; exact: show at each pixel the surface "
             "nearest the eye, also where it passes through itself; given, it overrides the "
             "scene's",
             scene::kPainterHiding, std::array<std::string_view, 2>{scene::kPainterHiding, scene::kExactHiding}),
      Choice("--colour",
             "system: the warm front and cool back palettes; height, r or s: the colour map at "
             "each corner's z, r or s over the painted grid, shaded as the palettes are, the "
             "back side halfway to grey and darker",
             "system", scene::kColouringWords),
      Choice("--colour-map",
             "the map --colour takes colours from: matplotlib's viridis or plasma, Moreland's "
             "coolwarm, or grey",
             "viridis", scene::kColourMapWords),
      Choice("--light",
             "system: faces lit from the far side are black; soft: a quarter of full intensity "
             "everywhere, the rest by the light's angle, the side the eye sees lit whichever it "
             "is",
             "system", scene::kLightWords),
      Flag("--light-follows-view",
           "the light's angles count from the view's, so a turntable stays lit"),
      Choice("--shading",
             "system: the first half of the rows flat, the rest smooth; smooth or flat: every "
             "row so",
             "system", scene::kShadingWords),
      Choice("--axes",
             "box: the surface's bounding box, its hidden edges left out, with round ticks, "
             "their numbers and the axes' names; axes: the three coordinate axes through the "
             "origin, so marked; with a colour other than the system's a colour bar also "
             "stands at the right edge",
             "none", scene::kAxesWords),
      Choice("--style",
             "enhanced: exact hiding, --clip, --exact-range, soft light, smooth shading and the "
             "box, each of which the other options still change; system: those options off",
             "system", scene::kStyleWords),
      Choice("--notation",
             "common: read the formulas as people write them (3 sin(u) cos(v), r**2, 2pi, "
             "np.cosh(u)) and the number options as constant expressions (2pi, pi/2), "
             "translated into the formula language; system: the formula language alone; given, "
             "it overrides the scene's",
             scene::kSystemNotation, kNotations),
  };
  // The rows are copied, since `own` is const.
  rows.insert(rows.end(), own.begin(), own.end());
  return rows;
}

}  // namespace

// The long name must be the last in `names`. For "-o,--output" the comma is at 2 and the name
// starts at 3; without a comma find_last_of gives npos, and npos + 1 wraps to 0, which keeps the
// whole text.
std::string LongName(const OptionRow& row) {
  return row.names.substr(row.names.find_last_of(',') + 1);
}

// Fills only what the rows can tell. `positionals` stays 0 and `dashedPositional` false, so a
// command that takes positional words must set them itself, as RunEvalCommand does; otherwise
// ReadCommandWords refuses its first bare word.
WordRules WordRulesOf(std::span<const OptionRow> rows) {
  WordRules rules;
  for (const OptionRow& row : rows) {
    (row.valueName.empty() ? rules.flags : rules.valueOptions).push_back(LongName(row));
    // Tests for "-o," at the very start of the names, and ReadCommandWords turns this short name
    // into "--output". No other short name of a value option is passed on, so a new one would be
    // refused as unknown unless it is handled here too.
    if (row.names.rfind("-o,", 0) == 0) rules.shortOutput = "-o";
  }
  // The help flags have no row, because the CLI11 parser adds them itself. They must be listed
  // here all the same, or ReadCommandWords would refuse "--help" before the parser saw it.
  rules.flags.insert(rules.flags.end(), {"-h", "--help"});
  return rules;
}

// The table is built on the first call and kept until the program ends, so references and pointers
// to its rows stay valid; Commands relies on this when it stores the table's address.
const std::vector<OptionRow>& RenderOptions() {
  static const std::vector<OptionRow> rows = MakeRenderOptions();
  return rows;
}

// The defaults of "0" and the system notation are repeated in RunEvalCommand as the fallbacks for
// options not given, so a change to one of them here needs the same change there.
const std::vector<OptionRow>& EvalOptions() {
  static const std::vector<OptionRow> rows = {
      Row("--r", "VALUE", "value of the variable R", "0"),
      Row("--s", "VALUE", "value of the variable S", "0"),
      Flag("--code", "print the compiled code, one item a line"),
      Choice("--notation",
             "common: read the formula as people write it (3 sin(u) cos(v), r**2, 2pi) and run "
             "its translation into the formula language; system: the formula language alone",
             scene::kSystemNotation, kNotations),
  };
  return rows;
}

// A command without options has a null `options`, as presets and help do, so test the pointer
// before following it. The first call also builds the render and eval tables, whose addresses the
// rows hold.
const std::vector<CommandRow>& Commands() {
  static const std::vector<CommandRow> rows = {
      {"render", "paint a surface headless", "", &RenderOptions()},
      {"eval", "evaluate a formula", "FORMULA", &EvalOptions()},
      {"presets", "list the gallery's surfaces", "", nullptr},
      {"help", "show the card of both formula notations", "formulas", nullptr},
  };
  return rows;
}

}  // namespace cli
