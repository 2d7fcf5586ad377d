#include "cli/RenderCommand.h"

#include <CLI/CLI.hpp>

#include <array>
#include <optional>

#include "ControlPanel/Gallery.h"
#include "ControlPanel/NumberCheck.h"
#include "ControlPanel/PanelDesign.h"
#include "ControlPanel/StartRun.h"
#include "ControlPanel/UpperY.h"
#include "cli/CommandWords.h"
#include "cli/MessageOrigin.h"
#include "cli/PictureEncoding.h"
#include "cli/PictureFile.h"
#include "cli/RunReport.h"

namespace cli {
namespace {

using panel::TPanelTexts;
using panel::field::Field;

// The typed text of each field given on the command line.
using GivenTexts = std::array<std::optional<std::string>, panel::field::kCount>;

// The panel's texts, or a gallery entry's, with the given ones typed in.
// Leaving x from, x to or y from recomputes y to, as it does for the user;
// a fault there ends the run before Start, as its box would.
panel::TRunOutcome Render(const panel::TPreset* preset, const GivenTexts& given,
                          graph3d::TViewState& state, ui::TBitmap& picture,
                          ui::TBitmap& stencil) {
  TPanelTexts texts = preset ? panel::PresetTexts(*preset) : panel::DefaultTexts();
  bool windowChanged = preset != nullptr;
  for (int f = 0; f < panel::field::kCount; ++f) {
    if (!given[f]) continue;
    texts[f] = *given[f];
    windowChanged |= f == Field::EditX1 || f == Field::EditX2 || f == Field::EditY1;
  }
  if (windowChanged) {
    try {
      panel::ComputeY2(state, texts[Field::EditX1], texts[Field::EditX2], texts[Field::EditY1],
                       picture.Width(), picture.Height());
    } catch (const numeric::FloatFaultError& error) {
      panel::TRunOutcome outcome;
      outcome.end = panel::TRunOutcome::End::Fault;
      outcome.fault = error.fault;
      return outcome;
    }
    texts[Field::EditY2] = panel::FormatY2(state.Y2);
  }
  panel::TRunPresentation headless;
  return panel::RunStart(texts, state, panel::ProgramBuffers(picture, stencil), headless);
}

// A white 500 x 500 picture, as the view window prepares its own.
ui::TBitmap NewPicture() {
  ui::TBitmap picture;
  picture.SetPixelFormat(ui::PixelFormat::Bits24);
  picture.SetWidth(500);
  picture.SetHeight(500);
  return picture;
}

// One warning line for each given number that breaks the number rule; the
// run goes on with the value the rule reads.
void WarnOfMisreadNumbers(const GivenTexts& given, std::ostream& err) {
  for (int f = 0; f < panel::field::kCount; ++f) {
    const auto field = static_cast<Field>(f);
    if (!given[f] || !panel::IsNumberField(field)) continue;
    if (const std::optional<std::string> readAs = panel::MisreadNumber(*given[f]))
      err << "tessaline: warning: " << panel::FieldDesign(field).option << " \"" << *given[f]
          << "\" is not a number; read as " << *readAs << "\n";
  }
}

constexpr const char* kUsage =
    "usage: tessaline render [--preset NAME] [--alfa TEXT] ... [--x FORMULA] [-o FILE] "
    "[--info]\n";

int UsageError(const std::string& problem, std::ostream& err) {
  err << "tessaline render: " << problem << "\n" << kUsage;
  return 2;
}

WordRules RenderWords() {
  WordRules rules;
  for (int f = 0; f < panel::field::kCount; ++f) {
    const std::string_view option = panel::FieldDesign(static_cast<Field>(f)).option;
    if (!option.empty()) rules.valueOptions.emplace_back(option);
  }
  rules.valueOptions.push_back("--output");
  rules.valueOptions.push_back("--preset");
  rules.flags = {"--info", "-h", "--help"};
  rules.shortOutput = "-o";
  return rules;
}

// What -o asks for, or the usage problem with it; empty when it is fine.
std::string OutputProblem(const std::optional<std::string>& output, bool info) {
  if (!output) return info ? "" : "nothing to do: give -o FILE, --info or both";
  if (output->empty()) return "-o needs a file name";
  if (*output == "-") return info ? "-o - and --info would both write to stdout" : "";
  if (!FormatOfName(*output))
    return "-o " + *output + ": the name must end in one of " + std::string(kPictureExtensions);
  return "";
}

// Writes the painted picture to the -o file, or as PNG to `out` for "-";
// returns the failure text, empty on success.
std::string SavePicture(const ui::TBitmap& picture, const std::string& output,
                        std::ostream& out) {
  if (output != "-") return WritePicture(picture, output).error;
  const EncodedPicture png = EncodePicture(picture, PictureFormat::Png);
  if (!png.error.empty()) return "cannot write the picture to stdout: " + png.error;
  out.write(reinterpret_cast<const char*>(png.bytes.data()),
            static_cast<std::streamsize>(png.bytes.size()));
  return "";
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Renders a surface headless, as the Start button paints it.", "tessaline render"};
  GivenTexts given;
  for (int f = 0; f < panel::field::kCount; ++f) {
    const panel::ControlDesign& design = panel::FieldDesign(static_cast<Field>(f));
    if (!design.option.empty())
      app.add_option(std::string(design.option), given[f], std::string(design.help));
  }
  std::optional<std::string> output;
  bool info = false;
  std::optional<std::string> presetName;
  app.add_option("--preset", presetName,
                 "start from a gallery entry (see tessaline presets); other options override it");
  app.add_option("-o,--output", output,
                 "picture file ending in .png, .bmp or .ppm (any case); - for PNG on stdout");
  app.add_flag("--info", info, "print the run's figures as JSON on stdout");

  const CommandWords words = ReadCommandWords(args, RenderWords());
  if (!words.problem.empty()) return UsageError(words.problem, err);
  try {
    app.parse(std::vector<std::string>(words.words.rbegin(), words.words.rend()));
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what(), err);
  }
  const std::string outputProblem = OutputProblem(output, info);
  if (!outputProblem.empty()) return UsageError(outputProblem, err);
  const panel::TPreset* preset = presetName ? panel::FindPreset(*presetName) : nullptr;
  if (presetName && !preset)
    return UsageError("unknown preset \"" + *presetName + "\"; tessaline presets lists them", err);
  WarnOfMisreadNumbers(given, err);

  ui::TBitmap picture = NewPicture(), stencil = NewPicture();
  graph3d::TViewState state;
  const panel::TRunOutcome run = Render(preset, given, state, picture, stencil);
  if (run.end != panel::TRunOutcome::End::Painted) {
    err << "tessaline: " << LocatedMessage(run, state) << "\n";
    if (info) WriteRunReport(out, run, state);
    return 1;
  }
  if (output) {
    const std::string failure = SavePicture(picture, *output, out);
    if (!failure.empty()) {
      err << "tessaline: " << failure << "\n";
      return 1;
    }
  }
  if (info) WriteRunReport(out, run, state);
  return 0;
}

}  // namespace cli
