#include "cli/RenderCommand.h"

#include <CLI/CLI.hpp>

#include <array>
#include <optional>

#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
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

RunStatus StatusOf(const ui::HeadlessPresenter& presenter) {
  if (presenter.boxes.empty()) return {RunStatus::Kind::Ok, ""};
  const ui::MessageBox& box = presenter.boxes.front();
  return {box.kind == ui::MessageBox::Kind::Error ? RunStatus::Kind::Message
                                                  : RunStatus::Kind::Fault,
          box.text};
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Renders a surface headless, as the Start button paints it.", "tessaline render"};
  std::array<std::optional<std::string>, 17> texts;
  for (std::size_t i = 0; i < kEditOptions.size(); ++i)
    app.add_option(kEditOptions[i].flag, texts[i], kEditOptions[i].help);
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

  ui::HeadlessPresenter presenter;
  ui::TApplication application(presenter);
  application.CreateForm(panel::Control_Panel);
  TControl_Panel& panel = *panel::Control_Panel;
  TypeIntoPanel(panel, texts);
  if (presenter.boxes.empty()) panel.Start_Button->Click();

  const RunStatus status = StatusOf(presenter);
  if (info) WriteRunReport(out, status, panel.Run, *graph3d::Draw3D);
  if (status.kind != RunStatus::Kind::Ok) {
    err << status.text << "\n";
    return 1;
  }
  if (!outputPath.empty()) {
    const std::string failure = WritePicture(graph3d::Draw3D->Image->Picture, outputPath);
    if (!failure.empty()) {
      err << "tessaline render: " << failure << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace cli
