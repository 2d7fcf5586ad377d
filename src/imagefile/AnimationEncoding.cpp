// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/AnimationEncoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "imagefile/GifLibraries.h"
#include "imagefile/OutputFormats.h"

namespace imagefile {
namespace {

// The libraries, once a run has found them loaded (see LoadGifLibraries).
const GifLibraries& Libs() {
  std::string error;
  return *LoadGifLibraries(error);
}

struct LiqFree {
  void operator()(liq_attr* p) const { Libs().liq_attr_destroy(p); }
  void operator()(liq_histogram* p) const { Libs().liq_histogram_destroy(p); }
  void operator()(liq_image* p) const { Libs().liq_image_destroy(p); }
  void operator()(liq_result* p) const { Libs().liq_result_destroy(p); }
};
template <typename T>
using Liq = std::unique_ptr<T, LiqFree>;

// The quantiser's memory. Its own allocator reads before the pointer it
// frees, null included, which it frees after an allocation has failed;
// malloc's free takes null, and malloc aligns blocks to the 16 bytes the
// quantiser's vector code needs.
static_assert(alignof(std::max_align_t) >= 16);
liq_attr* NewQuantiser() { return Libs().liq_attr_create_with_allocator(std::malloc, std::free); }

// The quantiser runs on the calling thread alone. Its OpenMP runtime would
// otherwise start a team of threads, one a processor, and end the program
// when the system refuses one; the counting is a small part of a
// turntable's time. The setting is the calling thread's own.
void OnThisThreadAlone() { Libs().omp_set_num_threads(1); }

// The quantiser keeps four floats and more for every pixel it is given,
// over five times a frame's own bytes: a frame with a longer side is
// handed to it as every step-th pixel of every step-th row, so that what
// it keeps stays small whatever the frame's size. Frames up to this side
// are given whole.
constexpr int kMostCountedSide = 512;

// A frame as the quantiser sees it: every `step`-th pixel of every
// `step`-th row.
struct CountedFrame {
  const image::TBitmap& frame;
  int step;
  int Width() const { return (frame.Width() + step - 1) / step; }
  int Height() const { return (frame.Height() + step - 1) / step; }
};

// Hands the quantiser a counted frame's rows as opaque red, green, blue.
void FrameRow(liq_color out[], int row, int width, void* counted) {
  const CountedFrame& c = *static_cast<const CountedFrame*>(counted);
  const std::uint8_t* bgr = c.frame.ScanLine(row * c.step);
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* pixel = bgr + 3 * std::size_t(x) * c.step;
    out[x] = {pixel[2], pixel[1], pixel[0], 255};
  }
}

// The quantiser's refusal: a lack of memory is thrown, as everywhere in a
// run; any other refusal is `otherwise`.
void CheckLiq(liq_error error, const char* otherwise, std::string& failure) {
  if (error == LIQ_OUT_OF_MEMORY) throw std::bad_alloc();
  if (error != LIQ_OK) failure = otherwise;
}

std::string GifProblem(int error) {
  const char* text = Libs().GifErrorString(error);
  return text ? text : "GIF error " + std::to_string(error);
}

// The palette entry nearest to each colour, without dithering: the
// surfaces' shading ramps change slowly, and the nearest entries keep each
// frame closest to its own colours. A frame holds few distinct colours, so
// the answers are kept in a small table by the colour's hash.
class NearestEntry {
 public:
  explicit NearestEntry(const std::vector<std::uint8_t>& palette) : palette_(palette) {
    keys_.fill(kEmpty);
  }

  GifByteType operator()(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::uint32_t colour = std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
    const std::size_t slot = (colour * 2654435761u) >> (32 - kSlotBits);
    if (keys_[slot] != colour) {
      keys_[slot] = colour;
      entries_[slot] = Search(r, g, b);
    }
    return entries_[slot];
  }

 private:
  static constexpr int kSlotBits = 16;
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;  // no colour has it

  GifByteType Search(int r, int g, int b) const {
    int best = 0, bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette_.size(); i += 3) {
      const int dr = palette_[i] - r, dg = palette_[i + 1] - g, db = palette_[i + 2] - b;
      const int distance = dr * dr + dg * dg + db * db;
      if (distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<int>(i / 3);
      }
    }
    return static_cast<GifByteType>(best);
  }

  const std::vector<std::uint8_t>& palette_;
  std::array<std::uint32_t, std::size_t{1} << kSlotBits> keys_;
  std::array<GifByteType, std::size_t{1} << kSlotBits> entries_{};
};

// The palette padded with black to the power of two GIF asks for.
ColorMapObject* ColourMap(const std::vector<std::uint8_t>& palette) {
  GifColorType colours[256] = {};
  const int count = static_cast<int>(palette.size() / 3);
  for (int i = 0; i < count; ++i)
    colours[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
  return Libs().GifMakeMapObject(1 << Libs().GifBitSize(count), colours);
}

bool PutLoop(GifFileType* gif) {
  const GifByteType loopForever[] = {1, 0, 0};
  return Libs().EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         Libs().EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
         Libs().EGifPutExtensionBlock(gif, 3, loopForever) == GIF_OK &&
         Libs().EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

bool IsGifName(const std::string& name) {
  const std::optional<OutputFormatRow> row = OutputFormatOfName(name);
  return row && row->format == OutputFormat::Gif;
}

// The quantiser's settings and its histogram, null only without memory or
// when the libraries cannot be loaded, which `missing` then tells.
struct AnimationPalette::Quantiser {
  Quantiser() {
    if (!LoadGifLibraries(missing)) return;
    attr.reset(NewQuantiser());
    if (attr) histogram.reset(Libs().liq_histogram_create(attr.get()));
    if (!attr || !histogram) throw std::bad_alloc();
  }
  std::string missing;
  Liq<liq_attr> attr;
  Liq<liq_histogram> histogram;
};

AnimationPalette::AnimationPalette() : quantiser_(std::make_unique<Quantiser>()) {}
AnimationPalette::~AnimationPalette() = default;

std::string AnimationPalette::Add(const image::TBitmap& frame) {
  if (!quantiser_->missing.empty()) return quantiser_->missing;
  liq_attr* attr = quantiser_->attr.get();
  OnThisThreadAlone();
  CountedFrame counted{frame, 1 + (std::max(frame.Width(), frame.Height()) - 1) / kMostCountedSide};
  // The counted frame's size is always one the quantiser takes: no image
  // means no memory for it.
  const Liq<liq_image> image(Libs().liq_image_create_custom(attr, FrameRow, &counted, counted.Width(),
                                                     counted.Height(), 0));
  if (!image) throw std::bad_alloc();
  std::string failure;
  CheckLiq(Libs().liq_histogram_add_image(quantiser_->histogram.get(), attr, image.get()),
           "the colours cannot be counted", failure);
  return failure;
}

std::vector<std::uint8_t> AnimationPalette::Make(std::string& error) {
  error = quantiser_->missing;
  if (!error.empty()) return {};
  liq_result* found = nullptr;
  OnThisThreadAlone();
  CheckLiq(Libs().liq_histogram_quantize(quantiser_->histogram.get(), quantiser_->attr.get(), &found),
           "no palette can be made", error);
  if (!error.empty()) return {};
  const Liq<liq_result> result(found);
  const liq_palette* palette = Libs().liq_get_palette(found);
  std::vector<std::uint8_t> rgb;
  for (unsigned i = 0; i < palette->count; ++i)
    rgb.insert(rgb.end(), {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
  return rgb;
}

// The GIF's bytes gather in a buffer that goes to the output a megabyte at
// a time.
struct GifStream::Writer {
  static constexpr std::size_t kFlushBytes = std::size_t{1} << 20;

  Writer(GifOutput out, int w, int h, int framesPerSecond, const std::vector<std::uint8_t>& colours)
      : output(std::move(out)), palette(colours), width(w), height(h), fps(framesPerSecond),
        row(w) {
    pending.reserve(kFlushBytes + 256);  // giflib writes at most 255 bytes at a time
  }
  ~Writer() {
    if (gif) Libs().EGifCloseFile(gif, nullptr);
  }

  GifOutput output;
  std::vector<std::uint8_t> palette;
  NearestEntry nearest{palette};
  int width, height, fps;
  GifFileType* gif = nullptr;
  int frames = 0;
  std::vector<std::uint8_t> pending;
  std::vector<GifByteType> row;
  std::string failure;
  bool outOfMemory = false;  // thrown once giflib has returned

  static int Append(GifFileType* gif, const GifByteType* data, int size) {
    auto* writer = static_cast<Writer*>(gif->UserData);
    try {  // nothing may be thrown through giflib
      writer->pending.insert(writer->pending.end(), data, data + size);
      if (writer->pending.size() >= kFlushBytes && !writer->Flush()) return 0;
    } catch (const std::bad_alloc&) {
      writer->outOfMemory = true;
      return 0;
    }
    return size;
  }

  bool Flush() {
    if (failure.empty()) failure = output(pending.data(), pending.size());
    pending.clear();
    return failure.empty();
  }

  // The failure's text: the output's own when it refused the bytes. Memory
  // that could not be had is thrown.
  std::string Failed(int error) {
    if (outOfMemory || error == E_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
    if (failure.empty()) failure = GifProblem(error);
    return failure;
  }

  std::string Open() {
    if (std::string missing; !LoadGifLibraries(missing)) return missing;
    int error = 0;
    gif = Libs().EGifOpen(this, Append, &error);
    if (!gif) return Failed(error);
    Libs().EGifSetGifVersion(gif, true);
    ColorMapObject* map = ColourMap(palette);
    const bool written =
        map && Libs().EGifPutScreenDesc(gif, width, height, map->BitsPerPixel, 0, map) == GIF_OK &&
        PutLoop(gif);
    Libs().GifFreeMapObject(map);
    return written ? "" : Failed(map ? gif->Error : E_GIF_ERR_NOT_ENOUGH_MEM);
  }

  bool PutHead(int delay) {
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    Libs().EGifGCBToExtension(&control, extension);
    return Libs().EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
           Libs().EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  }

  bool PutRow(const std::uint8_t* bgr) {
    for (int x = 0; x < width; ++x) row[x] = nearest(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]);
    return Libs().EGifPutLine(gif, row.data(), width) == GIF_OK;
  }
};

GifStream::GifStream(GifOutput output, int width, int height, int framesPerSecond,
                     const std::vector<std::uint8_t>& palette)
    : writer_(std::make_unique<Writer>(std::move(output), width, height, framesPerSecond,
                                       palette)) {
  writer_->failure = writer_->Open();
}

GifStream::~GifStream() = default;

std::string GifStream::Put(const image::TBitmap& frame) {
  Writer& w = *writer_;
  if (!w.failure.empty()) return w.failure;
  const int k = w.frames++;
  const int delay = (100 * (k + 1) + w.fps / 2) / w.fps - (100 * k + w.fps / 2) / w.fps;
  bool written = w.PutHead(delay);
  for (int y = 0; written && y < w.height; ++y) written = w.PutRow(frame.ScanLine(y));
  return written ? "" : w.Failed(w.gif->Error);
}

std::string GifStream::Close() {
  Writer& w = *writer_;
  int error = 0;
  const int closed = w.gif ? Libs().EGifCloseFile(w.gif, &error) : GIF_OK;
  w.gif = nullptr;
  if (!w.failure.empty()) return w.failure;
  if (closed != GIF_OK) return w.Failed(error);
  w.Flush();
  return w.failure;
}

}  // namespace imagefile
