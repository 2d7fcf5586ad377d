// SPDX-License-Identifier: GPL-3.0-or-later
// The control panel's form and its handlers: creation, Start, Exit and the
// recomputed upper y limit.

#include "panel/ControlPanel.h"

#include "scene/CommonNotation.h"
#include "scene/EditNotes.h"
#include "messages/RunMessage.h"
#include "render/TextStart.h"
#include "panel/RepaintPacer.h"
#include "scene/UpperY.h"
#include "panel/Draw3D.h"
#include "panel/PanelLayout.h"
#include "panel/FrameTrace.h"

namespace panel {

using render::StartFromTexts;
using render::TPictureShape;
using render::TRunStage;
using render::TRunResult;
using render::NewPicture;
using render::TRunOutcome;
using render::TRunPresentation;
using render::kMinPictureSize;
using scene::CommonReadingLine;
using scene::ComputeY2;
using scene::EditNote;
using scene::FormatY2;
using scene::RunsAsNote;
using scene::SystemNumber;
using scene::TPanelTexts;
using scene::TParameters;
namespace field = scene::field;

TControl_Panel* Control_Panel = nullptr;

namespace {

// Tints an edit while its text needs a note, and shows the note as its
// tooltip; in common notation the tooltip also says what runs; a
// formula's note names the parameters still at 0.
void MarkEdit(field::Field f, forms::TEdit& edit, bool common, const TParameters& parameters) {
  const std::string note = EditNote(f, edit.Text(), common, parameters);
  const std::string runs = RunsAsNote(f, edit.Text(), common, parameters);
  edit.SetMarked(!note.empty());
  edit.SetHint(note.empty() || runs.empty() ? note + runs : note + "\n" + runs);
}

// A Start run on the worker shown in the view window: the window is shown,
// and a copy of the picture as it stands is sent at most once a screen
// frame, and always the last.
class WindowPresentation : public TRunPresentation {
 public:
  WindowPresentation(const TRunContext& run, TDraw3D& window)
      : run_(run), window_(window) {}
  void Show() override {
    run_.ToWindow([&window = window_] { window.Show(); });
  }
  void Repaint(const image::TBitmap& picture, bool last) override {
    if (!pacer_.Due(last)) return;
    run_.ToWindow([&window = window_, shown = std::make_shared<const image::TBitmap>(picture)] {
      window.ShowPicture(*shown);
      window.Image->Repaint();
    });
  }
  bool ShowsProgress() const override { return true; }

 private:
  const TRunContext& run_;
  TDraw3D& window_;
  TRepaintPacer pacer_;
};

}  // namespace

struct TControl_Panel::TRunCopy {
  TPanelTexts texts;
  TRunResult result;  // its picture, before the run, the one it paints on
};

TControl_Panel::TControl_Panel(forms::TApplication& application)
    : forms::TForm(application, "Control_Panel") {
  SetCaption("Control Panel");
  SetBounds(18, 44, 406, 249);
  SetFont(DesignFont(FontRole::Panel));
  const ControlDesign* design = kPanelDesign;
  const auto place = [&](forms::TControl* control) {
    control->SetBounds(design->left, design->top, design->width, design->height);
    control->SetText(std::string(design->text));
    control->SetFont(DesignFont(design->font));
    ++design;
  };
#define TESSALINE_FIELD_Edit(name) edits_[field::name] = name;
#define TESSALINE_FIELD_Button(name)
#define TESSALINE_FIELD_StaticText(name)
#define TESSALINE_CREATE(kind, name, ...) \
  name = Add<forms::T##kind>(#name);         \
  place(name);                            \
  TESSALINE_FIELD_##kind(name)
  TESSALINE_PANEL_CONTROLS(TESSALINE_CREATE)
#undef TESSALINE_CREATE
#undef TESSALINE_FIELD_Edit
#undef TESSALINE_FIELD_Button
#undef TESSALINE_FIELD_StaticText

  AddParameterRow();
  EditY2->SetEnabled(false);  // shows the computed value only
  home_ = ViewTexts();  // Home before the first Start: the design's view
  // Each Start is a step of the undo history: whatever changed since the
  // last one, typed, dragged or picked, goes back with one undo. Its view is
  // where Home goes back to.
  Start_Button->OnClick = [this](forms::TControl* sender) {
    if (draw3D_) draw3D_->BeginLine->SetVisible(false);
    RecordStep();
    home_ = ViewTexts();
    Plocha(sender);
  };
  Exit_Button->OnClick = [this](forms::TControl* sender) { Exit(sender); };
  for (forms::TEdit* edit : edits_)
    edit->OnExit = [this, edit](forms::TControl* sender) {
      if (edit == EditX1 || edit == EditX2 || edit == EditY1) SetY2(sender);
    };
  // Enter: leave the edit as the focus moving on would, then Start.
  for (forms::TEdit* edit : edits_)
    edit->OnEnter = [this, edit](forms::TControl*) {
      edit->Exit();
      Start_Button->Click();
    };
  for (int f = 0; f < field::kCount; ++f)
    edits_[f]->OnChange = [this, f = static_cast<field::Field>(f),
                           edit = edits_[f]](forms::TControl*) {
      MarkEdit(f, *edit, options_.commonNotation, options_.parameters);
      ShowTitle();
    };
  SetMinClientSize(kPanelClientWidth, kPanelClientHeight);
  OnResize = [this](forms::TControl*) { PlaceControls(); };
  OnCreate = [this](forms::TControl* sender) { SetDraw3D(sender); };
  Control_Panel = this;
}

TPanelTexts TControl_Panel::Texts() const {
  TPanelTexts texts;
  for (int f = 0; f < field::kCount; ++f) texts[f] = edits_[f]->Text();
  return texts;
}

void TControl_Panel::SetDraw3D(forms::TControl*) {
  Application().CreateForm(Draw3D);
  draw3D_ = Draw3D;
  draw3D_->Image->SetAlign(forms::TAlign::None);
  draw3D_->SetClientWidth(500);
  draw3D_->SetClientHeight(500);
  draw3D_->PrepareImage(500, 500);
  draw3D_->PrepareMemoryImage(500, 500);
  draw3D_->SetTop(40);
  draw3D_->SetLeft(430);
  draw3D_->SetCaption("Tessaline");
  // A whole drag is one step of the undo history, a run of wheel notches
  // another, each with what was typed since the last picture.
  draw3D_->Image->OnMouse = [this](forms::TControl*, forms::TMouseAction action, int x, int y) {
    steering_.Mouse(action, x, y);
    if (action == forms::TMouseAction::Up) RecordStep();
  };
  draw3D_->Image->OnMouseWheel = [this](forms::TControl*, int notches) {
    steering_.Wheel(notches);
    RecordStep("wheel");
  };
  for (forms::TForm* form : {static_cast<forms::TForm*>(this), static_cast<forms::TForm*>(draw3D_)})
    form->OnDropFile = [this](forms::TForm*, const std::string& path) { OpenScene(path); };
  draw3D_->SetMinClientSize(kMinPictureSize, kMinPictureSize);
  draw3D_->OnResize = [this](forms::TControl*) { ViewResized(); };
  SetCommands();
  DrawGalleryIcons();
  draw3D_->Show();
}

void TControl_Panel::Launch(bool painting, std::function<void(TRunCopy&)> arrived) {
  // A text that is not a number leaves the picture as it was: the copy; or
  // a white one when the window has changed size since.
  sizing_.Launch(ViewPicture());
  const TPictureSize launched = sizing_.Launched();
  const image::TBitmap& current = draw3D_->Picture();
  auto copy = std::make_shared<TRunCopy>(TRunCopy{Texts(), {}});
  copy->result.picture = launched == TPictureSize{current.Width(), current.Height()}
                             ? current
                             : NewPicture(launched.width, launched.height);
  runs_.Start([this, window = draw3D_, copy, painting, options = options_,
               shape = TPictureShape{launched.width, launched.height, 1},
               arrived = std::move(arrived)](const TRunContext& run) {
    WindowPresentation shown(run, *window);
    copy->result = StartFromTexts(renderer_, copy->texts, shape, options, &run.StopFlag(),
                                  painting ? &shown : nullptr, std::move(copy->result.picture));
    run.ToWindow([copy, arrived] { arrived(*copy); });
  });
}

void TControl_Panel::Take(const TRunCopy& copy) {
  Run = copy.result.outcome;
  // A run refused while reading leaves the view state as it was.
  if (Run.stage != TRunStage::Reading || Run.end == TRunOutcome::End::Painted)
    viewState_ = copy.result.view;
}

void TControl_Panel::Plocha(forms::TControl*) {
  Launch(true, [this](TRunCopy& copy) {
    Take(copy);
    draw3D_->ShowPicture(std::move(copy.result.picture));
    ShowTitle();
    OfferPicture(Run.end == TRunOutcome::End::Painted);
    ReportRun(copy.texts);
    FitNewSurface(copy.texts);
  });
}

void TControl_Panel::RunQuietly(std::function<void()> then) {
  Launch(false, [this, then = std::move(then)](TRunCopy& copy) {
    Take(copy);
    // A run that fails keeps the last picture, and with it what is offered.
    if (Run.end == TRunOutcome::End::Painted) {
      draw3D_->ShowPicture(std::move(copy.result.picture));
      draw3D_->Image->Repaint();
      TraceShownPicture();
      ShowTitle();
      OfferPicture(true);
    }
    then();
  });
}

void TControl_Panel::MarkEdits() {
  for (int f = 0; f < field::kCount; ++f)
    MarkEdit(static_cast<field::Field>(f), *edits_[f], options_.commonNotation,
             options_.parameters);
}

std::optional<std::string> TControl_Panel::OfferedReading(const TPanelTexts& texts) const {
  return messages::CommonOffer(Run, texts, options_.commonNotation);
}

void TControl_Panel::ReportRun(const TPanelTexts& texts) {
  if (Run.end == TRunOutcome::End::Painted) return;
  const messages::TMessageWhere said =
      messages::MessageWhere(Run, viewState_, texts, options_.commonNotation,
                             options_.parameters.names);
  std::string where = messages::BoxLines(said);
  const std::optional<std::string> reading = OfferedReading(texts);
  if (reading) where.append(where.empty() ? "" : "\n").append(CommonReadingLine(*reading));
  if (Run.end == TRunOutcome::End::Message && reading)
    Application().ShowError(Run.Text() + "\n" + where, said.position.has_value(),
                            kUseCommonNotation, [this] { TurnOnCommonNotation(); });
  else if (Run.end == TRunOutcome::End::Message)
    Application().ShowError(Run.Text() + (where.empty() ? "" : "\n" + where),
                            said.position.has_value());
  if (Run.end == TRunOutcome::End::Fault) Application().ShowFaultReport(Run.fault, where);
  // Whatever the run left, the cleared picture at least, is what the view shows.
  draw3D_->Image->Repaint();
  const std::optional<messages::TFocus> focus = messages::FocusAfter(Run, said, texts);
  if (!focus) return;
  if (!focus->caret) return edits_[focus->field]->SetFocus();
  edits_[focus->field]->FocusAt(*focus->caret);
}

void TControl_Panel::Exit(forms::TControl*) {
  // The runs end first: a turntable being written is written whole, one
  // still being painted writes nothing, and no temporary file stays.
  runs_.Close();
  saves_.Close();
  exports_.Close();
  icons_.Close();
  if (OnLeave) OnLeave();
  draw3D_->Hide();
  Application().Halt(0);
}

void TControl_Panel::MarkFormulas() {
  for (const field::Field f : {field::EditRovX, field::EditRovY, field::EditRovZ})
    MarkEdit(f, *edits_[f], options_.commonNotation, options_.parameters);
}

std::string TControl_Panel::ReadAs(const forms::TEdit& edit) const {
  return options_.commonNotation ? SystemNumber(edit.Text()) : edit.Text();
}

void TControl_Panel::SetY2(forms::TControl*) {
  // An edge that is not a number leaves y to as it was; Start names the edge.
  const TPictureSize picture = ViewPicture();
  // In common notation an edge may be a constant expression, read as its value.
  if (!ComputeY2(viewState_, ReadAs(*EditX1), ReadAs(*EditX2), ReadAs(*EditY1), picture.width,
                 picture.height))
    return;
  // Shown with two decimals; the next Start reads it back from there.
  EditY2->SetText(FormatY2(viewState_.Y2));
}

}  // namespace panel
