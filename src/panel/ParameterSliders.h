// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A slider for each of K, N and T, in a strip under the row of parameters
// that View > Parameter sliders shows and hides (hidden at first, so the
// panel keeps its design's size). Each slider moves its parameter over the
// range typed beside it, from and to, in a thousand steps, and the picture
// follows as it moves (see LiveRuns); a whole slide is one step of the
// undo history. The ranges are the draw options' parameters', kept in
// scenes. Under the sliders, the names declared for common notation
// (a = 1 in 0…2), marked with why while they cannot be read.

#include <array>
#include <optional>
#include <string>

#include "forms/Controls.h"
#include "panel/LiveRuns.h"
#include "scene/Parameters.h"

namespace panel {

class TControl_Panel;

// The view window's check item that shows and hides the sliders.
inline constexpr const char* kParameterSliders = "Parameter sliders";

// A parameter's text at `position` of a slider over from .. to: as many
// decimals as a step needs, no more. Nothing when from or to is no number.
std::optional<std::string> SliderValue(const std::string& from, const std::string& to,
                                       int position);
// The slider's position nearest to a parameter's value, within its ends;
// nothing when a text is no number or the range is empty.
std::optional<int> SliderPosition(const std::string& from, const std::string& to,
                                  const std::string& value);

class TParameterSliders {
 public:
  // The strip's height, added under the panel's design when shown.
  static constexpr int kHeight = 108;

  explicit TParameterSliders(TControl_Panel& panel) : panel_(panel), live_(panel) {}

  // Adds the strip's controls to the panel, hidden.
  void Create();
  // Places them, the sliders `extra` pixels wider than the design's.
  void Place(int extra);
  bool Shown() const { return shown_; }
  void SetShown(bool shown);
  // The range edits and the sliders follow the panel's parameters.
  void Follow();
  // The user is moving a slider: the picture keeps up with it.
  bool Sliding() const { return live_.Held(); }

  forms::TEdit* FromEdit(int p) const { return from_[p]; }
  forms::TEdit* ToEdit(int p) const { return to_[p]; }
  forms::TTrackBar* Slider(int p) const { return bars_[p]; }
  forms::TEdit* NamesEdit() const { return names_; }

 private:
  void Moved(int p);
  void LetGo();
  // A range's edit was typed in.
  void RangeTyped(int p);
  void FollowSlider(int p);
  void NamesTyped();

  TControl_Panel& panel_;
  TLiveRuns live_;
  bool shown_ = false;
  std::array<forms::TStaticText*, scene::kParameterCount> labels_{};
  std::array<forms::TEdit*, scene::kParameterCount> from_{}, to_{};
  std::array<forms::TTrackBar*, scene::kParameterCount> bars_{};
  forms::TStaticText* namesLabel_ = nullptr;
  forms::TEdit* names_ = nullptr;
};

}  // namespace panel
