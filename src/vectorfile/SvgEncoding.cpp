// SPDX-License-Identifier: GPL-3.0-or-later
// The vector picture as SVG text. SVG has no shading across a triangle,
// only gradients along a line; a triangle's colour varies in one direction
// whenever its corners' channels are proportional to one quantity, as the
// painting's are (each channel is the corner's intensity times the
// palette's constant, truncated), so a linear gradient from its palest
// corner to its brightest, across the triangle as the colours change,
// gives each point the painting's colour within the channels' truncation.
// Each shape is its outline widened by half a pixel (VectorPicture.h), so
// neighbours overlap and no reader's smoothing of their edges can let the
// background through as a seam; and shapes are drawn with crisp edges, as
// the painting draws them, a pixel on an edge taking the later shape's
// colour rather than a blend.

#include <charconv>
#include <cmath>
#include <cstdio>

#include "vectorfile/VectorFile.h"
#include "vectorfile/VectorFrame.h"

namespace vectorfile {
namespace {

void Number(std::string& out, double value) {
  char text[32];
  // Two decimals are a hundredth of a pixel: finer than any reader shows.
  const auto end = std::to_chars(text, text + sizeof text, std::round(value * 100) / 100,
                                 std::chars_format::general).ptr;
  out.append(text, end);
}

void Point(std::string& out, const char* x, const char* y, double px, double py) {
  out += ' ';
  out += x;
  out += "=\"";
  Number(out, px);
  out += "\" ";
  out += y;
  out += "=\"";
  Number(out, py);
  out += '"';
}

std::string Hex(raster::TRgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return text;
}

// The text as XML character data.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

double Brightness(const TCorner& c) { return double(c.colour.red) + c.colour.green + c.colour.blue; }

// A linear gradient `id` across the triangle: from its palest corner along
// the direction in which the corners' brightness grows, reaching its
// brightest corner's colour where that brightness is reached.
void TriangleGradient(std::string& out, const TShape& t, std::size_t id) {
  const TCorner* c = t.corner;
  int low = 0, high = 0;
  for (int k = 1; k < 3; ++k) {
    if (Brightness(c[k]) < Brightness(c[low])) low = k;
    if (Brightness(c[k]) > Brightness(c[high])) high = k;
  }
  // The brightness as a plane over the triangle: its gradient g solves
  // g . (p1 - p0) = b1 - b0 and g . (p2 - p0) = b2 - b0.
  const double ux = c[1].x - c[0].x, uy = c[1].y - c[0].y;
  const double vx = c[2].x - c[0].x, vy = c[2].y - c[0].y;
  const double du = Brightness(c[1]) - Brightness(c[0]), dv = Brightness(c[2]) - Brightness(c[0]);
  const double det = ux * vy - uy * vx;
  double gx = (du * vy - dv * uy) / det, gy = (dv * ux - du * vx) / det;
  const double g2 = gx * gx + gy * gy;
  double x2 = c[high].x, y2 = c[high].y;
  if (std::isfinite(g2) && g2 > 0) {
    const double reach = (Brightness(c[high]) - Brightness(c[low])) / g2;
    x2 = c[low].x + gx * reach;
    y2 = c[low].y + gy * reach;
  }
  out += "<linearGradient id=\"g" + std::to_string(id) + "\" gradientUnits=\"userSpaceOnUse\"";
  Point(out, "x1", "y1", c[low].x, c[low].y);
  Point(out, "x2", "y2", x2, y2);
  out += "><stop offset=\"0\" stop-color=\"" + Hex(c[low].colour) +
         "\"/><stop offset=\"1\" stop-color=\"" + Hex(c[high].colour) + "\"/></linearGradient>";
}

void LineGradient(std::string& out, const TShape& line, std::size_t id) {
  const TCorner* c = line.corner;
  out += "<linearGradient id=\"g" + std::to_string(id) + "\" gradientUnits=\"userSpaceOnUse\"";
  Point(out, "x1", "y1", c[0].x, c[0].y);
  Point(out, "x2", "y2", c[1].x, c[1].y);
  out += "><stop offset=\"0\" stop-color=\"" + Hex(c[0].colour) +
         "\"/><stop offset=\"1\" stop-color=\"" + Hex(c[1].colour) + "\"/></linearGradient>";
}

}  // namespace

std::string EncodeSvg(const TVectorPicture& picture, const std::string& scene) {
  const std::string w = std::to_string(picture.width), h = std::to_string(picture.height);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w +
                    "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
                    "\" shape-rendering=\"crispEdges\">\n";
  out += "<metadata><scene xmlns=\"https://tessaline.org/scene\">" + Escaped(scene) +
         "</scene></metadata>\n";
  out += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + Hex(kBackground) + "\"/>\n";
  for (std::size_t k = 0; k < picture.shapes.size(); ++k) {
    const TShape& s = picture.shapes[k];
    std::string paint = Hex(s.corner[0].colour);
    if (!s.Flat()) {
      s.kind == TShape::Kind::Triangle ? TriangleGradient(out, s, k) : LineGradient(out, s, k);
      out += '\n';
      paint = "url(#g" + std::to_string(k) + ")";
    }
    out += "<path d=\"M";
    for (int c = 0; c < s.sides; ++c) {
      out += c ? " L" : "";
      out += ' ';
      Number(out, s.outline[c].x);
      out += ' ';
      Number(out, s.outline[c].y);
    }
    out += " Z\" fill=\"" + paint + "\"/>\n";
  }
  out += SvgFrame(picture.frame);
  out += "</svg>\n";
  return out;
}

}  // namespace vectorfile
