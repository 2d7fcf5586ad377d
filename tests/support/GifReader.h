// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads an animated GIF back through giflib: its size, frames, delays, loop
// and each frame's colours through the global palette.

#include <gif_lib.h>

#include <string>
#include <vector>

#include "support/PictureReader.h"

namespace testing_support {

// The animation as giflib reads it back.
struct DecodedGif {
  int width = 0, height = 0, frames = 0;
  bool loopsForever = false, localPalettes = false;
  std::vector<int> delays;           // hundredths of a second
  std::vector<RgbPicture> pictures;  // each frame through the global palette
};

inline DecodedGif DecodeGif(const std::string& path) {
  DecodedGif decoded;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return decoded;
  if (DGifSlurp(gif) == GIF_OK && gif->SColorMap) {
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    decoded.frames = gif->ImageCount;
    for (int k = 0; k < gif->ImageCount; ++k) {
      const SavedImage& image = gif->SavedImages[k];
      decoded.localPalettes |= image.ImageDesc.ColorMap != nullptr;
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, k, &control);
      decoded.delays.push_back(control.DelayTime);
      for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
        const ExtensionBlock* block = image.ExtensionBlocks + e;
        if (block->Function == APPLICATION_EXT_FUNC_CODE && block->ByteCount == 11 &&
            std::string(reinterpret_cast<char*>(block->Bytes), 11) == "NETSCAPE2.0") {
          const GifByteType* loop = block[1].Bytes;
          decoded.loopsForever = loop[0] == 1 && loop[1] == 0 && loop[2] == 0;
        }
      }
      RgbPicture& picture = decoded.pictures.emplace_back();
      picture.width = image.ImageDesc.Width;
      picture.height = image.ImageDesc.Height;
      for (int i = 0; i < picture.width * picture.height; ++i) {
        const GifColorType colour = gif->SColorMap->Colors[image.RasterBits[i]];
        picture.rgb.insert(picture.rgb.end(), {colour.Red, colour.Green, colour.Blue});
      }
    }
  }
  DGifCloseFile(gif, &error);
  return decoded;
}

}  // namespace testing_support
