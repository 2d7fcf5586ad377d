// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ColourBar.h"

#include <algorithm>
#include <cstdint>

#include "render/ColourMaps.h"
#include "render/Ticks.h"

namespace render {

namespace {

// Strips of the map the bar is filled with, fine enough to show no steps
// at 8192 pixels.
constexpr int kStrips = 256;

raster::TRgb Rgb(TMapColour c) {
  const auto channel = [](double v) {
    return static_cast<std::uint8_t>(std::clamp(v * 255.0 + 0.5, 0.0, 255.0));
  };
  return {channel(c.red), channel(c.green), channel(c.blue)};
}

}  // namespace

void AddColourBar(scene::TDrawOptions::ColourMap map, double low, double high, const std::string& name,
                  int width, int height, TFrameDrawing& drawing) {
  const double size = FrameTextSize(width, height);
  drawing.lineWidth = FrameLineWidth(width, height);
  const std::vector<TTick> ticks = RoundTicks(low, high);
  std::size_t longest = 1;
  for (const TTick& tick : ticks) longest = std::max(longest, tick.label.size());
  // 1. The bar's place: its numbers, at most 0.6 of the size wide a
  // character, end half a size before the picture's edge.
  const double x2 = width - 0.5 * size - 0.6 * size * static_cast<double>(longest) - size;
  const double x1 = x2 - 1.2 * size;
  const double y1 = 0.2 * height, y2 = 0.8 * height;
  // 2. The map, the highest value at the top; one colour for a range of
  // no width, as the corners take the map's middle then.
  const bool flat = !(high > low);
  for (int k = 0; k < kStrips; ++k) {
    const double t = flat ? 0.5 : (k + 0.5) / kStrips;
    drawing.fills.push_back({x1, y2 - (y2 - y1) * (k + 1) / kStrips, x2,
                             y2 - (y2 - y1) * k / kStrips, Rgb(MapColour(map, t))});
  }
  // 3. Its outline, the ticks and their numbers.
  const TFrameLine outline[] = {{x1, y1, x2, y1, kFrameInk}, {x2, y1, x2, y2, kFrameInk},
                                {x2, y2, x1, y2, kFrameInk}, {x1, y2, x1, y1, kFrameInk}};
  drawing.lines.insert(drawing.lines.end(), std::begin(outline), std::end(outline));
  for (const TTick& tick : ticks) {
    const double y = flat ? (y1 + y2) / 2 : y2 - (y2 - y1) * (tick.value - low) / (high - low);
    drawing.lines.push_back({x2, y, x2 + 0.4 * size, y, kFrameInk});
    drawing.labels.push_back({tick.label, x2 + 0.7 * size, y, TFrameLabel::Across::Left,
                              TFrameLabel::Upright::Middle, size});
  }
  drawing.labels.push_back({name, (x1 + x2) / 2, y1 - 0.5 * size, TFrameLabel::Across::Centre,
                            TFrameLabel::Upright::Bottom, 1.2 * size});
}

}  // namespace render
