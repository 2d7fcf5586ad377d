// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Fields.h"
#include "render/TypedRange.h"

#include <optional>
#include <vector>

#include "numeric/Checked.h"
#include "render/ValueOrStop.h"

namespace render {

using geometry::TPoint3D;
using numeric::Extended;

namespace {

// The k-th of `count` steps from `from`: from + k * step, the last one the
// typed end itself.
double Value(double from, double to, double step, std::int32_t k, std::int32_t count) {
  if (k == count) return to;
  return numeric::StoreDouble(static_cast<Extended>(from) + static_cast<Extended>(k) * step);
}

// x, y and z at one grid point, up to the first message or fault.
TValueOr<TPoint3D> PointAt(const TRunCodes& codes, formula::TVariables variables) {
  TValueOr<TPoint3D> point;
  double* const coordinates[] = {&point.value.x, &point.value.y, &point.value.z};
  for (std::int8_t f = 0; f < 3 && !point.stop; ++f) {
    try {
      const formula::TEvaluation e = formula::EvaluateFormula(codes[f], variables);
      if (e.message == formula::TMessage::None)
        *coordinates[f] = e.value;
      else
        point.stop = TStop{f, e.message, std::nullopt};
    } catch (const numeric::FloatFaultError& error) {
      point.stop = TStop{f, formula::TMessage::None, error.fault};
    }
  }
  return point;
}

// What stopped a cell, and at which of its corners' parameters.
struct TCellStop {
  TStop stop;
  double R, S;
};

// Fills cell (i, j) from the points around it, corner by corner as the
// sampling does: the depth key after corner 0, the intensity after corner
// 3. What stops it is told in `stop`.
bool FillCell(const TViewState& state, const TTypedPoints& points, std::int32_t i,
              std::int32_t j, TFacet& f, std::optional<TCellStop>& stop) {
  // Corners at (r, s), (r, s + DS), (r + DR, s + DS), (r + DR, s).
  const std::int32_t at[4][2] = {{i - 1, j - 1}, {i - 1, j}, {i, j}, {i, j - 1}};
  f.Missing = true;
  for (int k = 0; k < 4; ++k) {
    const TValueOr<TPoint3D>& point = points.At(at[k][0], at[k][1]);
    const auto here = [&](TStop s) { return TCellStop{s, points.R(at[k][0]), points.S(at[k][1])}; };
    if (point.stop) {
      stop = here(*point.stop);
      return false;
    }
    f.Corner[k] = point.value;
    try {
      if (k == 0) f.Depth = DepthKey(state.Eye, f.Corner[0]);
      if (k == 3) f.Shade[0] = Intensity(state, f);
    } catch (const numeric::FloatFaultError& error) {
      stop = here(TStop{-1, formula::TMessage::None, error.fault});
      return false;
    }
  }
  f.Missing = false;
  return true;
}

}  // namespace

TTypedPoints::TTypedPoints(const TRunCodes& codes, const TViewState& state, std::int32_t rows,
                           std::int32_t columns, const std::atomic<bool>* stop)
    : columns_(columns + 1) {
  for (std::int32_t i = 0; i <= rows; ++i)
    r_.push_back(Value(state.R1, state.R2, state.DR, i, rows));
  for (std::int32_t j = 0; j <= columns; ++j)
    s_.push_back(Value(state.S1, state.S2, state.DS, j, columns));
  formula::TVariables variables = state.Variables();
  for (std::int32_t i = 0; i <= rows && !StopAsked(stop); ++i)
    for (std::int32_t j = 0; j <= columns; ++j) {
      variables.R = r_[i];
      variables.S = s_[j];
      points_.push_back(PointAt(codes, variables));
    }
}

TGridCheck TypedRangeProblem(const TViewState& state, std::int32_t SegmR, std::int32_t SegmS) {
  using namespace scene::field;
  using M = TGridMessage;
  if (state.R1 == state.R2) return {.problem = M::ZeroRange, .about = EditR2};
  if (state.S1 == state.S2) return {.problem = M::ZeroRange, .about = EditS2};
  if (SegmR < 0) return {.problem = M::NegativeCount, .about = EditSegmR};
  if (SegmS < 0) return {.problem = M::NegativeCount, .about = EditSegmS};
  if (SegmR > kMostTypedRows) return {.problem = M::TooManySegments, .about = EditSegmR};
  if (SegmS > kMostTypedColumns)
    return {.problem = M::TooManySegments, .about = EditSegmS};
  return {};
}

bool SampleTypedRange(const TTypedPoints& points, TViewState& state, std::int32_t SegmR,
                      std::int32_t SegmS, TFacetGrid& facets, TRunOutcome& run, bool holes) {
  // The cells in the list's order; the first stop ends the sampling, or
  // with holes leaves its cell out.
  std::optional<TCellStop> first;
  std::int32_t left = 0;
  for (std::int32_t i = 1; i <= SegmR; ++i)
    for (std::int32_t j = 1; j <= SegmS; ++j) {
      std::optional<TCellStop> cell;
      if (FillCell(state, points, i, j, facets[i][j], cell)) continue;
      if (!first) first = cell;
      ++left;
      if (!holes) i = SegmR + 1, j = SegmS + 1;  // the run ends here
    }
  // The neighbours beyond the last row and column lend the intensities of
  // the cells inside.
  for (std::int32_t i = 1; i <= SegmR + 1; ++i) {
    TFacet& beyond = facets[i][SegmS + 1];
    const TFacet& inside = facets[std::min(i, SegmR)][SegmS];
    beyond.Corner[0] = points.At(i - 1, SegmS).value;
    beyond.Shade[0] = inside.Shade[0];
    beyond.Missing = inside.Missing;
  }
  for (std::int32_t j = 1; j <= SegmS; ++j) {
    TFacet& beyond = facets[SegmR + 1][j];
    beyond.Corner[0] = points.At(SegmR, j - 1).value;
    beyond.Shade[0] = facets[SegmR][j].Shade[0];
    beyond.Missing = facets[SegmR][j].Missing;
  }
  run.I = SegmR + 2;
  run.J = SegmS + 2;
  state.R = state.R2;
  state.S = state.S2;
  if (!first) return true;
  const bool allLeft = left == SegmR * SegmS;
  if (holes && !allLeft) {
    run.holes = run.missingCells = left;
    run.firstHole = TRunOutcome::THole{first->stop.message, first->stop.fault, first->stop.step,
                                       first->R, first->S};
    return true;
  }
  // Nothing is painted: the run ends at the first message or fault.
  state.R = first->R;
  state.S = first->S;
  run.formula = first->stop.step;
  run.point = TRunOutcome::TPoint{first->R, first->S};
  if (first->stop.fault) run.EndAtFault(*first->stop.fault);
  else run.message = first->stop.message;
  return false;
}

}  // namespace render
