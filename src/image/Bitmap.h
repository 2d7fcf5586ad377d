// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A device-independent bitmap with row access, as the drawing code expects:
// 24 bits a pixel in the byte order blue, green, red, row 0 at the top, rows
// padded to a multiple of four bytes. A new or enlarged bitmap is white.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace image {

enum class PixelFormat { Device, Bits24 };

// Gives a large block its pages in one call before anything is written to
// it: a picture faulted in page by page, on its first fill, took twice as
// long to allocate and fill.
template <class T>
struct TPrefaultingAllocator {
  using value_type = T;
  TPrefaultingAllocator() = default;
  template <class U>
  TPrefaultingAllocator(const TPrefaultingAllocator<U>&) {}
  T* allocate(std::size_t n);
  void deallocate(T* block, std::size_t n) { std::allocator<T>().deallocate(block, n); }
  friend bool operator==(const TPrefaultingAllocator&, const TPrefaultingAllocator&) = default;
};

// Asks the system to back the whole pages of [start, start + bytes) now.
void Prefault(void* start, std::size_t bytes);

template <class T>
T* TPrefaultingAllocator<T>::allocate(std::size_t n) {
  T* block = std::allocator<T>().allocate(n);
  Prefault(block, n * sizeof(T));
  return block;
}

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
  std::vector<std::uint8_t, TPrefaultingAllocator<std::uint8_t>> bytes_;
};

}  // namespace image
