// Arbitrary texts in the 17 typed edits of the control panel, then Start,
// through the headless presentation. Every run must end in one of three
// ways: the picture painted, a known message in the error box, or the
// report of a floating-point fault. Afterwards the hidden picture must be
// white again, and a run with the default texts must paint the same picture
// as a fresh program does: nothing of the fuzzed run may linger.
//
// The input holds one text per line, for the edits in the panel's tab
// order; an edit without a line keeps its default text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Endings.h"
#include "numeric/NumberRule.h"
#include "support/HeadlessProgram.h"

namespace {

using fuzzing::Require;
using panel::TControl_Panel;
using testing_support::HeadlessProgram;

constexpr ui::TEdit* TControl_Panel::*kTypedEdits[] = {
    &TControl_Panel::EditAlfa,      &TControl_Panel::EditBeta,  &TControl_Panel::EditX1,
    &TControl_Panel::EditX2,        &TControl_Panel::EditY1,    &TControl_Panel::EditR1,
    &TControl_Panel::EditR2,        &TControl_Panel::EditS1,    &TControl_Panel::EditS2,
    &TControl_Panel::EditRovX,      &TControl_Panel::EditRovY,  &TControl_Panel::EditRovZ,
    &TControl_Panel::EditD,         &TControl_Panel::EditAlfaLight,
    &TControl_Panel::EditBetaLight, &TControl_Panel::EditSegmR, &TControl_Panel::EditSegmS,
};
static_assert(std::size(kTypedEdits) == 17);

// Larger segment counts are replaced, so that a run takes milliseconds.
// The ranges stay free; the capacity check sees their tiny and huge steps.
constexpr std::int32_t kMaxSegments = 24;

using Picture = std::vector<std::uint8_t>;

Picture Pixels(const ui::TBitmap& bitmap) {
  const std::uint8_t* first = bitmap.ScanLine(0);
  return Picture(first, first + static_cast<std::size_t>(bitmap.Stride()) * bitmap.Height());
}

// The picture of a fresh program's default run.
Picture DefaultPicture() {
  HeadlessProgram fresh;
  fresh.Start();
  Require(fresh.presenter.boxes.empty(), "the default run showed a box");
  return Pixels(fresh.View().Image->Picture);
}

std::vector<std::string> Lines(std::string_view input) {
  std::vector<std::string> lines;
  while (lines.size() < std::size(kTypedEdits)) {
    const std::size_t end = input.find('\n');
    lines.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return lines;
}

// A segment text as the run would read it when its count is small or
// reading it faults; otherwise a small count derived from it.
std::string SmallCount(const std::string& text) {
  std::int32_t count = 0;
  try {
    count = numeric::TruncInt32(numeric::Narrow40(numeric::ReadNumber(text)));
  } catch (const numeric::FloatFaultError&) {
    return text;
  }
  if (count >= -kMaxSegments && count <= kMaxSegments) return text;
  return std::to_string(count % (kMaxSegments + 1));
}

// Types the texts; leaving a changed window edit recomputes y to, as it
// does when the user moves on. Returns whether that happened.
bool Type(TControl_Panel& panel, const std::vector<std::string>& texts) {
  bool windowChanged = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ui::TEdit* edit = panel.*kTypedEdits[i];
    const bool segments = edit == panel.EditSegmR || edit == panel.EditSegmS;
    const std::string text = segments ? SmallCount(texts[i]) : texts[i];
    const bool window = edit == panel.EditX1 || edit == panel.EditX2 || edit == panel.EditY1;
    windowChanged |= window && text != edit->Text();
    edit->SetText(text);
  }
  if (windowChanged) panel.EditX1->Exit();
  return windowChanged;
}

bool HiddenPictureWhite(const HeadlessProgram& program) {
  return HeadlessProgram::AllPixels(program.View().MemoryImage->Picture, 255, 255, 255);
}

// The run painted its whole list, repainting after every hundredth entry.
void CheckPainted(const HeadlessProgram& program) {
  const panel::StartRun& run = program.Panel().Run;
  const std::int32_t entries = run.I > 2 && run.J > 2 ? (run.I - 2) * (run.J - 2) : 0;
  Require(run.N == entries, "the painting list does not hold the inner cells");
  Require(program.presenter.repaints == (run.N + 99) / 100, "the painting stopped early");
}

// A message ends the run before painting: the picture stays cleared.
void CheckMessage(const HeadlessProgram& program, const ui::MessageBox& box) {
  Require(box.caption == "Error", "an error box without its caption");
  Require(fuzzing::OneOf(box.text, fuzzing::kCompilerMessages) ||
              fuzzing::OneOf(box.text, fuzzing::kEvaluatorMessages) ||
              box.text == fuzzing::kTooManySegments,
          "an unknown message");
  Require(program.Panel().Run.Msg == box.text, "the box does not show the run's message");
  Require(program.presenter.repaints == 0, "a repaint before a message");
  Require(HeadlessProgram::AllPixels(program.View().Image->Picture, 255, 255, 230),
          "a message after painting began");
}

void CheckEnding(const HeadlessProgram& program) {
  const auto& boxes = program.presenter.boxes;
  Require(boxes.size() <= 1, "a run showed more than one box");
  Require(HiddenPictureWhite(program), "a marker left on the hidden picture");
  if (boxes.empty())
    CheckPainted(program);
  else if (boxes[0].kind == ui::MessageBox::Kind::Error)
    CheckMessage(program, boxes[0]);
  else
    Require(fuzzing::IsFaultText(boxes[0].text), "an unknown fault report");
}

void Forget(ui::HeadlessPresenter& presenter) {
  presenter.boxes.clear();
  presenter.repaints = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Picture reference = DefaultPicture();
  static HeadlessProgram program;  // one program for every input, as a user has
  static const std::vector<std::string> defaults = [] {
    std::vector<std::string> texts;
    for (auto edit : kTypedEdits) texts.push_back((program.Panel().*edit)->Text());
    return texts;
  }();

  // 1. The fuzzed texts; leaving a window edit may only report a fault.
  TControl_Panel& panel = program.Panel();
  if (Type(panel, Lines({reinterpret_cast<const char*>(data), size}))) {
    const auto& boxes = program.presenter.boxes;
    Require(boxes.empty() || (boxes.size() == 1 && fuzzing::IsFaultText(boxes[0].text)),
            "leaving a window edit ended other than with a fault report");
  }
  Forget(program.presenter);

  // 2. Start with them.
  program.Start();
  CheckEnding(program);
  Forget(program.presenter);

  // 3. The default texts again paint the default picture.
  Type(panel, defaults);
  program.Start();
  Require(program.presenter.boxes.empty(), "the default run after a fuzzed one showed a box");
  Require(Pixels(program.View().Image->Picture) == reference,
          "the default run after a fuzzed one painted another picture");
  Require(HiddenPictureWhite(program), "a marker left on the hidden picture");
  Forget(program.presenter);
  return 0;
}
