// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture a run painted as shapes rather than pixels: the triangles of
// the painting list from the farthest entry to the nearest, each followed
// by its entry's grid lines (or with exact hiding, pieces of them in an
// order that hides exactly), with the corners' pixels and colours the
// painting used.

#include <string>
#include <vector>

#include "raster/Colour.h"
#include "render/FrameDrawing.h"
#include "render/Renderer.h"

namespace vectorfile {

struct TCorner {
  double x = 0, y = 0;  // in the picture's pixels, 0 to width and height
  raster::TRgb colour;
};

struct TShape {
  enum class Kind { Triangle, Line };
  Kind kind = Kind::Triangle;
  TCorner corner[3];  // a line's ends are the first two
  bool Flat() const;  // every corner has one colour
  // What the shape covers: the triangle or line widened by half a pixel on
  // every side, as the painting takes in every pixel its outline passes
  // through; each corner with the colour the shape's colours, carried on
  // across it, give there. Three to six corners, in order round it.
  int sides = 0;
  TCorner outline[6];
};

struct TVectorPicture {
  int width = 0, height = 0;
  std::vector<TShape> shapes;  // in painting order
  render::TFrameDrawing frame;  // drawn over them
};

// The background every picture is cleared to.
inline constexpr raster::TRgb kBackground{255, 255, 230};

// The shapes of the renderer's last run, which painted `run` with `view`
// on a picture of `shape` (its corners scaled to the picture's own size
// when anti-aliased), grid lines when `grid`. What the painting leaves
// out is left out too: entries with a corner behind the eye, triangles
// with a corner off the picture. With `exactHiding` the shapes are put in
// an order that hides exactly, split where they must be (ExactOrder.h).
TVectorPicture VectorPictureOf(const render::TRenderer& renderer, const render::TRunOutcome& run,
                               const geometry::TView& view, render::TPictureShape shape,
                               bool grid, bool exactHiding = false);

}  // namespace vectorfile
