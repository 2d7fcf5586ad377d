#pragma once
// A device-independent bitmap with row access, as the drawing code expects:
// 24 bits a pixel in the byte order blue, green, red, row 0 at the top, rows
// padded to a multiple of four bytes. A new or enlarged bitmap is white.

#include <cstdint>
#include <vector>

namespace ui {

enum class PixelFormat { Device, Bits24 };

class TBitmap {
 public:
  PixelFormat GetPixelFormat() const { return format_; }
  void SetPixelFormat(PixelFormat format) { format_ = format; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width) { Resize(width, height_); }
  void SetHeight(int height) { Resize(width_, height); }

  // Bytes from the start of one row to the start of the next.
  int Stride() const { return stride_; }
  // Address of the first byte of row y (0 is the top row).
  std::uint8_t* ScanLine(int y) { return bytes_.data() + static_cast<std::size_t>(y) * stride_; }
  const std::uint8_t* ScanLine(int y) const {
    return bytes_.data() + static_cast<std::size_t>(y) * stride_;
  }

 private:
  void Resize(int width, int height);

  PixelFormat format_ = PixelFormat::Device;
  int width_ = 0, height_ = 0, stride_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace ui
