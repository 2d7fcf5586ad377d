// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a Start run, free of any window, reports: how it ended and its
// figures, and the moments a presentation shows. The panel shows a box
// from the outcome; the command line prints it.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "render/Facets.h"
#include "render/ViewState.h"
#include "scene/FieldId.h"
#include "numeric/FloatFault.h"
#include "image/Bitmap.h"
#include "raster/DepthTest.h"

namespace render {

// What a presentation does at the run's fixed moments: show the view window
// before the picture is cleared, and show the picture as it stands after
// every hundredth entry painted and after the last (`last` then).
class TRunPresentation {
 public:
  virtual ~TRunPresentation() = default;
  virtual void Show() {}
  virtual void Repaint(const image::TBitmap& /*picture*/, bool /*last*/) {}
  // Whether a repaint looks at the picture. When none does, the repaints
  // come in the same order once the whole list is painted, which spares
  // the painting threads a meeting after every chunk.
  virtual bool ShowsProgress() const { return false; }
};

// The run's own messages, beside the formulas': a grid that would not fit
// or never end.
enum class TGridMessage : std::uint8_t {
  None,
  TooManySegments,  // the grid would outgrow the facet arrays
  ZeroRange,        // equal range ends with a non-zero count: no end
  NegativeCount,    // a negative count over an ascending range: no end
};

// The message as the user reads it, UTF-8; empty for None.
std::string_view GridMessageText(TGridMessage message);

// Where the run met its message or fault.
enum class TRunStage { Reading, SettingUp, Compiling, Sizing, Sampling, Painting, Done };

struct TRunOutcome {
  enum class End { Painted, Message, Fault };
  End end = End::Painted;
  // When end is Message: a formula's (or BadNumber for a number edit), or
  // the grid's.
  formula::TMessage message = formula::TMessage::None;
  TGridMessage gridMessage = TGridMessage::None;
  numeric::FloatFault fault{};                          // when end is Fault
  TRunStage stage = TRunStage::Reading;
  int formula = -1;  // 0, 1, 2 for x, y, z while compiling or sampling, else -1
  // A number edit whose text is not a number: ReadControls refused it with
  // BadNumber, before anything was written or drawn.
  struct TNotANumber {
    scene::field::Field field;
    std::string text;
  };
  std::optional<TNotANumber> notANumber;
  // The same for a parameter's text (K, N or T by its index in
  // kParameterDesigns).
  struct TParameterNotANumber {
    int parameter;
    std::string text;
  };
  std::optional<TParameterNotANumber> parameterNotANumber;
  // The edit a fault while the panel was read or the view set up arose
  // from: the range that overflowed, the count of 0 a step divides by.
  std::optional<scene::field::Field> faultField;
  // The range or count edit a grid's message is about, as the check that
  // refused the grid found it.
  std::optional<scene::field::Field> gridField;
  // A formula that did not compile: the text compiled (as typed, or its
  // translation in common notation) and the byte of it compiling stopped
  // at (its length for a failure at the end).
  std::string compiledText;
  std::optional<std::size_t> compileStop;
  // The point of the grid whose value stopped the sampling.
  struct TPoint {
    double R = 0, S = 0;
  };
  std::optional<TPoint> point;

  // Read from the panel.
  std::int32_t SegmR = 0, SegmS = 0;
  double Alfa = 0, Beta = 0;
  // Rows and columns sampled (set when the sampling ends, whole or at a
  // message) and entries of the painting list.
  std::int32_t I = 0, J = 0, N = 0;
  // Cells sampled that could not be computed; painted ones only with holes.
  std::int32_t missingCells = 0;
  // With holes: the painted cells left out, and the first of them in the
  // sampling's order, with what stopped it and where.
  struct THole {
    formula::TMessage message = formula::TMessage::None;  // when not a fault
    std::optional<numeric::FloatFault> fault;
    int formula = -1;  // 0, 1, 2 for x, y, z; -1 for the depth key or intensity
    double R = 0, S = 0;
  };
  std::int32_t holes = 0;
  std::optional<THole> firstHole;
  // Entries of the painting list left unpainted for a corner behind the
  // eye; they still count in N.
  std::int32_t behindEye = 0;

  // Ends the run at a fault: the one place a fault becomes the outcome,
  // whether the step raised it or kept it as the value of its piece.
  void EndAtFault(numeric::FloatFault f) {
    end = End::Fault;
    fault = f;
  }

  // The message or the fault report's text; empty when painted.
  std::string Text() const;
  // The edit the end concerns, for the panel to focus: the number edit
  // that holds no number, the formula that failed, the range or count a
  // grid's message is about, or the edit a fault while reading the panel or
  // setting up the view arose from. Nothing when painted or when the end
  // concerns no single edit.
  std::optional<scene::field::Field> Concerns() const;
};

// What a Start run gives back: how it ended with its figures, the view
// state it set up (window, view, light, ranges and steps, the variables),
// and its picture as far as it was painted.
struct TRunResult {
  TRunOutcome outcome;
  TViewState view;
  image::TBitmap picture;
};

// Whether whoever started a run has asked it to stop. A run looks at its
// flag between its steps, between points of the sampling and between
// chunks of the painting, and returns at once when it is set: its outcome,
// state and picture are then of no use and are dropped by the caller.
inline bool StopAsked(const std::atomic<bool>* stop) {
  return stop && stop->load(std::memory_order_relaxed);
}

// The sampled grid, the painting list's order and the picture a run works
// on.
struct TRunBuffers {
  TFacetGrid& facets;
  TDrawOrder& order;
  image::TBitmap& picture;
  // The picture's depths, for runs with exact hiding: sized by such a run,
  // released by any other.
  raster::TDepthBuffer* depth = nullptr;
};

}  // namespace render
