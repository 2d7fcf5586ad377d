// The view window's form, its two pictures, the clearing of the visible
// one, and the operations that need more than one line to forward.

#include "panel/Draw3D.h"

namespace graph3d {

TDraw3D* Draw3D = nullptr;

namespace {
const ui::TFont kFormFont{"DejaVu Sans", 10};
}

// The window as designed; the panel's creation handler then gives it its
// caption, its 500 x 500 client area and its place beside the panel, and
// prepares both pictures at that size.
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

  MemoryImage = Add<ui::TImage>("MemoryImage", Panel);
  MemoryImage->SetBounds(1, 1, 498, 498);
  MemoryImage->SetAlign(ui::TAlign::Client);
  MemoryImage->SetVisible(false);
}

TDraw3D::~TDraw3D() {
  if (Draw3D == this) Draw3D = nullptr;
}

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
  ClearPicture(Picture(), {red, green, blue});
}

std::string TDraw3D::EncodeExpression(const std::string& formula) {
  return EncodeFormula(formula).value_or(std::string(MessageText(TMessage::BadExpression)));
}

void TDraw3D::CompileExpression(const std::string& text, std::string& message,
                                TPostfixCode& code) {
  message = MessageText(CompileFormula(text, code));
}

double TDraw3D::EvaluateCode(const TPostfixCode& code, std::string& message) {
  if (message == MessageText(TMessage::BadExpression) || message == MessageText(TMessage::BadNumber))
    return 0;
  const TEvaluation result = EvaluateFormula(code, Variables());
  message = MessageText(result.message);
  return result.value;
}

void TDraw3D::SetView(TPoint3D& EyePoint, double Alfa, double Beta, double Distance) {
  graph3d::SetView(*this, Alfa, Beta, Distance);
  EyePoint = Eye;
}

void TDraw3D::ProjectPoint(TPoint3D P, double& u, double& v) {
  const TPlanePoint p = graph3d::ProjectPoint(*this, P);
  u = p.u;
  v = p.v;
}

void TDraw3D::GetPixelColor(TPixelPoint P, std::uint8_t& Red, std::uint8_t& Green,
                            std::uint8_t& Blue) {
  const TRgb colour = graph3d::GetPixelColor(Picture(), P);
  Red = colour.red;
  Green = colour.green;
  Blue = colour.blue;
}

}  // namespace graph3d
