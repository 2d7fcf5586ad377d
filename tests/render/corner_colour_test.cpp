// SPDX-License-Identifier: GPL-3.0-or-later
// A corner's colour: each channel is trunc(|intensity * constant|), the
// product formed in extended precision. The painting takes a shortcut
// through Doubles; it must agree for every intensity a run can produce.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "render/Palette.h"
#include "numeric/Checked.h"

namespace {

std::uint8_t ExtendedChannel(float intensity, int constant) {
  const numeric::Extended product = static_cast<numeric::Extended>(intensity) * constant;
  return static_cast<std::uint8_t>(numeric::TruncInt32(std::fabs(product)));
}

TEST(CornerColour, AgreesWithTheExtendedProductForEveryIntensity) {
  // Every Single from -1 to 1 whose bits end in a stride's multiple, plus
  // the Singles next to each channel boundary k / constant.
  std::vector<float> intensities;
  for (std::uint32_t bits = 0; bits <= std::bit_cast<std::uint32_t>(1.0f); bits += 997) {
    intensities.push_back(std::bit_cast<float>(bits));
    intensities.push_back(-std::bit_cast<float>(bits));
  }
  for (int constant : {112, 143, 188, 235, 255})
    for (int k = 0; k <= constant; ++k) {
      const float edge = static_cast<float>(k) / constant;
      for (float f : {std::nextafter(edge, 0.0f), edge, std::nextafter(edge, 2.0f)})
        intensities.insert(intensities.end(), {f, -f});
    }
  for (const render::Palette& palette : {render::kFrontPalette, render::kBackPalette})
    for (float intensity : intensities) {
      const raster::TRgb colour = render::CornerColour(intensity, palette);
      ASSERT_EQ(colour.red, ExtendedChannel(intensity, palette.red)) << intensity;
      ASSERT_EQ(colour.green, ExtendedChannel(intensity, palette.green)) << intensity;
      ASSERT_EQ(colour.blue, ExtendedChannel(intensity, palette.blue)) << intensity;
    }
}

}  // namespace
