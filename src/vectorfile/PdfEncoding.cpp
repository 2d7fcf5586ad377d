// SPDX-License-Identifier: GPL-3.0-or-later
// The vector picture as PDF: one page holding one free-form Gouraud
// shading (a PDF triangle mesh, shading type 4) of every shape in painting
// order, a grid line being a thin band of two triangles. A
// reader shades each triangle with the colours of its corners, as the
// painting does, and the mesh as one object, so there is no seam between
// neighbours. Written here rather than through a drawing library: cairo,
// Debian's, writes triangles only as Coons patches, which readers shade in
// flat pieces.

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "vectorfile/VectorFile.h"
#include "vectorfile/VectorFrame.h"

namespace vectorfile {
namespace {

// Coordinates are written as 32-bit fractions of a range a pixel wider
// than the picture on every side, which a grid line's band may reach.
constexpr double kMargin = 1;
// Half a grid line's band.
constexpr double kLineReach = 0.1;

struct TMeshStream {
  TMeshStream(double width, double height) : width_(width), height_(height) {}

  // A vertex: its edge flag (0: a new triangle's three vertices), x, y
  // and the colour's three bytes.
  void Vertex(double x, double y, raster::TRgb c) {
    bytes.push_back(0);
    Coordinate(x, width_);
    Coordinate(y, height_);
    bytes.insert(bytes.end(), {char(c.red), char(c.green), char(c.blue)});
  }
  void Triangle(const TCorner& a, const TCorner& b, const TCorner& c) {
    for (const TCorner* p : {&a, &b, &c}) Vertex(p->x, p->y, p->colour);
  }
  std::string bytes;

 private:
  void Coordinate(double v, double size) {
    const double share = (v + kMargin) / (size + 2 * kMargin);
    const auto n = static_cast<std::uint32_t>(std::lround(std::clamp(share, 0.0, 1.0) * 4294967295.0));
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(char((n >> shift) & 0xff));
  }
  double width_, height_;
};

// A reader fills every pixel a triangle of the shading touches, as the
// painting fills every pixel the outline passes through: a triangle goes
// in as it is, a line as a band too thin to touch more than it does.
void Shape(TMeshStream& mesh, const TShape& s) {
  const TCorner* c = s.corner;
  if (s.kind == TShape::Kind::Triangle) return mesh.Triangle(c[0], c[1], c[2]);
  const double length = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
  const double nx = length > 0 ? -(c[1].y - c[0].y) / length * kLineReach : kLineReach;
  const double ny = length > 0 ? (c[1].x - c[0].x) / length * kLineReach : 0;
  const TCorner a1{c[0].x + nx, c[0].y + ny, c[0].colour}, a2{c[0].x - nx, c[0].y - ny, c[0].colour};
  const TCorner b1{c[1].x + nx, c[1].y + ny, c[1].colour}, b2{c[1].x - nx, c[1].y - ny, c[1].colour};
  mesh.Triangle(a1, b1, b2);
  mesh.Triangle(a1, b2, a2);
}

std::string Deflated(const std::string& data, std::string& error) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), data.size(), 6) != Z_OK) {
    error = "out of memory";
    return "";
  }
  out.resize(size);
  return out;
}

// A text string for the document's information: UTF-16 with its byte
// order mark, in hex, so that any text stands as it is.
std::string TextString(const std::string& utf8) {
  std::string hex = "<FEFF";
  const auto unit = [&hex](unsigned u) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", u);
    hex += text;
  };
  for (std::size_t k = 0; k < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[k]);
    const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    unsigned code = length == 1 ? b : length ? b & (0x3f >> (length - 1)) : 0xfffd;
    bool whole = length > 0 && k + length <= utf8.size();
    for (int i = 1; whole && i < length; ++i) {
      const auto c = static_cast<unsigned char>(utf8[k + i]);
      whole = (c >> 6) == 2;
      code = (code << 6) | (c & 0x3f);
    }
    if (!whole) code = 0xfffd;  // a byte that is not UTF-8 stands as the replacement
    k += whole ? length : 1;
    if (code >= 0x10000) {
      unit(0xd800 + ((code - 0x10000) >> 10));
      unit(0xdc00 + ((code - 0x10000) & 0x3ff));
    } else {
      unit(code);
    }
  }
  return hex + ">";
}

}  // namespace

TEncodedVector EncodePdf(const TVectorPicture& picture, const std::string& scene) {
  const double w = picture.width, h = picture.height;
  TMeshStream mesh(w, h);
  for (const TShape& s : picture.shapes) Shape(mesh, s);
  std::string error;
  const std::string shading = Deflated(mesh.bytes, error);
  if (!error.empty()) return {"", error};

  const std::string W = std::to_string(picture.width), H = std::to_string(picture.height);
  const auto channel = [](std::uint8_t c) { return std::to_string(c / 255.0); };
  // The page's y runs up; the picture's rows run down.
  std::string content = "q " + channel(kBackground.red) + " " + channel(kBackground.green) +
                        " " + channel(kBackground.blue) + " rg 0 0 " + W + " " + H +
                        " re f Q\n";
  if (!mesh.bytes.empty()) content += "q 1 0 0 -1 0 " + H + " cm /Sh1 sh Q\n";
  const bool framed = !picture.frame.Empty();
  if (framed) content += PdfFrame(picture.frame, h);
  const std::string range =
      std::to_string(-kMargin) + " " + std::to_string(w + kMargin) + " " +
      std::to_string(-kMargin) + " " + std::to_string(h + kMargin);
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + W + " " + H +
          "] /Contents 4 0 R /Resources << /Shading << /Sh1 5 0 R >>" +
          (framed ? " /Font << /F1 7 0 R >>" : "") + " >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
      "<< /ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 32 /BitsPerComponent 8 "
      "/BitsPerFlag 8 /Decode [" + range + " 0 1 0 1 0 1] /Filter /FlateDecode /Length " +
          std::to_string(shading.size()) + " >>\nstream\n" + shading + "\nendstream",
      "<< /Producer (Tessaline) /Keywords " + TextString(scene) + " >>",
  };
  if (framed) objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  // A binary comment after the header tells readers the file holds bytes.
  // The information (with the scene) comes first, so that reading the
  // scene back reads no shape; the other objects follow by their numbers,
  // the frame's font too.
  constexpr std::size_t kInformation = 5;  // object 6, as the trailer names it
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets(std::size(objects));
  for (std::size_t n = 0; n < std::size(objects); ++n) {
    const std::size_t k = n == 0 ? kInformation : n - 1 + (n > kInformation ? 1 : 0);
    offsets[k] = pdf.size();
    pdf += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
         " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return {std::move(pdf), ""};
}

}  // namespace vectorfile
