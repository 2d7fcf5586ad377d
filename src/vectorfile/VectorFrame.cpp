// SPDX-License-Identifier: GPL-3.0-or-later
#include "vectorfile/VectorFrame.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "render/FrameText.h"
#include "render/RunFrame.h"

namespace vectorfile {

using render::TFrameDrawing;

namespace {

// Builds the frame in the picture's own pixels and turns it into SVG elements or PDF operators.
// VectorFrame must come first, since both writers take its coordinates, text sizes and line width
// as already scaled. Each writer emits fills, then lines, then labels, so text lies on top where
// they overlap. Both place text through the same label layout, and differ in number ranges for
// colours, escaping and the direction of y.
std::string Number(double value) {
  char text[32];
  // Fixed notation keeps exponents out, which PDF numbers do not allow; 2 is written as 2.00.
  const auto end = std::to_chars(text, text + sizeof text, std::round(value * 100) / 100,
                                 std::chars_format::fixed, 2).ptr;
  return std::string(text, end);
}

std::string Hex(raster::TRgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return text;
}

// PDF takes channels from 0 to 1 rather than 0 to 255: 230 gives 230 / 255, written as 0.90.
std::string Rgb(raster::TRgb c) {
  return Number(c.red / 255.0) + " " + Number(c.green / 255.0) + " " + Number(c.blue / 255.0);
}

// The frame's text is digits, signs, points, e and the axes' names; any
// other character stands as it is, escaped for XML or a PDF string.
std::string XmlText(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  return out;
}
std::string PdfText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Unescaped, a parenthesis or backslash could end the PDF string early or change its meaning.
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

TFrameDrawing VectorFrame(const render::TRenderer& renderer, const render::TRunOutcome& run,
                          const render::TViewState& state, render::TPictureShape shape,
                          const scene::TDrawOptions& options) {
  scene::TDrawOptions painter = options;
  // The flag is cleared on a copy, so the frame is built without exact hiding while the caller's
  // options keep their setting.
  painter.exactHiding = false;
  TFrameDrawing frame = render::RunFrame(state, renderer.Facets(), run.I, run.J, painter,
                                        shape.PaintedWidth(), shape.PaintedHeight());
  // RunFrame was given the painted size, which anti-aliasing enlarges. With antialias 2, k is 0.5
  // and a point at x 300 moves to 150; text sizes and the line width must shrink by the same
  // factor to keep their proportions.
  const double k = 1.0 / shape.antialias;
  for (render::TFrameFill& f : frame.fills) f.x1 *= k, f.y1 *= k, f.x2 *= k, f.y2 *= k;
  for (render::TFrameLine& l : frame.lines) l.x1 *= k, l.y1 *= k, l.x2 *= k, l.y2 *= k;
  for (render::TFrameLabel& t : frame.labels) t.x *= k, t.y *= k, t.size *= k;
  frame.lineWidth *= k;
  return frame;
}

std::string SvgFrame(const TFrameDrawing& frame) {
  std::string out;
  for (const render::TFrameFill& f : frame.fills)
    out += "<rect x=\"" + Number(f.x1) + "\" y=\"" + Number(f.y1) + "\" width=\"" +
           Number(f.x2 - f.x1) + "\" height=\"" + Number(f.y2 - f.y1) + "\" fill=\"" +
           Hex(f.colour) + "\"/>\n";
  for (const render::TFrameLine& l : frame.lines)
    out += "<line x1=\"" + Number(l.x1) + "\" y1=\"" + Number(l.y1) + "\" x2=\"" + Number(l.x2) +
           "\" y2=\"" + Number(l.y2) + "\" stroke=\"" + Hex(l.colour) + "\" stroke-width=\"" +
           Number(frame.lineWidth) + "\"/>\n";
  const std::vector<render::TTextPlace> places = render::PlacesOfLabels(frame.labels);
  // Place k is paired with label k, so this relies on the places coming back in the labels' order,
  // one for each.
  for (std::size_t k = 0; k < places.size(); ++k)
    out += "<text x=\"" + Number(places[k].x) + "\" y=\"" + Number(places[k].baseline) +
           "\" font-family=\"DejaVu Sans\" font-size=\"" + Number(frame.labels[k].size) +
           "\" fill=\"" + Hex(render::kFrameText) + "\">" + XmlText(frame.labels[k].text) +
           "</text>\n";
  return out;
}

std::string PdfFrame(const TFrameDrawing& frame, double height) {
  std::string out = "q\n";
  // The rectangle starts at its lower left corner, and y runs up: on a page 600 high, a fill from
  // y 100 to 130 starts at 470 and rises 30.
  for (const render::TFrameFill& f : frame.fills)
    out += Rgb(f.colour) + " rg " + Number(f.x1) + " " + Number(height - f.y2) + " " +
           Number(f.x2 - f.x1) + " " + Number(f.y2 - f.y1) + " re f\n";
  // The width stays in the graphics state, so setting it once serves every line below; the closing
  // Q restores what the page had before.
  out += Number(frame.lineWidth) + " w\n";
  for (const render::TFrameLine& l : frame.lines)
    out += Rgb(l.colour) + " RG " + Number(l.x1) + " " + Number(height - l.y1) + " m " +
           Number(l.x2) + " " + Number(height - l.y2) + " l S\n";
  const std::vector<render::TTextPlace> places = render::PlacesOfLabels(frame.labels);
  for (std::size_t k = 0; k < places.size(); ++k)
    out += "BT " + Rgb(render::kFrameText) + " rg /F1 " + Number(frame.labels[k].size) + " Tf " +
           Number(places[k].x) + " " + Number(height - places[k].baseline) + " Td (" +
           PdfText(frame.labels[k].text) + ") Tj ET\n";
  return out + "Q\n";
}

}  // namespace vectorfile
