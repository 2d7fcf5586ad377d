#pragma once
// How a Start run draws, beyond what the panel's edits say. Off by default:
// a run without them paints as the Start command always has.

namespace panel {

struct TDrawOptions {
  // A painted cell that cannot be computed (a message or fault at one of
  // its corners, or in its depth key or intensity) is left out instead of
  // ending the run.
  bool holes = false;
};

}  // namespace panel
