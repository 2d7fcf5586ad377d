#pragma once
// The view window: a form whose client area is a 500 x 500, 24-bit picture,
// and the home of the view state. The formula engine, the view geometry and
// the raster drawing are operations of this class; each group lives in a
// file of its own in this folder.

#include <cstdint>
#include <string>

#include "Graph3d_2005/PixelPoint.h"
#include "Graph3d_2005/Point3D.h"
#include "Graph3d_2005/PostfixCode.h"
#include "platform/Application.h"

namespace graph3d {

class TDraw3D : public ui::TForm {
 public:
  explicit TDraw3D(ui::TApplication& application);
  ~TDraw3D() override;

  // Components, in declaration order.
  ui::TPanel* Panel;
  ui::TImage* Image;        // the visible picture
  ui::TImage* MemoryImage;  // the hidden marker picture

  // The view state, in declaration order; all zero at creation.
  std::uint8_t ProjMode = 0;
  double AlfaLight = 0;
  double BetaLight = 0;
  TPoint3D Light;
  double Dist = 0;
  TPoint3D Eye;
  TPoint3D Normal;
  double ScaleX = 0;
  double ScaleY = 0;
  double OffsetX = 0;
  double OffsetY = 0;
  // Rows x, y, z; columns u, v: stored (x,u), (x,v), (y,u), (y,v), (z,u), (z,v).
  double ProjMatrix[3][2] = {};
  double X1 = 0;
  double X2 = 0;
  double Y1 = 0;
  double Y2 = 0;
  double VarX = 0;
  double VarY = 0;
  double VarZ = 0;
  double VarK = 0;
  double VarT = 0;
  double R = 0;
  double R1 = 0;
  double R2 = 0;
  double DR = 0;
  double S = 0;
  double S1 = 0;
  double S2 = 0;
  double DS = 0;
  double VarN = 0;

  // Pictures (ViewWindow.cpp).
  void PrepareImage(std::int32_t width, std::int32_t height);
  void PrepareMemoryImage(std::int32_t width, std::int32_t height);
  void ClearImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

  // Formula engine (PostfixCompiler.cpp, PostfixEvaluator.cpp).
  void CompileExpression(const std::string& text, std::string& message, TPostfixCode& code);
  double EvaluateCode(const TPostfixCode& code, std::string& message);

  // Vector operations, view and light (VectorOps.cpp, ViewSetup.cpp).
  void VecSub(TPoint3D A, TPoint3D B, TPoint3D& V);
  double Dot(TPoint3D A, TPoint3D B);
  void Cross(TPoint3D A, TPoint3D B, TPoint3D& V);
  double VecLength(TPoint3D A);
  double CosAngle(TPoint3D A, TPoint3D B);
  // CosAngle without its lower bound on the lengths: Dot / |A| / |B|.
  double UnboundedCosine(TPoint3D A, TPoint3D B);
  void SetView(TPoint3D& EyePoint, double Alfa, double Beta, double Distance);
  void SetLight(TPoint3D& LightVector, double AlfaLightDeg, double BetaLightDeg);

  // Projection to the screen (Projection.cpp).
  void SetWindow(double WX1, double WX2, double WY1, double WY2);
  std::int32_t ScreenX(double u);
  std::int32_t ScreenY(double v);
  void ProjectPoint(TPoint3D P, double& u, double& v);
  void CentralProject(TPoint3D P, TPoint3D& Q);

  // Pixel and line primitives (LinePrimitives.cpp).
  void GetPixelColor(TPixelPoint P, std::uint8_t& Red, std::uint8_t& Green, std::uint8_t& Blue);
  void MarkLine(TPixelPoint P1, TPixelPoint P2, std::uint8_t Red, std::uint8_t Green,
                std::uint8_t Blue);
  void ShadeLine(TPixelPoint P1, TPixelPoint P2, std::uint8_t R1c, std::uint8_t G1c,
                 std::uint8_t B1c, std::uint8_t R2c, std::uint8_t G2c, std::uint8_t B2c);

  // Shaded triangle (ShadedTriangle.cpp).
  void ShadeTriangle(TPixelPoint P1, TPixelPoint P2, TPixelPoint P3, std::uint8_t R1c,
                     std::uint8_t G1c, std::uint8_t B1c, std::uint8_t R2c, std::uint8_t G2c,
                     std::uint8_t B2c, std::uint8_t R3c, std::uint8_t G3c, std::uint8_t B3c);
  void DrawTriangle(TPoint3D P1, TPoint3D P2, TPoint3D P3, std::uint8_t R1c, std::uint8_t G1c,
                    std::uint8_t B1c, std::uint8_t R2c, std::uint8_t G2c, std::uint8_t B2c,
                    std::uint8_t R3c, std::uint8_t G3c, std::uint8_t B3c);
};

// The one view window of the program, set while it exists.
extern TDraw3D* Draw3D;

}  // namespace graph3d
