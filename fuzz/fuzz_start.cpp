// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary texts in the 17 typed edits of the control panel, then a Start
// run. Every run must end in one of four ways: a text that is not a number
// refused untouched, the picture painted, a message at the step that gives
// it, or a floating-point fault. Afterwards a run with the default texts
// must paint the same picture as a fresh run does: nothing of the fuzzed run
// may linger.
//
// The input holds one text per line, for the typed edits in the panel's tab
// order; an edit without a line keeps its default text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scene/NumberCheck.h"
#include "render/Renderer.h"
#include "render/TextStart.h"
#include "render/StartRun.h"
#include "scene/UpperY.h"
#include "Endings.h"
#include "numeric/NumberRule.h"

namespace {

using fuzzing::Require;
using render::TRunOutcome;
using render::TRunStage;
namespace field = scene::field;

// The edits the user types into: every edit but y to.
const std::vector<field::Field> kTypedEdits = [] {
  std::vector<field::Field> typed;
  for (int f = 0; f < field::kCount; ++f)
    if (!scene::FieldDesign(static_cast<field::Field>(f)).option.empty())
      typed.push_back(static_cast<field::Field>(f));
  return typed;
}();

// Larger segment counts are replaced, so that a run takes milliseconds.
// The ranges stay free; the capacity check sees their tiny and huge steps.
constexpr std::int32_t kMaxSegments = 24;

using Picture = std::vector<std::uint8_t>;

Picture Pixels(const image::TBitmap& bitmap) {
  const std::uint8_t* first = bitmap.ScanLine(0);
  return Picture(first, first + static_cast<std::size_t>(bitmap.Stride()) * bitmap.Height());
}

bool AllPixels(const image::TBitmap& picture, int red, int green, int blue) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const std::uint8_t* p = picture.ScanLine(y) + 3 * x;
      if (p[0] != blue || p[1] != green || p[2] != red) return false;
    }
  return true;
}

// Counts the repaints a run asks for.
struct Counting : render::TRunPresentation {
  void Show() override { ++shows; }
  void Repaint(const image::TBitmap&, bool) override { ++repaints; }
  int shows = 0, repaints = 0;
};

// One program's view state and pictures, kept from run to run as a user's.
struct Program {
  Program() {
    picture.SetWidth(500);
    picture.SetHeight(500);
  }
  TRunOutcome Start(Counting& counting) {
    render::TRunResult run = render::StartFromTexts(renderer, texts, {500, 500, 1}, {}, nullptr,
                                                  &counting, std::move(picture));
    // A run refused while reading leaves the view state as it was, as the panel keeps it.
    if (run.outcome.stage != render::TRunStage::Reading ||
        run.outcome.end == TRunOutcome::End::Painted)
      state = run.view;
    picture = std::move(run.picture);
    return run.outcome;
  }
  scene::TPanelTexts texts = scene::DefaultTexts();
  render::TViewState state;
  image::TBitmap picture;
  render::TRenderer renderer;
};

std::vector<std::string> Lines(std::string_view input) {
  std::vector<std::string> lines;
  while (lines.size() < kTypedEdits.size()) {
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
    const std::optional<numeric::Extended> value = numeric::ReadNumber(text);
    if (!value) return text;  // the run refuses it
    count = numeric::TruncInt32(numeric::Narrow40(*value));
  } catch (const numeric::FloatFaultError&) {
    return text;
  }
  if (count >= -kMaxSegments && count <= kMaxSegments) return text;
  return std::to_string(count % (kMaxSegments + 1));
}

// Types the texts; leaving a changed window edit recomputes y to, as it
// does when the user moves on, and may only fault.
void Type(Program& program, const std::vector<std::string>& lines) {
  bool windowChanged = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const field::Field f = kTypedEdits[i];
    const bool segments = f == field::EditSegmR || f == field::EditSegmS;
    const std::string text = segments ? SmallCount(lines[i]) : lines[i];
    windowChanged |= (f == field::EditX1 || f == field::EditX2 || f == field::EditY1) &&
                     text != program.texts[f];
    program.texts[f] = text;
  }
  if (!windowChanged) return;
  try {
    const auto& t = program.texts;
    scene::ComputeY2(program.state, t[field::EditX1], t[field::EditX2], t[field::EditY1], 500,
                     500);
    program.texts[field::EditY2] = scene::FormatY2(program.state.Y2);
  } catch (const numeric::FloatFaultError&) {
    // y to keeps its text, as the edit does after the fault's report
  }
}

// The run painted its whole list, repainting after every hundredth entry.
void CheckPainted(const TRunOutcome& run, const Counting& counting) {
  const std::int32_t entries = run.I > 2 && run.J > 2 ? (run.I - 2) * (run.J - 2) : 0;
  Require(run.N == entries, "the painting list does not hold the inner cells");
  Require(counting.repaints == (run.N + 99) / 100, "the painting stopped early");
}

// A text that is not a number is refused while reading, before the view
// is shown or the picture touched.
void CheckRefusal(const Program& program, const TRunOutcome& run, const Counting& counting,
                  const Picture& before) {
  Require(run.message == formula::TMessage::BadNumber && run.formula < 0,
          "a refusal with another message");
  Require(!scene::IsNumber(program.texts[run.notANumber->field]), "a number refused");
  Require(counting.shows == 0 && counting.repaints == 0, "a refused run was shown");
  Require(Pixels(program.picture) == before, "a refused run touched the picture");
}

// A message comes from the step that gives it and ends the run before
// painting: the picture stays cleared.
void CheckMessage(const Program& program, const TRunOutcome& run, const Counting& counting) {
  const bool fromItsStep =
      (run.stage == TRunStage::Compiling && fuzzing::IsCompilerMessage(run.message)) ||
      (run.stage == TRunStage::Sampling && fuzzing::IsEvaluatorMessage(run.message)) ||
      (run.stage == TRunStage::Sizing && run.gridMessage != render::TGridMessage::None &&
       run.message == formula::TMessage::None && run.gridField.has_value());
  Require(fromItsStep, "a message from the wrong step");
  Require(run.formula >= 0 || run.stage == TRunStage::Sizing, "a formula's message without it");
  Require(counting.repaints == 0, "a repaint before a message");
  Require(AllPixels(program.picture, 255, 255, 230), "a message after painting began");
}

void CheckEnding(const Program& program, const TRunOutcome& run, const Counting& counting,
                 const Picture& before) {
  switch (run.end) {
    case TRunOutcome::End::Painted: CheckPainted(run, counting); break;
    case TRunOutcome::End::Message:
      if (run.notANumber)
        CheckRefusal(program, run, counting, before);
      else
        CheckMessage(program, run, counting);
      break;
    case TRunOutcome::End::Fault:
      Require(fuzzing::IsFaultText(run.Text()), "an unknown fault report");
      break;
  }
}

Picture DefaultPicture() {
  Program fresh;
  Counting counting;
  Require(fresh.Start(counting).end == TRunOutcome::End::Painted, "the default run stopped");
  return Pixels(fresh.picture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Picture reference = DefaultPicture();
  static Program program;  // one program for every input, as a user has
  static const scene::TPanelTexts defaults = program.texts;

  // 1. The fuzzed texts, then Start with them.
  Type(program, Lines({reinterpret_cast<const char*>(data), size}));
  const Picture before = Pixels(program.picture);
  Counting fuzzed;
  CheckEnding(program, program.Start(fuzzed), fuzzed, before);

  // 2. The default texts again paint the default picture.
  program.texts = defaults;
  Counting again;
  Require(program.Start(again).end == TRunOutcome::End::Painted,
          "the default run after a fuzzed one stopped");
  Require(Pixels(program.picture) == reference,
          "the default run after a fuzzed one painted another picture");
  return 0;
}
