// SPDX-License-Identifier: GPL-3.0-or-later
// The view window's form, its picture and the hidden picture's control.

#include "panel/Draw3D.h"

namespace panel {

TDraw3D* Draw3D = nullptr;

namespace {
const forms::TFont kFormFont{"DejaVu Sans", 10};
const forms::TFont kBeginFont{"DejaVu Sans", 12};
}  // namespace

// The window as designed; the panel's creation handler then gives it its
// caption, its 500 x 500 client area and its place beside the panel, and
// prepares both pictures at that size.
TDraw3D::TDraw3D(forms::TApplication& application) : forms::TForm(application, "Draw3D") {
  SetCaption("3-D View Window ");
  SetBounds(311, 91, 508, 527);
  SetFont(kFormFont);

  Panel = Add<forms::TPanel>("Panel");
  Panel->SetBounds(0, 0, 500, 500);
  Panel->SetAlign(forms::TAlign::Client);

  Image = Add<forms::TImage>("Image", Panel);
  Image->SetBounds(1, 1, 498, 498);
  Image->SetAlign(forms::TAlign::Client);

  MemoryImage = Add<forms::TImage>("MemoryImage", Panel);
  MemoryImage->SetBounds(1, 1, 498, 498);
  MemoryImage->SetAlign(forms::TAlign::Client);
  MemoryImage->SetVisible(false);

  BeginLine = Add<forms::TStaticText>("BeginLine", Panel);
  BeginLine->SetBounds(12, 12, 476, 24);
  BeginLine->SetFont(kBeginFont);
  BeginLine->SetText("Press Start on the control panel, or pick a surface from Gallery");
}

TDraw3D::~TDraw3D() {
  if (Draw3D == this) Draw3D = nullptr;
}

void TDraw3D::PrepareImage(std::int32_t width, std::int32_t height) {
  Panel->SetAlign(forms::TAlign::None);
  Panel->SetWidth(width);
  Panel->SetHeight(height);
  Image->SetAlign(forms::TAlign::None);
  Image->Picture = image::TBitmap();
  Image->Picture.SetPixelFormat(image::PixelFormat::Bits24);
  Image->Picture.SetWidth(width);
  Image->Picture.SetHeight(height);
  Image->SetWidth(width);
  Image->SetHeight(height);
  Image->SetVisible(true);
}

void TDraw3D::PrepareMemoryImage(std::int32_t width, std::int32_t height) {
  MemoryImage->SetAlign(forms::TAlign::None);
  MemoryImage->SetWidth(width);
  MemoryImage->SetHeight(height);
  MemoryImage->SetVisible(false);
}

void TDraw3D::FitClientArea() {
  // As the pictures are prepared: the image one pixel in from the panel's
  // corner, its last row and column beyond the panel's border.
  Panel->SetBounds(0, 0, ClientWidth(), ClientHeight());
  for (forms::TImage* image : {Image, MemoryImage})
    image->SetBounds(1, 1, ClientWidth(), ClientHeight());
}

void TDraw3D::ShowPicture(image::TBitmap picture) {
  const image::TBitmap& shown = Image->Picture;
  if (shown.Width() != picture.Width() || shown.Height() != picture.Height()) {
    PrepareImage(picture.Width(), picture.Height());
    PrepareMemoryImage(picture.Width(), picture.Height());
    FitClientArea();
  }
  Image->Picture = std::move(picture);
}

}  // namespace panel
