#include "cli/RenderCommand.h"

#include <CLI/CLI.hpp>

#include <array>
#include <optional>

#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
#include "cli/CommandWords.h"
#include "cli/MessageOrigin.h"
#include "cli/PictureEncoding.h"
#include "cli/PictureFile.h"
#include "cli/RunReport.h"
#include "platform/HeadlessPresenter.h"

namespace cli {
namespace {

using panel::TControl_Panel;

struct EditOption {
  const char* flag;
  ui::TEdit* TControl_Panel::*edit;
  const char* help;
};

// One option per typed edit of the panel; the text is taken as typed.
constexpr std::array<EditOption, 17> kEditOptions{{
    {"--alfa", &TControl_Panel::EditAlfa, "horizontal view angle, degrees"},
    {"--beta", &TControl_Panel::EditBeta, "vertical view angle, degrees"},
    {"--dist", &TControl_Panel::EditD, "distance of the eye from the origin"},
    {"--alfa-light", &TControl_Panel::EditAlfaLight, "horizontal light angle, degrees"},
    {"--beta-light", &TControl_Panel::EditBetaLight, "vertical light angle, degrees"},
    {"--x1", &TControl_Panel::EditX1, "view plane window: x from"},
    {"--x2", &TControl_Panel::EditX2, "view plane window: x to"},
    {"--y1", &TControl_Panel::EditY1, "view plane window: y from"},
    {"--r1", &TControl_Panel::EditR1, "r from"},
    {"--r2", &TControl_Panel::EditR2, "r to"},
    {"--s1", &TControl_Panel::EditS1, "s from"},
    {"--s2", &TControl_Panel::EditS2, "s to"},
    {"--segm-r", &TControl_Panel::EditSegmR, "segments in r"},
    {"--segm-s", &TControl_Panel::EditSegmS, "segments in s"},
    {"--x", &TControl_Panel::EditRovX, "formula x(r,s)"},
    {"--y", &TControl_Panel::EditRovY, "formula y(r,s)"},
    {"--z", &TControl_Panel::EditRovZ, "formula z(r,s)"},
}};

// Types the given texts into the panel; leaving x from, x to or y from
// recomputes y to, as it does for the user.
void TypeIntoPanel(TControl_Panel& panel,
                   const std::array<std::optional<std::string>, 17>& texts) {
  bool windowChanged = false;
  for (std::size_t i = 0; i < kEditOptions.size(); ++i) {
    if (!texts[i]) continue;
    ui::TEdit* edit = panel.*kEditOptions[i].edit;
    edit->SetText(*texts[i]);
    windowChanged |= edit == panel.EditX1 || edit == panel.EditX2 || edit == panel.EditY1;
  }
  if (windowChanged) panel.EditX1->Exit();
}

RunStatus StatusOf(const ui::HeadlessPresenter& presenter) {
  if (presenter.boxes.empty()) return {RunStatus::Kind::Ok, ""};
  const ui::MessageBox& box = presenter.boxes.front();
  return {box.kind == ui::MessageBox::Kind::Error ? RunStatus::Kind::Message
                                                  : RunStatus::Kind::Fault,
          box.text};
}

constexpr const char* kUsage =
    "usage: tessaline render [--alfa TEXT] ... [--x FORMULA] [-o FILE] [--info]\n";

int UsageError(const std::string& problem, std::ostream& err) {
  err << "tessaline render: " << problem << "\n" << kUsage;
  return 2;
}

WordRules RenderWords() {
  WordRules rules;
  for (const EditOption& option : kEditOptions) rules.valueOptions.push_back(option.flag);
  rules.valueOptions.push_back("--output");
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

// The run's message with the formula and point it came from.
std::string LocatedMessage(const RunStatus& status, const TControl_Panel& panel) {
  const MessageOrigin origin = FindMessageOrigin(panel.Run, *graph3d::Draw3D, status.text);
  return WithOrigin(origin.formula, origin.atPoint, origin.r, origin.s, status.text);
}

// Writes the painted picture to the -o file, or as PNG to `out` for "-";
// returns the failure text, empty on success.
std::string SavePicture(const std::string& output, std::ostream& out) {
  const ui::TBitmap& picture = graph3d::Draw3D->Image->Picture;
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
  std::array<std::optional<std::string>, 17> texts;
  for (std::size_t i = 0; i < kEditOptions.size(); ++i)
    app.add_option(kEditOptions[i].flag, texts[i], kEditOptions[i].help);
  std::optional<std::string> output;
  bool info = false;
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

  ui::HeadlessPresenter presenter;
  ui::TApplication application(presenter);
  application.CreateForm(panel::Control_Panel);
  TControl_Panel& panel = *panel::Control_Panel;
  TypeIntoPanel(panel, texts);
  if (presenter.boxes.empty()) panel.Start_Button->Click();

  const RunStatus status = StatusOf(presenter);
  if (status.kind != RunStatus::Kind::Ok) {
    err << "tessaline: " << LocatedMessage(status, panel) << "\n";
    if (info) WriteRunReport(out, status, panel.Run, *graph3d::Draw3D);
    return 1;
  }
  if (output) {
    const std::string failure = SavePicture(*output, out);
    if (!failure.empty()) {
      err << "tessaline: " << failure << "\n";
      return 1;
    }
  }
  if (info) WriteRunReport(out, status, panel.Run, *graph3d::Draw3D);
  return 0;
}

}  // namespace cli
