// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view window: the form whose client area is a 24-bit picture, 500 x
// 500 at first and then as large as the window. It keeps the picture it
// shows; the runs that paint it, and the view state they set up, are the
// panel's.

#include <cstdint>

#include "forms/Application.h"

namespace panel {

class TDraw3D : public forms::TForm {
 public:
  explicit TDraw3D(forms::TApplication& application);
  ~TDraw3D() override;

  // Components, in declaration order.
  forms::TPanel* Panel;
  forms::TImage* Image;        // the visible picture
  // The hidden picture, where an outline could be marked. The triangle fill
  // keeps its outline as row extents instead, so nothing draws on it and it
  // holds no pixels: the control is placed and sized, never shown.
  forms::TImage* MemoryImage;
  // Over the empty view until the first Start: how to begin.
  forms::TStaticText* BeginLine;

  image::TBitmap& Picture() { return Image->Picture; }

  // Gives the visible picture a new size, 24 bits a pixel, and the hidden
  // one's control the same size.
  void PrepareImage(std::int32_t width, std::int32_t height);
  void PrepareMemoryImage(std::int32_t width, std::int32_t height);
  // The panel and both image controls fill the client area, so that a
  // picture of another size shows scaled over all of it.
  void FitClientArea();
  // Shows `picture`; both pictures are prepared at its size first when that
  // changed.
  void ShowPicture(image::TBitmap picture);
};

// The one view window of the program, set while it exists.
extern TDraw3D* Draw3D;

}  // namespace panel
