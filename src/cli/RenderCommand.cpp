#include "cli/RenderCommand.h"

#include <CLI/CLI.hpp>

#include <array>
#include <optional>

#include "ControlPanel/PanelDesign.h"
#include "ControlPanel/StartRun.h"
#include "ControlPanel/UpperY.h"
#include "cli/PictureFile.h"
#include "cli/RunReport.h"

namespace cli {
namespace {

using panel::TPanelTexts;
using panel::field::Field;

// The typed text of each field given on the command line.
using GivenTexts = std::array<std::optional<std::string>, panel::field::kCount>;

// The panel's texts with the given ones typed in. Leaving x from, x to or
// y from recomputes y to, as it does for the user; a fault there ends the
// run before Start, as its box would.
panel::TRunOutcome Render(const GivenTexts& given, graph3d::TViewState& state,
                          ui::TBitmap& picture, ui::TBitmap& stencil) {
  TPanelTexts texts = panel::DefaultTexts();
  bool windowChanged = false;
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

// "--alfa=" leaves the edit empty, as "--alfa ''" does; the option parser
// would take it for a missing value.
std::vector<std::string> EmptyValuesSplit(const std::vector<std::string>& args) {
  std::vector<std::string> words;
  for (const std::string& word : args) {
    if (word.size() > 3 && word.rfind("--", 0) == 0 && word.back() == '=') {
      words.push_back(word.substr(0, word.size() - 1));
      words.emplace_back();
    } else {
      words.push_back(word);
    }
  }
  return words;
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
  std::string outputPath;
  bool info = false;
  app.add_option("-o,--output", outputPath, "picture file: PNG, or BMP/PPM by extension");
  app.add_flag("--info", info, "print the run's figures as JSON on stdout");

  const std::vector<std::string> words = EmptyValuesSplit(args);
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "tessaline render: " << e.what() << "\n"
        << "usage: tessaline render [--alfa TEXT] ... [--x FORMULA] [-o FILE] [--info]\n";
    return 2;
  }

  ui::TBitmap picture = NewPicture(), stencil = NewPicture();
  graph3d::TViewState state;
  const panel::TRunOutcome run = Render(given, state, picture, stencil);
  if (info) WriteRunReport(out, run, state);
  if (run.end != panel::TRunOutcome::End::Painted) {
    err << run.Text() << "\n";
    return 1;
  }
  if (!outputPath.empty()) {
    const std::string failure = WritePicture(picture, outputPath);
    if (!failure.empty()) {
      err << "tessaline render: " << failure << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace cli
