// The view window's form, its two pictures and the clearing of the visible
// one.

#include "Graph3d_2005/Draw3D.h"

namespace graph3d {

// Starts out null and is not set by the constructor; the destructor resets it only while it still
// points to the form being destroyed.
TDraw3D* Draw3D = nullptr;

namespace {
const ui::TFont kFormFont{"DejaVu Sans", 10};
}

TDraw3D::TDraw3D(ui::TApplication& application) : ui::TForm(application, "Draw3D") {
  SetCaption("3-D View Window ");
  SetBounds(311, 91, 508, 527);
  SetFont(kFormFont);

  Panel = Add<ui::TPanel>("Panel");
  Panel->SetBounds(0, 0, 500, 500);
  Panel->SetAlign(ui::TAlign::Client);

  Image = Add<ui::TImage>("Image", Panel);
  Image->SetBounds(1, 1, 498, 498);
  Image->SetAlign(ui::TAlign::Client);

  // Shares the panel and bounds of Image but stays hidden, since ShadeTriangle uses its picture as
  // a stencil for outline marks.
  MemoryImage = Add<ui::TImage>("MemoryImage", Panel);
  MemoryImage->SetBounds(1, 1, 498, 498);
  MemoryImage->SetAlign(ui::TAlign::Client);
  MemoryImage->SetVisible(false);
}

TDraw3D::~TDraw3D() {
  if (Draw3D == this) Draw3D = nullptr;
}

// Assigning a new bitmap drops the old picture; the control and its bitmap then get equal sizes,
// which ClearImage relies on.
void TDraw3D::PrepareImage(std::int32_t width, std::int32_t height) {
  Panel->SetAlign(ui::TAlign::None);
  Panel->SetWidth(width);
  Panel->SetHeight(height);
  Image->SetAlign(ui::TAlign::None);
  Image->Picture = ui::TBitmap();
  Image->Picture.SetPixelFormat(ui::PixelFormat::Bits24);
  Image->Picture.SetWidth(width);
  Image->Picture.SetHeight(height);
  Image->SetWidth(width);
  Image->SetHeight(height);
  Image->SetVisible(true);
}

// Use the same size as for PrepareImage: ShadeTriangle checks its corners against this picture,
// then colours the visible one.
void TDraw3D::PrepareMemoryImage(std::int32_t width, std::int32_t height) {
  MemoryImage->SetAlign(ui::TAlign::None);
  MemoryImage->Picture.SetPixelFormat(ui::PixelFormat::Bits24);
  MemoryImage->Picture.SetWidth(width);
  MemoryImage->Picture.SetHeight(height);
  MemoryImage->SetWidth(width);
  MemoryImage->SetHeight(height);
  MemoryImage->SetVisible(false);
}

void TDraw3D::ClearImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  for (int y = 0; y < Image->Height(); ++y) {
    std::uint8_t* row = Image->Picture.ScanLine(y);
    for (int x = 0; x < Image->Width(); ++x) {
      // Bytes run blue, green, red in the 24-bit format, so column 2 occupies bytes 6 to 8 of its
      // row.
      row[3 * x] = blue;
      row[3 * x + 1] = green;
      row[3 * x + 2] = red;
    }
  }
}

}  // namespace graph3d
