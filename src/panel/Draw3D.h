#pragma once
// The view window: a form whose client area is a 500 x 500, 24-bit picture,
// and the home of the view state. The formula engine, the view geometry and
// the raster drawing live in their own folders as free functions of values;
// the window's operations of the same names forward to them with the
// window's own state and pictures.

#include <cstdint>
#include <string>

#include "render/ViewState.h"
#include "formula/Formula.h"
#include "geometry/Vector.h"
#include "raster/Raster.h"
#include "forms/Application.h"

namespace graph3d {

class TDraw3D : public ui::TForm, public TViewState {
 public:
  explicit TDraw3D(ui::TApplication& application);
  ~TDraw3D() override;

  // Components, in declaration order.
  ui::TPanel* Panel;
  ui::TImage* Image;        // the visible picture
  // The hidden marker picture: MarkLine draws on it. The triangle fill
  // keeps its outline as row extents instead of marks, so it stays white.
  ui::TImage* MemoryImage;

  ui::TBitmap& Picture() { return Image->Picture; }

  // Pictures.
  void PrepareImage(std::int32_t width, std::int32_t height);
  void PrepareMemoryImage(std::int32_t width, std::int32_t height);
  void ClearImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

  // Formula engine. The messages are their texts; an empty one is success.
  std::string EncodeExpression(const std::string& formula);  // or "Chybny vyraz"
  void CompileExpression(const std::string& text, std::string& message, TPostfixCode& code);
  // Evaluates for the window's variables. Returns 0 at once when `message`
  // already holds one of the compiler's messages.
  double EvaluateCode(const TPostfixCode& code, std::string& message);

  // Vector operations, view and light.
  void VecSub(TPoint3D A, TPoint3D B, TPoint3D& V) { V = graph3d::VecSub(A, B); }
  double Dot(TPoint3D A, TPoint3D B) { return graph3d::Dot(A, B); }
  void Cross(TPoint3D A, TPoint3D B, TPoint3D& V) { V = graph3d::Cross(A, B); }
  double VecLength(TPoint3D A) { return graph3d::VecLength(A); }
  double CosAngle(TPoint3D A, TPoint3D B) { return graph3d::CosAngle(A, B); }
  // EyePoint is the window's Eye, which the view is set up around.
  void SetView(TPoint3D& EyePoint, double Alfa, double Beta, double Distance);
  void SetLight(TPoint3D& LightVector, double AlfaLightDeg, double BetaLightDeg) {
    LightVector = graph3d::SetLight(AlfaLightDeg, BetaLightDeg);
  }

  // Projection to the screen, onto the visible picture.
  void SetWindow(double WX1, double WX2, double WY1, double WY2) {
    graph3d::SetWindow(*this, WX1, WX2, WY1, WY2, Picture().Width(), Picture().Height());
  }
  std::int32_t ScreenX(double u) { return graph3d::ScreenX(*this, u); }
  std::int32_t ScreenY(double v) { return graph3d::ScreenY(*this, v); }
  void ProjectPoint(TPoint3D P, double& u, double& v);
  void CentralProject(TPoint3D P, TPoint3D& Q) { Q = graph3d::CentralProject(*this, P); }

  // Pixel and line primitives: the visible picture, or the hidden one for
  // MarkLine.
  void GetPixelColor(TPixelPoint P, std::uint8_t& Red, std::uint8_t& Green, std::uint8_t& Blue);
  void MarkLine(TPixelPoint P1, TPixelPoint P2, std::uint8_t Red, std::uint8_t Green,
                std::uint8_t Blue) {
    graph3d::MarkLine(MemoryImage->Picture, P1, P2, {Red, Green, Blue});
  }
  void ShadeLine(TPixelPoint P1, TPixelPoint P2, std::uint8_t R1c, std::uint8_t G1c,
                 std::uint8_t B1c, std::uint8_t R2c, std::uint8_t G2c, std::uint8_t B2c) {
    graph3d::ShadeLine(Picture(), P1, P2, {R1c, G1c, B1c}, {R2c, G2c, B2c});
  }

  // Shaded triangle.
  void ShadeTriangle(TPixelPoint P1, TPixelPoint P2, TPixelPoint P3, std::uint8_t R1c,
                     std::uint8_t G1c, std::uint8_t B1c, std::uint8_t R2c, std::uint8_t G2c,
                     std::uint8_t B2c, std::uint8_t R3c, std::uint8_t G3c, std::uint8_t B3c) {
    graph3d::ShadeTriangle(Picture(), P1, P2, P3, {R1c, G1c, B1c}, {R2c, G2c, B2c},
                           {R3c, G3c, B3c});
  }
  void DrawTriangle(TPoint3D P1, TPoint3D P2, TPoint3D P3, std::uint8_t R1c, std::uint8_t G1c,
                    std::uint8_t B1c, std::uint8_t R2c, std::uint8_t G2c, std::uint8_t B2c,
                    std::uint8_t R3c, std::uint8_t G3c, std::uint8_t B3c) {
    graph3d::DrawTriangle(*this, Picture(), P1, P2, P3, {R1c, G1c, B1c}, {R2c, G2c, B2c},
                          {R3c, G3c, B3c});
  }
};

// The one view window of the program, set while it exists.
extern TDraw3D* Draw3D;

}  // namespace graph3d
