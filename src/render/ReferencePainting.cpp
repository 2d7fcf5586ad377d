// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ReferencePainting.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "raster/Raster.h"
#include "render/DepthSort.h"
#include "render/Palette.h"
#include "render/SurfaceSteps.h"

namespace render {

TReferencePainting PaintOneByOne(const geometry::TView& view, const TFacetGrid& facets,
                                 std::int32_t I, std::int32_t J, image::TBitmap& picture,
                                 TRunPresentation& shown, const TBehindEye& behind) {
  const TBehindEye behindEye =
      behind ? behind : [&view](geometry::TPoint3D p) { return geometry::BehindEye(view, p); };
  const auto leftOut = [&](const TFacet& e) {
    return std::any_of(std::begin(e.Corner), std::end(e.Corner), behindEye);
  };
  TReferencePainting out;
  std::vector<TFacet>& list = out.list;
  // Only inner cells are listed, row by row, with n as the running number DrawListEntry expects. A
  // 5 x 4 grid gives 3 x 2 = 6 entries; fewer than three rows or columns give none.
  for (std::int32_t i = 1, n = 0; i <= I - 2; ++i)
    for (std::int32_t j = 1; j <= J - 2; ++j, ++n) list.push_back(DrawListEntry(facets, I, J, n));
  const auto n = static_cast<std::int32_t>(list.size());
  if (n > 0) SortFacets(list.data(), 0, n - 1);
  // Counted before drawing starts, so a fault midway does not shorten the count.
  out.behindEye = static_cast<std::int32_t>(std::count_if(list.begin(), list.end(), leftOut));
  try {
    for (std::int32_t k = n - 1; k >= 0; --k) {
      const TFacet& e = list[k];
      if (!leftOut(e))
        for (const auto& [a, b, c, chooser] : {std::array{0, 1, 2, 0}, std::array{0, 3, 2, 2}}) {
          const Palette& palette = e.Shade[chooser] > 0 ? kFrontPalette : kBackPalette;
          raster::DrawTriangle(view, picture, e.Corner[a], e.Corner[b], e.Corner[c],
                               CornerColour(e.Shade[a], palette), CornerColour(e.Shade[b], palette),
                               CornerColour(e.Shade[c], palette));
        }
      // Entries left out count here too. With 250 entries the repaints come at k = 200, 100 and 0,
      // the last marked as final.
      if (k % 100 == 0) shown.Repaint(picture, k == 0);
    }
  } catch (const numeric::FloatFaultError& error) {
    out.fault = error.fault;
  }
  return out;
}

}  // namespace render
