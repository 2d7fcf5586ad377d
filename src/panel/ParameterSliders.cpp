// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/ParameterSliders.h"

#include <cmath>
#include <cstdio>

#include "notation/Declarations.h"
#include "numeric/NumberRule.h"
#include "panel/ControlPanel.h"
#include "panel/PanelLayout.h"
#include "scene/NumberCheck.h"

namespace panel {

using scene::IsNumber;
using scene::TParameters;
using scene::kParameterCount;
using scene::kParameterDesigns;

namespace {

// The strip's rows, one a parameter, from the design's foot down.
constexpr int kTop = kPanelClientHeight + 2, kStride = 26;
// The columns leave gaps: the first edit ends at 36 + 40 = 76, and the slider runs from 82 to 348,
// just short of the second edit at 352.
constexpr int kLabelLeft = 13, kFromLeft = 36, kSliderLeft = 82, kToLeft = 352;
constexpr int kEditWidth = 40, kSliderWidth = 266;
// The names' row, under the sliders, as wide as they and their ends.
constexpr int kNamesLeft = 58, kNamesWidth = kToLeft + kEditWidth - kNamesLeft;

// Gives no value for text that ReadNumber refuses or faults on. Finiteness is tested after
// narrowing to double, since an Extended value may be too large for one.
std::optional<double> Number(const std::string& text) {
  try {
    const std::optional<numeric::Extended> value = numeric::ReadNumber(text);
    if (!value || !std::isfinite(static_cast<double>(*value))) return std::nullopt;
    return static_cast<double>(*value);
  } catch (const numeric::FloatFaultError&) {
    return std::nullopt;
  }
}

}  // namespace

// Turns a slider position into the text of a value between the two ends, rounded to as many
// decimals as one step needs. A step of 0.004 has a negated logarithm of about 2.4, so three
// decimals are shown; steps of 1 or more show none.
std::optional<std::string> SliderValue(const std::string& from, const std::string& to,
                                       int position) {
  const std::optional<double> a = Number(from), b = Number(to);
  if (!a || !b) return std::nullopt;
  const double step = (*b - *a) / forms::TTrackBar::Max;
  const double value = *a + position * step;
  // The decimals of a step, so that the next position reads differently.
  const int decimals =
      step == 0 ? 0 : std::clamp(static_cast<int>(std::ceil(-std::log10(std::abs(step)))), 0, 15);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string shown = text;
  // Zeros are trimmed only after a decimal point, so "100" keeps its own, while "0.500" becomes
  // "0.5" and "2.000" becomes "2".
  if (shown.find('.') != std::string::npos) {
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
  }
  // A tiny negative value can round to "-0.00", which the trimming leaves as "-0".
  if (shown == "-0") shown = "0";
  return shown;
}

// The inverse of SliderValue. Equal ends give no position, as they would divide by zero. A falling
// range works too: from 10 to 0, the value 2.5 gives -7.5 / -10, three quarters of the way along.
std::optional<int> SliderPosition(const std::string& from, const std::string& to,
                                  const std::string& value) {
  const std::optional<double> a = Number(from), b = Number(to), v = Number(value);
  if (!a || !b || !v || *a == *b) return std::nullopt;
  const double at = std::round((*v - *a) / (*b - *a) * forms::TTrackBar::Max);
  // Values outside the range rest at the nearer end. Clamping comes before the cast because
  // converting a double too large for int is undefined.
  return static_cast<int>(std::clamp(at, 0.0, double(forms::TTrackBar::Max)));
}

// AddParameterRow calls this last, so these controls follow the design's own, which PlaceControls
// finds by index from the front.
void TParameterSliders::Create() {
  for (int p = 0; p < kParameterCount; ++p) {
    const std::string letter(1, kParameterDesigns[p].letter);
    labels_[p] = panel_.Add<forms::TStaticText>("StaticTextSlider" + letter);
    labels_[p]->SetText(letter);
    labels_[p]->SetFont(DesignFont(FontRole::Label));
    from_[p] = panel_.Add<forms::TEdit>("EditFrom" + letter);
    bars_[p] = panel_.Add<forms::TTrackBar>("Slider" + letter);
    to_[p] = panel_.Add<forms::TEdit>("EditTo" + letter);
    for (forms::TEdit* edit : {from_[p], to_[p]}) {
      edit->SetFont(DesignFont(FontRole::Panel));
      edit->OnChange = [this, p](forms::TControl*) { RangeTyped(p); };
    }
    from_[p]->SetHint(letter + " from");
    to_[p]->SetHint(letter + " to");
    bars_[p]->OnMove = [this, p](forms::TControl*) { Moved(p); };
    bars_[p]->OnRelease = [this](forms::TControl*) { LetGo(); };
  }
  namesLabel_ = panel_.Add<forms::TStaticText>("StaticTextNames");
  namesLabel_->SetText("Names");
  namesLabel_->SetFont(DesignFont(FontRole::Label));
  names_ = panel_.Add<forms::TEdit>("EditNames");
  names_->SetFont(DesignFont(FontRole::Panel));
  names_->OnChange = [this](forms::TControl*) { NamesTyped(); };
  Place(0);
  Follow();
  SetShown(false);
}

// The sliders and the names' edit take up the extra width, while the right-hand edits move over by
// it. With 50 extra, a slider is 316 wide and its right edit starts at 402.
void TParameterSliders::Place(int extra) {
  for (int p = 0; p < kParameterCount; ++p) {
    const int top = kTop + p * kStride;
    labels_[p]->SetBounds(kLabelLeft, top + 1, kFromLeft - kLabelLeft, 20);
    from_[p]->SetBounds(kFromLeft, top, kEditWidth, 21);
    bars_[p]->SetBounds(kSliderLeft, top, kSliderWidth + extra, 21);
    to_[p]->SetBounds(kToLeft + extra, top, kEditWidth, 21);
  }
  const int top = kTop + kParameterCount * kStride;
  namesLabel_->SetBounds(kLabelLeft, top + 1, kNamesLeft - kLabelLeft, 20);
  names_->SetBounds(kNamesLeft, top, kNamesWidth + extra, 21);
}

void TParameterSliders::SetShown(bool shown) {
  // Compared before shown_ is overwritten, as the height below depends on whether the state
  // changed.
  const bool changed = shown != shown_;
  shown_ = shown;
  for (int p = 0; p < kParameterCount; ++p)
    for (forms::TControl* control :
         {static_cast<forms::TControl*>(labels_[p]), static_cast<forms::TControl*>(from_[p]),
          static_cast<forms::TControl*>(bars_[p]), static_cast<forms::TControl*>(to_[p])})
      control->SetVisible(shown);
  namesLabel_->SetVisible(shown);
  names_->SetVisible(shown);
  const int height = kPanelClientHeight + (shown ? kHeight : 0);
  panel_.SetMinClientSize(kPanelClientWidth, height);
  // Switching the strip sets the exact height. A repeated call with the same state only raises a
  // window that is too low, so one the user has enlarged keeps its height.
  if (changed || panel_.ClientHeight() < height) panel_.SetClientHeight(height);
}

void TParameterSliders::Follow() {
  const TParameters& parameters = panel_.options_.parameters;
  for (int p = 0; p < kParameterCount; ++p) {
    // Typing into them changes the parameters: copies first.
    const std::string from = parameters.from[p], to = parameters.to[p];
    // Setting the first edit can run RangeTyped, which stores both edits' texts, the second still
    // old. The copy in `to` then restores the right one on the next line.
    if (from_[p]->Text() != from) from_[p]->SetText(from);
    if (to_[p]->Text() != to) to_[p]->SetText(to);
    FollowSlider(p);
  }
  // The text is copied because NamesTyped assigns to the very string being passed.
  if (names_->Text() != parameters.names) names_->SetText(std::string(parameters.names));
}

// Passing the range's start as the value tests the two ends alone, so the slider stays enabled
// even when the parameter's own text is no number. In that case it also keeps its last position.
void TParameterSliders::FollowSlider(int p) {
  const TParameters& parameters = panel_.options_.parameters;
  const std::optional<int> at = SliderPosition(parameters.from[p], parameters.to[p],
                                               parameters.texts[p]);
  // Two numbers apart make a range.
  bars_[p]->SetEnabled(
      SliderPosition(parameters.from[p], parameters.to[p], parameters.from[p]).has_value());
  if (at) bars_[p]->SetPosition(*at);
}

// Stores both texts as typed, even when they are not numbers; those are marked. The parameter's
// value stays as it is, and only the slider moves to suit the new range.
void TParameterSliders::RangeTyped(int p) {
  TParameters& parameters = panel_.options_.parameters;
  parameters.from[p] = from_[p]->Text();
  parameters.to[p] = to_[p]->Text();
  for (forms::TEdit* edit : {from_[p], to_[p]}) edit->SetMarked(!IsNumber(edit->Text()));
  FollowSlider(p);
  panel_.ShowTitle();
}

// The text is stored before it is read, so refused declarations stay in the parameters and are
// marked, with the reason in the hint.
void TParameterSliders::NamesTyped() {
  panel_.options_.parameters.names = names_->Text();
  const auto declared = notation::ReadDeclarations(names_->Text());
  const auto* refusal = std::get_if<notation::TRefusal>(&declared);
  names_->SetMarked(refusal != nullptr);
  // The refusal counts from 0 and the hint from 1, so position 0 reads "at character 1".
  names_->SetHint(refusal ? "at character " + std::to_string(refusal->position + 1) + ": " +
                                refusal->message
                          : "names for the formulas in common notation: a = 1 in 0\xE2\x80\xA6" "2");
  panel_.MarkFormulas();
  panel_.ShowTitle();
}

void TParameterSliders::Moved(int p) {
  const TParameters& parameters = panel_.options_.parameters;
  const std::optional<std::string> value =
      SliderValue(parameters.from[p], parameters.to[p], bars_[p]->Position());
  // Positions that give the text already there change nothing. This also ends the circle in which
  // the new text makes Follow set the slider again.
  if (!value || *value == parameters.texts[p]) return;
  // Held once, at the first move that changes the value; LetGo later takes this as the sign that a
  // slide took place.
  if (!live_.Held()) live_.Hold();
  // The value goes in through the parameter's edit, whose OnChange stores it, marks the formulas
  // and refreshes the title, just as for typed text.
  panel_.ParameterEdit(p)->SetText(*value);
  live_.Changed();
}

void TParameterSliders::LetGo() {
  // Read before live_ is let go. A press and release that changed no value was never held by
  // Moved, so it records no step.
  const bool slid = live_.Held();
  live_.LetGo();
  if (slid) panel_.RecordStep();  // the whole slide, one step
}

}  // namespace panel
