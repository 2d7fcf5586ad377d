// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A device-independent bitmap with row access, as the drawing code expects:
// 24 bits a pixel in the byte order blue, green, red, row 0 at the top, rows
// padded to a multiple of four bytes. A new or enlarged bitmap is white.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace image {

enum class PixelFormat { Device, Bits24 };

// Gives a large block its pages in one call before anything is written to
// it: a picture faulted in page by page, on its first fill, took twice as
// long to allocate and fill. A block large enough for huge pages gets them
// instead, faulted in by whichever threads first write to it. Its items are
// left as they come (the bitmap writes every byte itself).
template <class T>
struct TPrefaultingAllocator {
  using value_type = T;
  TPrefaultingAllocator() = default;
  template <class U>
  TPrefaultingAllocator(const TPrefaultingAllocator<U>&) {}
  T* allocate(std::size_t n);
  void deallocate(T* block, std::size_t n) { std::allocator<T>().deallocate(block, n); }
  template <class U>
  void construct(U* item) noexcept {
    ::new (static_cast<void*>(item)) U;
  }
  friend bool operator==(const TPrefaultingAllocator&, const TPrefaultingAllocator&) = default;
};

// Asks the system to back the whole pages of [start, start + bytes) now, or
// with huge pages as they are touched.
void Prefault(void* start, std::size_t bytes);

// Runs fill(from, to) for pieces [from, to) that together make [0, count),
// perhaps several at once on other threads, and returns when all are done.
using TSpread = std::function<void(std::size_t count,
                                   const std::function<void(std::size_t, std::size_t)>& fill)>;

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
  void SetWidth(int width) { Resize(width, height_, {}); }
  void SetHeight(int height) { Resize(width_, height, {}); }
  // Both at once, the rows made as `spread` runs their pieces: a large
  // picture's pages are then first written, and cleared by the system, on
  // every thread that takes a piece.
  void SetSize(int width, int height, const TSpread& spread) { Resize(width, height, spread); }

  // Bytes from the start of one row to the start of the next.
  int Stride() const { return stride_; }
  // Address of the first byte of row y (0 is the top row).
  std::uint8_t* ScanLine(int y) { return bytes_.data() + static_cast<std::size_t>(y) * stride_; }
  const std::uint8_t* ScanLine(int y) const {
    return bytes_.data() + static_cast<std::size_t>(y) * stride_;
  }

 private:
  void Resize(int width, int height, const TSpread& spread);

  PixelFormat format_ = PixelFormat::Device;
  int width_ = 0, height_ = 0, stride_ = 0;
  std::vector<std::uint8_t, TPrefaultingAllocator<std::uint8_t>> bytes_;
};

}  // namespace image
