#include "imagefile/AnimationEncoding.h"

#include <gif_lib.h>
#include <libimagequant.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace cli {
namespace {

struct LiqFree {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
  void operator()(liq_histogram* p) const { liq_histogram_destroy(p); }
  void operator()(liq_image* p) const { liq_image_destroy(p); }
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};
template <typename T>
using Liq = std::unique_ptr<T, LiqFree>;

// Hands the quantiser a frame's rows as opaque red, green, blue.
void FrameRow(liq_color out[], int row, int width, void* frame) {
  const std::uint8_t* bgr = static_cast<const ui::TBitmap*>(frame)->ScanLine(row);
  for (int x = 0; x < width; ++x)
    out[x] = {bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x], 255};
}

Liq<liq_image> FrameImage(liq_attr* attr, const ui::TBitmap& frame) {
  return Liq<liq_image>(liq_image_create_custom(attr, FrameRow, const_cast<ui::TBitmap*>(&frame),
                                                frame.Width(), frame.Height(), 0));
}

// Palette and indices: what the GIF holds.
struct Indexed {
  liq_palette palette{};
  std::vector<std::vector<GifByteType>> frames;
  std::string error;
};

// One palette from the colours of every frame, then each frame in its
// indices, without dithering: the surfaces' shading ramps change slowly, and
// the nearest entries keep each frame closest to its own colours.
Indexed Quantise(const std::vector<ui::TBitmap>& frames) {
  Indexed indexed;
  const Liq<liq_attr> attr(liq_attr_create());
  if (!attr) return {{}, {}, "out of memory"};
  const Liq<liq_histogram> histogram(liq_histogram_create(attr.get()));
  for (const ui::TBitmap& frame : frames) {
    const Liq<liq_image> image = FrameImage(attr.get(), frame);
    if (!histogram || !image || liq_histogram_add_image(histogram.get(), attr.get(), image.get()))
      return {{}, {}, "the colours cannot be counted"};
  }
  liq_result* found = nullptr;
  if (liq_histogram_quantize(histogram.get(), attr.get(), &found) != LIQ_OK)
    return {{}, {}, "no palette can be made"};
  const Liq<liq_result> result(found);
  liq_set_dithering_level(found, 0);
  for (const ui::TBitmap& frame : frames) {
    const Liq<liq_image> image = FrameImage(attr.get(), frame);
    std::vector<GifByteType>& pixels = indexed.frames.emplace_back(
        static_cast<std::size_t>(frame.Width()) * frame.Height());
    if (!image || liq_write_remapped_image(found, image.get(), pixels.data(), pixels.size()))
      return {{}, {}, "a frame cannot be mapped to the palette"};
  }
  indexed.palette = *liq_get_palette(found);
  return indexed;
}

std::string GifProblem(int error) {
  const char* text = GifErrorString(error);
  return text ? text : "GIF error " + std::to_string(error);
}

int AppendBytes(GifFileType* gif, const GifByteType* data, int size) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(gif->UserData);
  bytes->insert(bytes->end(), data, data + size);
  return size;
}

// The palette padded with black to the power of two GIF asks for.
ColorMapObject* ColourMap(const liq_palette& palette) {
  GifColorType colours[256] = {};
  for (unsigned i = 0; i < palette.count; ++i)
    colours[i] = {palette.entries[i].r, palette.entries[i].g, palette.entries[i].b};
  return GifMakeMapObject(1 << GifBitSize(static_cast<int>(palette.count)), colours);
}

bool PutLoop(GifFileType* gif) {
  const GifByteType loopForever[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loopForever) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, std::vector<GifByteType>& pixels, int width, int height,
              int delay) {
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK ||
      EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_OK)
    return false;
  for (int y = 0; y < height; ++y)
    if (EGifPutLine(gif, pixels.data() + static_cast<std::size_t>(y) * width, width) != GIF_OK)
      return false;
  return true;
}

std::string Write(Indexed& indexed, int width, int height, int fps,
                  std::vector<unsigned char>& bytes) {
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendBytes, &error);
  if (!gif) return GifProblem(error);
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = ColourMap(indexed.palette);
  bool written = map && EGifPutScreenDesc(gif, width, height, map->BitsPerPixel, 0, map) == GIF_OK &&
                 PutLoop(gif);
  GifFreeMapObject(map);
  const int frames = static_cast<int>(indexed.frames.size());
  for (int k = 0; written && k < frames; ++k) {
    const int delay = (100 * (k + 1) + fps / 2) / fps - (100 * k + fps / 2) / fps;
    written = PutFrame(gif, indexed.frames[k], width, height, delay);
  }
  const int failure = gif->Error;
  if (EGifCloseFile(gif, &error) != GIF_OK && written) return GifProblem(error);
  return written ? "" : GifProblem(failure);
}

}  // namespace

bool IsGifName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".gif";
}

EncodedPicture EncodeAnimation(const std::vector<ui::TBitmap>& frames, int framesPerSecond) {
  EncodedPicture encoded;
  try {
    Indexed indexed = Quantise(frames);
    if (!indexed.error.empty()) return {{}, indexed.error};
    encoded.error = Write(indexed, frames.front().Width(), frames.front().Height(),
                          framesPerSecond, encoded.bytes);
  } catch (const std::bad_alloc&) {
    return {{}, "out of memory"};
  }
  if (!encoded.error.empty()) encoded.bytes.clear();
  return encoded;
}

}  // namespace cli
