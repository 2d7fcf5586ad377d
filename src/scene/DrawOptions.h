#pragma once
// How a Start run draws, beyond what the panel's edits say. Off by default:
// a run without them paints as the Start command always has.

#include "scene/Parameters.h"

namespace panel {

// The words for the two ways of hiding, in scene files and on the command
// line.
inline constexpr const char* kPainterHiding = "painter";
inline constexpr const char* kExactHiding = "exact";

struct TDrawOptions {
  // A painted cell that cannot be computed (a message or fault at one of
  // its corners, or in its depth key or intensity) is left out instead of
  // ending the run.
  bool holes = false;
  // The edges of every painted facet are drawn, right after its triangles,
  // in its corners' colours halved.
  bool grid = false;
  // Each pixel shows the surface nearest the eye there, instead of the
  // facet painted last: right where the surface passes through itself or a
  // long facet lies partly behind another.
  bool exactHiding = false;
  // The values of K, N and T; 0 each unless set.
  TParameters parameters{};

  bool operator==(const TDrawOptions&) const = default;
};

}  // namespace panel
