// The control panel's form and its handlers: creation, Start, Exit and the
// recomputed upper y limit.

#include "panel/ControlPanel.h"

#include "scene/EditNotes.h"
#include "panel/MessageField.h"
#include "panel/RepaintPacer.h"
#include "scene/UpperY.h"
#include "panel/Draw3D.h"

namespace panel {

using graph3d::Draw3D;

TControl_Panel* Control_Panel = nullptr;

namespace {

// Tints an edit while its text needs a note, and shows the note as its
// tooltip.
void MarkEdit(field::Field f, ui::TEdit& edit) {
  const std::string note = EditNote(f, edit.Text());
  edit.SetMarked(!note.empty());
  edit.SetHint(note);
}

// A Start run shown in the view window, its repaints paced to the screen.
class WindowPresentation : public TRunPresentation {
 public:
  void Show() override { Draw3D->Show(); }
  void Repaint(bool last) override {
    if (pacer_.Due(last)) Draw3D->Image->Repaint();
  }

 private:
  TRepaintPacer pacer_;
};

}  // namespace

TControl_Panel::TControl_Panel(ui::TApplication& application)
    : ui::TForm(application, "Control_Panel") {
  SetCaption("Control Panel");
  SetBounds(18, 44, 406, 249);
  SetFont(DesignFont(FontRole::Panel));
  const ControlDesign* design = kPanelDesign;
  const auto place = [&](ui::TControl* control) {
    control->SetBounds(design->left, design->top, design->width, design->height);
    control->SetText(std::string(design->text));
    control->SetFont(DesignFont(design->font));
    ++design;
  };
#define TESSALINE_FIELD_Edit(name) edits_[field::name] = name;
#define TESSALINE_FIELD_Button(name)
#define TESSALINE_FIELD_StaticText(name)
#define TESSALINE_CREATE(kind, name, ...) \
  name = Add<ui::T##kind>(#name);         \
  place(name);                            \
  TESSALINE_FIELD_##kind(name)
  TESSALINE_PANEL_CONTROLS(TESSALINE_CREATE)
#undef TESSALINE_CREATE
#undef TESSALINE_FIELD_Edit
#undef TESSALINE_FIELD_Button
#undef TESSALINE_FIELD_StaticText

  EditY2->SetEnabled(false);  // shows the computed value only
  Start_Button->OnClick = [this](ui::TControl* sender) { Plocha(sender); };
  Exit_Button->OnClick = [this](ui::TControl* sender) { Exit(sender); };
  for (ui::TEdit* edit : {EditX1, EditX2, EditY1})
    edit->OnExit = [this](ui::TControl* sender) { SetY2(sender); };
  // Enter: leave the edit as the focus moving on would, then Start.
  for (ui::TEdit* edit : edits_)
    edit->OnEnter = [this, edit](ui::TControl*) {
      edit->Exit();
      Start_Button->Click();
    };
  for (int f = 0; f < field::kCount; ++f)
    edits_[f]->OnChange = [this, f = static_cast<field::Field>(f),
                           edit = edits_[f]](ui::TControl*) {
      MarkEdit(f, *edit);
      ShowSceneState();
    };
  OnCreate = [this](ui::TControl* sender) { SetDraw3D(sender); };
  Control_Panel = this;
}

TPanelTexts TControl_Panel::Texts() const {
  TPanelTexts texts;
  for (int f = 0; f < field::kCount; ++f) texts[f] = edits_[f]->Text();
  return texts;
}

void TControl_Panel::SetDraw3D(ui::TControl*) {
  Application().CreateForm(Draw3D);
  Draw3D->Image->SetAlign(ui::TAlign::None);
  Draw3D->SetClientWidth(500);
  Draw3D->SetClientHeight(500);
  Draw3D->PrepareImage(500, 500);
  Draw3D->PrepareMemoryImage(500, 500);
  Draw3D->SetTop(40);
  Draw3D->SetLeft(430);
  Draw3D->SetCaption("Tessaline");
  Draw3D->Image->OnMouse = [this](ui::TControl*, ui::TMouseAction action, int x, int y) {
    steering_.Mouse(action, x, y);
  };
  Draw3D->Image->OnMouseWheel = [this](ui::TControl*, int notches) { steering_.Wheel(notches); };
  SetCommands();
  Draw3D->Show();
}

void TControl_Panel::Plocha(ui::TControl*) {
  WindowPresentation presentation;
  Run = RunStart(Texts(), *Draw3D, ProgramBuffers(Draw3D->Picture()), presentation);
  OfferPicture(Run.end == TRunOutcome::End::Painted);
  ReportRun();
}

const TRunOutcome& TControl_Panel::RunQuietly() {
  ui::TBitmap picture = Draw3D->Picture();  // its size; the run clears it
  TRunPresentation quiet;
  Run = RunStart(Texts(), *Draw3D, ProgramBuffers(picture), quiet);
  // A run that fails keeps the last picture, and with it what is offered.
  if (Run.end == TRunOutcome::End::Painted) {
    Draw3D->Picture() = std::move(picture);
    Draw3D->Image->Repaint();
    OfferPicture(true);
  }
  return Run;
}

void TControl_Panel::ReportRun() {
  if (Run.end == TRunOutcome::End::Painted) return;
  if (Run.end == TRunOutcome::End::Message) Application().ShowError(Run.Text());
  if (Run.end == TRunOutcome::End::Fault) Application().ShowFaultReport(Run.fault);
  // Whatever the run left, the cleared picture at least, is what the view shows.
  Draw3D->Image->Repaint();
  if (const std::optional<field::Field> f = MessageField(Run, *Draw3D)) edits_[*f]->SetFocus();
}

void TControl_Panel::Exit(ui::TControl*) {
  Draw3D->Hide();
  Application().Halt(0);
}

void TControl_Panel::SetY2(ui::TControl*) {
  // An edge that is not a number leaves y to as it was; Start names the edge.
  if (!ComputeY2(*Draw3D, EditX1->Text(), EditX2->Text(), EditY1->Text(), Draw3D->ClientWidth(),
                 Draw3D->ClientHeight()))
    return;
  // Shown with two decimals; the next Start reads it back from there.
  EditY2->SetText(FormatY2(Draw3D->Y2));
}

}  // namespace panel
