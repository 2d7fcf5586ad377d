// SPDX-License-Identifier: GPL-3.0-or-later
// The painting list, its depth sort and the painting from far to near.
//
// Painting is shared out in ways that give the bytes of painting one
// triangle after the other. A projection is a pure function of the corner,
// so every grid point is projected once, the grid's rows split among the
// threads, and each entry's corners take the projections of the points
// they lie on. The list is sorted as records of a key and an entry number,
// which leaves the entries in the order sorting them whole would; an entry
// depends only on its cell, so the entries are made with their pixels and
// colours in the grid's order while the list is being sorted. Last the
// picture is painted in horizontal bands of about equal work, one a
// thread, each band taking every triangle in the list's order: a
// triangle's pixels depend only on the triangle itself. With exact hiding
// a pixel also depends on the depths the band's own rows hold, which only
// earlier triangles in that order wrote.

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <vector>

#include "render/CornerPaint.h"
#include "render/DepthSort.h"
#include "render/LargeArrays.h"
#include "render/PaintingBands.h"
#include "render/Palette.h"
#include "render/SurfaceSteps.h"
#include "render/ValueOrStop.h"
#include "threads/WorkShare.h"
#include "raster/Clipped.h"
#include "raster/DepthTest.h"
#include "raster/Raster.h"
#include "numeric/Checked.h"

namespace render {

using scene::TDrawOptions;
using threads::TShare;
using threads::TWorkers;

using raster::TDepthBuffer;
using geometry::TDepthPlane;
using raster::TPixelPoint;
using geometry::TPoint3D;
using raster::TRgb;
using geometry::TView;

TFacet DrawListEntry(const TFacetGrid& facets, std::int32_t I, std::int32_t J, std::int32_t k,
                     TDrawOptions::Shading shading) {
  const std::int32_t i = 1 + k / (J - 2), j = 1 + k % (J - 2);
  TFacet e = facets[i][j];
  // A missing neighbour lends no intensity: the entry's own stands in.
  const auto lent = [&e](const TFacet& n) { return n.Missing ? e.Shade[0] : n.Shade[0]; };
  e.Shade[1] = lent(facets[i][j + 1]);
  e.Shade[2] = lent(facets[i + 1][j + 1]);
  e.Shade[3] = lent(facets[i + 1][j]);
  const bool flat = shading == TDrawOptions::Shading::System ? i < (I - 2) / 2
                                                              : shading == TDrawOptions::Shading::Flat;
  if (flat) e.Shade[1] = e.Shade[2] = e.Shade[3] = facets[i][j].Shade[0];
  return e;
}

TDrawOrder DrawListOrder(const TFacetGrid& facets, std::int32_t I, std::int32_t J) {
  TDrawOrder keys;
  keys.reserve(std::size_t(std::max(0, I - 2)) * std::max(0, J - 2));
  std::int32_t entry = 0;
  for (std::int32_t i = 1; i <= I - 2; ++i)
    for (std::int32_t j = 1; j <= J - 2; ++j, ++entry)
      if (!facets[i][j].Missing) keys.push_back({facets[i][j].Depth, entry});
  SortDepthKeys(keys);
  return keys;
}

namespace {

// The two triangles of an entry, (0, 1, 2) and (0, 3, 2), each with its
// palette chosen by one intensity.
constexpr int kTriangles[2][3] = {{0, 1, 2}, {0, 3, 2}};
constexpr int kChooser[2] = {0, 2};

// The steps of projecting a point, at which a fault may stop it.
enum TProjectionStep : std::int8_t { kOntoPlane, kToPixel };

// A point's pixel, or the fault met on the way to it; none for a point
// behind the eye, which has no place on the picture.
using TPlace = std::optional<TValueOr<TPixelPoint>>;

// Writes the place of `corner` into `place`, where it is kept (as with the
// entries below, a place built elsewhere and copied was read back as wider
// words than it was written in, which stalled each copy).
void ProjectCorner(const TView& view, TPoint3D corner, TPlace& place) {
  if (geometry::BehindEye(view, corner)) {
    place.reset();
    return;
  }
  TValueOr<TPixelPoint>& out = place.emplace();
  TPoint3D onPlane;
  try {
    onPlane = geometry::CentralProject(view, corner);
  } catch (const numeric::FloatFaultError& error) {
    out.stop = TStop{kOntoPlane, formula::TMessage::None, error.fault};
    return;
  }
  try {
    const geometry::TPlanePoint p = geometry::ProjectPoint(view, onPlane);
    out.value = {geometry::ScreenX(view, p.u), geometry::ScreenY(view, p.v)};
  } catch (const numeric::FloatFaultError& error) {
    out.stop = TStop{kToPixel, formula::TMessage::None, error.fault};
  }
}

// The pixels of the grid's points: corner 0 of the cells (1, 1) to
// (I - 1, J - 1), which the entries' corners lie on.
class TGridPixels {
 public:
  TGridPixels(const TFacetGrid& facets, std::int32_t I, std::int32_t J)
      : facets_(facets), rows_(I - 1), columns_(J - 1), pixels_(std::size_t(I - 1) * (J - 1)) {}

  // Projects the grid points of a share of the rows 1 to I - 1.
  void Project(const TView& view, TShare rows) {
    const auto first = static_cast<std::int32_t>(rows.begin) + 1;
    for (std::int32_t i = first; i < first + static_cast<std::int32_t>(rows.end - rows.begin); ++i)
      for (std::int32_t j = 1; j <= columns_; ++j)
        ProjectCorner(view, facets_[i][j].Corner[0], pixels_.Fill(Index(i, j)));
  }
  std::size_t Rows() const { return rows_; }

  // The pixel of `corner`, which normally is the point of cell (i, j); when
  // rounding has moved it off that point, it is projected by itself.
  TPlace Of(const TView& view, TPoint3D corner, std::int32_t i, std::int32_t j) const {
    if (std::memcmp(&corner, &facets_[i][j].Corner[0], sizeof corner) == 0)
      return pixels_[Index(i, j)];
    TPlace place;
    ProjectCorner(view, corner, place);
    return place;
  }

 private:
  std::size_t Index(std::int32_t i, std::int32_t j) const {
    return std::size_t(i - 1) * columns_ + (j - 1);
  }
  const TFacetGrid& facets_;
  std::int32_t rows_, columns_;
  TUnfilled<TPlace> pixels_;
};

// An entry's corners as pixels and its triangles' corner colours.
struct TEntryPixels {
  TPixelPoint pixel[4];
  TRgb colour[2][3];
};

// An entry ready to paint, or the fault that projecting a triangle's
// corners raises first, the stop's step being that triangle (the first is
// painted when it is the second); none when a corner is behind the eye and
// the entry is not painted.
using TDrawn = std::optional<TValueOr<TEntryPixels>>;

// The rows an entry may write, first to last: none for an entry not
// painted, every row for one that stops the painting, which every band must
// come to. A band passes over an entry outside its rows without reading
// its record.
struct TEntryRows {
  std::int32_t first, last;
  bool Meet(raster::TRows rows) const { return first < rows.to && last >= rows.from; }
};

TEntryRows RowsOf(const TDrawn& drawn) {
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min(),
                         kMost = std::numeric_limits<std::int32_t>::max();
  if (!drawn) return {kMost, kLeast};
  if (drawn->stop) return {kLeast, kMost};
  const TPixelPoint* pixel = drawn->value.pixel;
  const auto [top, bottom] = std::minmax({pixel[0].y, pixel[1].y, pixel[2].y, pixel[3].y});
  return {top, bottom};
}

// The entries by entry number, the rows each may write, and how many stop
// the painting.
struct TMadeEntries {
  explicit TMadeEntries(std::size_t cells) : drawn(cells), rows(cells) {}
  TUnfilled<TDrawn> drawn;
  TUnfilled<TEntryRows> rows;
  std::atomic<std::int32_t> stopping{0};
};

// In the order drawing the triangles one by one meets the faults: the first
// triangle projects corners 0, 1 and 2 onto the plane, then maps each to a
// pixel; the second does the same for 0, 3 and 2, of which only corner 3 is
// new (0 and 2 gave the same results a moment before). The entry is
// written where it is kept: built elsewhere and copied, its colours'
// single bytes were read back as wider words, which stalled each copy.
// The colours are the palettes' unless `paint` takes them from a map, for
// the entry of cell (i, j).
void Project(const TFacet& e, const TPlace (&corner)[4], TDrawn& drawn, const TCornerPaint& paint,
             std::int32_t i, std::int32_t j) {
  if (std::any_of(std::begin(corner), std::end(corner), [](const TPlace& c) { return !c; })) {
    drawn.reset();
    return;
  }
  // The fault of corner c, as the stop of triangle t.
  const auto stopOf = [&corner](int c, std::int8_t t) {
    return TStop{t, formula::TMessage::None, corner[c]->stop->fault};
  };
  TValueOr<TEntryPixels>& out = drawn.emplace();
  for (const std::int8_t step : {kOntoPlane, kToPixel})
    for (int c = 0; c < 3 && !out.stop; ++c)
      if (corner[c]->stop && corner[c]->stop->step == step) out.stop = stopOf(c, 0);
  if (out.stop) return;
  if (corner[3]->stop) out.stop = stopOf(3, 1);
  for (int c = 0; c < 4; ++c) out.value.pixel[c] = corner[c]->value;
  for (int t = 0; t < 2; ++t) {
    const bool front = e.Shade[kChooser[t]] > 0;
    const Palette& palette = front ? kFrontPalette : kBackPalette;
    for (int c = 0; c < 3; ++c) {
      const int k = kTriangles[t][c];
      out.value.colour[t][c] = paint.FromMap() ? paint.Colour(e, k, i, j, e.Shade[k], front)
                                               : CornerColour(e.Shade[k], palette);
    }
  }
}

// What exact hiding paints with: the picture's depths, and the planes of
// each entry's two triangles, in the list's order.
struct THiding {
  TDepthBuffer& depth;
  TUnfilled<std::array<TDepthPlane, 2>> planes;  // filled for the entries drawn
};

std::array<TDepthPlane, 2> Planes(const TView& view, const TFacet& e) {
  std::array<TDepthPlane, 2> planes;
  for (int t = 0; t < 2; ++t) {
    const int* c = kTriangles[t];
    planes[t] = geometry::DepthPlane(view, e.Corner[c[0]], e.Corner[c[1]], e.Corner[c[2]]);
  }
  return planes;
}

// The rows the entry's two triangles span, and their widths.
void CountRows(const TEntryPixels& p, TRowWork& work) {
  for (const int* corner : kTriangles) {
    const TPixelPoint a = p.pixel[corner[0]], b = p.pixel[corner[1]], c = p.pixel[corner[2]];
    const auto [top, bottom] = std::minmax({a.y, b.y, c.y});
    const auto [left, right] = std::minmax({a.x, b.x, c.x});
    work.AddTriangle(top, bottom, right - left);
  }
}

// Grid rows a piece of the projection or of the entries takes.
constexpr std::int32_t kRowsPerTake = 8;

// Makes the entries of the cells that are not missing in kRowsPerTake grid
// rows from row `first`; counts the rows their triangles span. Returns how
// many have a corner behind the eye.
std::int32_t MakeEntries(const TView& view, const TFacetGrid& facets, std::int32_t I,
                         std::int32_t J, const TGridPixels& grid, std::int32_t first,
                         TMadeEntries& entries, THiding* hiding, TRowWork& rowWork,
                         const TDrawOptions& options, const TCornerPaint& paint) {
  TUnfilled<TDrawn>& drawn = entries.drawn;
  std::int32_t behind = 0;
  for (std::int32_t i = first; i < std::min(first + kRowsPerTake, I - 1); ++i)
    for (std::int32_t j = 1; j <= J - 2; ++j) {
      if (facets[i][j].Missing) continue;
      const std::int32_t n = (i - 1) * (J - 2) + (j - 1);
      const TFacet e = DrawListEntry(facets, I, J, n, options.shading);
      const TPlace corners[4] = {
          grid.Of(view, e.Corner[0], i, j), grid.Of(view, e.Corner[1], i, j + 1),
          grid.Of(view, e.Corner[2], i + 1, j + 1), grid.Of(view, e.Corner[3], i + 1, j)};
      Project(e, corners, drawn.Fill(n), paint, i, j);
      entries.rows.Fill(n, RowsOf(drawn[n]));
      if (drawn[n] && drawn[n]->stop) ++entries.stopping;
      if (drawn[n] && !drawn[n]->stop) CountRows(drawn[n]->value, rowWork);
      if (hiding && drawn[n]) hiding->planes.Fill(n, Planes(view, e));
      behind += !drawn[n];
    }
  return behind;
}

// Counts a piece of the projection done when it goes, also when an
// exception leaves early, noting that in `failed` so that the pieces
// waiting for the projection do no more; wakes them after the last or a
// failed one.
class TCountUp {
 public:
  TCountUp(std::atomic<std::size_t>& done, std::size_t all, std::atomic<bool>& failed)
      : done_(done), all_(all), failed_(failed) {}
  ~TCountUp() {
    const bool failing = std::uncaught_exceptions() > exceptions_;
    if (failing) failed_ = true;
    if (++done_ == all_ || failing) done_.notify_all();
  }

 private:
  std::atomic<std::size_t>& done_;
  const std::size_t all_;
  std::atomic<bool>& failed_;
  const int exceptions_ = std::uncaught_exceptions();
};

// Below this many entries one thread does it all.
constexpr std::int32_t kEntriesPerThread = 2000;
// Below this much painting work (TRowWork's, in pixels: about 0.2 ms) one
// thread paints it all. Few entries may still cover much of the picture,
// as the default surface's do.
constexpr std::size_t kPaintingPerThread = 200000;
// Bands a thread may take, so that a thread the system holds up leaves
// the others bands to take.
constexpr int kBandsPerThread = 3;
// Entries painted between two looks at the repaints due, when they show
// the picture, and between two looks at the stop: a multiple of the
// hundred after which the window is repainted.
constexpr std::int32_t kChunk = 1000;

TRgb Darker(TRgb c) {
  return {static_cast<std::uint8_t>(c.red / 2), static_cast<std::uint8_t>(c.green / 2),
          static_cast<std::uint8_t>(c.blue / 2)};
}

// The entry's four edges: of each triangle the two that are not the shared
// diagonal, in its corners' colours halved; with exact hiding, at the
// depths of the triangle they bound (`planes`); clipped at the picture's
// edge when `clip`.
void PaintEdges(const TEntryPixels& p, image::TBitmap& picture, THiding* hiding,
                const TDepthPlane* planes, raster::TRows rows, bool clip) {
  for (int t = 0; t < 2; ++t) {
    const int* corner = kTriangles[t];
    for (int e = 0; e < 2; ++e) {
      const TPixelPoint from = p.pixel[corner[e]], to = p.pixel[corner[e + 1]];
      const TRgb c1 = Darker(p.colour[t][e]), c2 = Darker(p.colour[t][e + 1]);
      if (clip && hiding)
        raster::ShadeLineClipped(picture, hiding->depth, planes[t], from, to, c1, c2, rows);
      else if (clip)
        raster::ShadeLineClipped(picture, from, to, c1, c2, rows);
      else if (hiding)
        raster::ShadeLine(picture, hiding->depth, planes[t], from, to, c1, c2, rows);
      else
        raster::ShadeLine(picture, from, to, c1, c2, rows);
    }
  }
}

// How many entries ahead the painting asks for an entry's record.
constexpr std::int32_t kLookAhead = 8;

// Paints entries hi down to lo of the list's order in one band of rows,
// each with its edges when `grid`, with exact hiding when given, clipped
// at the picture's edge when `clip`; stops at a fault, and at a set `stop`
// seen between two chunks.
void PaintBand(const TDrawOrder& order, const TMadeEntries& entries, std::int32_t hi,
               std::int32_t lo, image::TBitmap& picture, THiding* hiding, raster::TRows rows,
               bool grid, bool clip, const std::atomic<bool>* stop) {
  const TUnfilled<TDrawn>& drawn = entries.drawn;
  for (std::int32_t k = hi; k >= lo; --k) {
    if ((hi - k) % kChunk == 0 && StopAsked(stop)) return;
    // The entries lie in the grid's order, so each one the list's order
    // comes to is somewhere else in memory: ask for it while painting the
    // ones before it.
    if (k - kLookAhead >= lo) {
      const std::int32_t ahead = order[k - kLookAhead].entry;
      if (entries.rows[ahead].Meet(rows)) {
        const auto* record = reinterpret_cast<const char*>(&drawn[ahead]);
        __builtin_prefetch(record);
        __builtin_prefetch(record + sizeof(TDrawn) - 1);
        if (hiding) __builtin_prefetch(hiding->planes[ahead].data());
      }
    }
    const std::int32_t n = order[k].entry;
    if (!entries.rows[n].Meet(rows)) continue;
    const TValueOr<TEntryPixels>& entry = *drawn[n];
    const TEntryPixels& p = entry.value;
    const TDepthPlane* planes = hiding ? hiding->planes[n].data() : nullptr;
    for (int t = 0; t < 2; ++t) {
      if (entry.stop && entry.stop->step == t) return;
      const int* corner = kTriangles[t];
      const TPixelPoint P1 = p.pixel[corner[0]], P2 = p.pixel[corner[1]], P3 = p.pixel[corner[2]];
      const TRgb(&c)[3] = p.colour[t];
      if (clip && hiding)
        raster::ShadeTriangleClipped(picture, hiding->depth, planes[t], P1, P2, P3, c[0], c[1],
                                      c[2], rows);
      else if (clip)
        raster::ShadeTriangleClipped(picture, P1, P2, P3, c[0], c[1], c[2], rows);
      else if (hiding)
        raster::ShadeTriangle(picture, hiding->depth, planes[t], P1, P2, P3, c[0], c[1], c[2],
                               rows);
      else
        raster::ShadeTriangle(picture, P1, P2, P3, c[0], c[1], c[2], rows);
    }
    if (grid) PaintEdges(p, picture, hiding, planes, rows, clip);
  }
}

}  // namespace

std::uint64_t PaintingListBytes(bool exactHiding) {
  constexpr std::size_t points = std::size_t{kGridRows} * kGridColumns, entries = kDrawListSize;
  const std::uint64_t planes =
      exactHiding ? LargeStorageBytes(entries * sizeof(std::array<TDepthPlane, 2>)) : 0;
  return LargeStorageBytes(points * sizeof(TPlace)) + LargeStorageBytes(entries * sizeof(TDrawn)) +
         LargeStorageBytes(entries * sizeof(TEntryRows)) + entries * sizeof(TDepthKey) + planes;
}

void PaintSurface(const TView& view, const TRunBuffers& buffers, TRunOutcome& run,
                  TRunPresentation& presentation, TWorkers& workers,
                  const std::atomic<bool>* stop, const TDrawOptions& options) {
  const std::int32_t cells = std::max(0, run.I - 2) * std::max(0, run.J - 2);
  run.N = 0;
  TDrawOrder& order = buffers.order;
  order.clear();
  if (cells == 0) return;
  const int threads = workers.ThreadsFor(std::size_t(cells), kEntriesPerThread);

  // 1. The list's order, every grid point projected once, and each entry
  // made from the grid with its corners' pixels and colours (and with exact
  // hiding its triangles' planes), each thread counting the rows its
  // triangles span. An entry does not depend on the order, so entries are
  // made in the grid's order, which reads the grid straight through, while
  // one thread sorts: the pieces are the sort, then the projection of a
  // few grid rows each, then the entries of a few rows each, which wait
  // until every point is projected. Alone, a thread does them in turn. The
  // depths are kept only while exact hiding needs them.
  image::TBitmap& picture = buffers.picture;
  TGridPixels grid(buffers.facets, run.I, run.J);
  TMadeEntries entries(cells);
  const TCornerPaint paint(options, buffers.facets, run.I, run.J);
  std::vector<TRowWork> rowWork(threads, TRowWork(picture.Height()));
  TDepthBuffer ownDepth;  // when the caller keeps none
  std::optional<THiding> hiding;
  if (options.exactHiding)
    hiding.emplace(THiding{buffers.depth ? *buffers.depth : ownDepth,
                           TUnfilled<std::array<TDepthPlane, 2>>(cells)});
  else if (buffers.depth)
    buffers.depth->Release();
  const std::size_t projecting = (grid.Rows() + kRowsPerTake - 1) / kRowsPerTake;
  const std::size_t making = std::size_t(run.I - 2 + kRowsPerTake - 1) / kRowsPerTake;
  std::atomic<std::size_t> projected{0};
  std::atomic<bool> failed{false};
  std::atomic<std::int32_t> behindEye{0};
  workers.Pieces(1 + projecting + making, threads, [&](int slot, std::size_t piece) {
    if (piece == 0) {
      order = DrawListOrder(buffers.facets, run.I, run.J);
    } else if (piece <= projecting) {
      const TCountUp done(projected, projecting, failed);
      const std::size_t first = (piece - 1) * kRowsPerTake;
      grid.Project(view, {first, std::min(grid.Rows(), first + kRowsPerTake)});
    } else {
      for (std::size_t n = projected; n < projecting && !failed; n = projected) projected.wait(n);
      if (failed) return;
      const auto first = static_cast<std::int32_t>((piece - 1 - projecting) * kRowsPerTake) + 1;
      behindEye += MakeEntries(view, buffers.facets, run.I, run.J, grid, first, entries,
                               hiding ? &*hiding : nullptr, rowWork[slot], options, paint);
    }
  });
  run.N = static_cast<std::int32_t>(order.size());
  run.behindEye = behindEye;

  // 2. From the farthest entry to the nearest, in bands of about equal work:
  // a chunk at a time when the presentation shows the picture growing, else
  // all at once. The repaints due after an entry follow its chunk, and a
  // fault ends the painting where drawing one triangle after the other
  // would meet it.
  for (int slot = 1; slot < threads; ++slot) rowWork[0].Merge(rowWork[slot]);
  const int painters = workers.ThreadsFor(std::size_t(rowWork[0].Total()), kPaintingPerThread);
  const std::vector<raster::TRows> bands =
      rowWork[0].Bands(painters == 1 ? 1 : painters * kBandsPerThread);
  if (hiding) hiding->depth.Reset(picture.Width(), picture.Height());
  const std::int32_t chunk = presentation.ShowsProgress() ? kChunk : run.N;
  for (std::int32_t hi = run.N - 1; hi >= 0; hi -= chunk) {
    if (StopAsked(stop)) return;
    const std::int32_t lo = std::max(0, hi - chunk + 1);
    workers.Pieces(bands.size(), painters, [&](int, std::size_t band) {
      PaintBand(order, entries, hi, lo, picture, hiding ? &*hiding : nullptr, bands[band],
                options.grid, options.clip, stop);
    });
    if (StopAsked(stop)) return;  // the bands may have stopped at different entries
    // The entries lie scattered in memory: look for the fault only where
    // there is one.
    const bool stopping = entries.stopping > 0;
    for (std::int32_t k = hi; k >= lo; --k) {
      if (stopping) {
        const TDrawn& entry = entries.drawn[order[k].entry];
        if (entry && entry->stop && entry->stop->fault) return run.EndAtFault(*entry->stop->fault);
      }
      if (k % 100 == 0) presentation.Repaint(buffers.picture, k == 0);
    }
  }
}

std::optional<TEntryTriangles> EntryTriangles(const TView& view, const TFacet& e,
                                              const TCornerPaint& paint, std::int32_t i,
                                              std::int32_t j) {
  TPlace corners[4];
  for (int c = 0; c < 4; ++c) ProjectCorner(view, e.Corner[c], corners[c]);
  TDrawn drawn;
  Project(e, corners, drawn, paint, i, j);
  if (!drawn || drawn->stop) return std::nullopt;
  TEntryTriangles triangles;
  for (int t = 0; t < 2; ++t)
    for (int c = 0; c < 3; ++c)
      triangles.corner[t][c] = {drawn->value.pixel[kTriangles[t][c]], drawn->value.colour[t][c],
                                geometry::ReciprocalDepth(view, e.Corner[kTriangles[t][c]])};
  return triangles;
}

}  // namespace render
