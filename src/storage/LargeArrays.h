// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory for a run's large arrays. On this program's largest grids the
// first touch of each 4 KB page, a fault into the kernel, cost more than
// the arithmetic done on it; so large arrays are asked to be backed by
// 2 MB pages, and the working arrays are left unconstructed until the part
// of the work that fills an item writes it.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace storage {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Asks the system to back [start, start + bytes), rounded out to whole
// pages and up to the end of the huge page it ends in, with huge pages, when
// it is large enough to gain from them: the first touch of a huge page
// clears all 2 MB of it, which a small array would not repay. A refusal
// changes nothing else.
void AdviseHugePages(void* start, std::size_t bytes);

// The bytes of the mappings kept for later storages (see TLargeStorage).
std::size_t KeptStorageBytes();

// The memory a storage of `bytes` takes once it is all written: whole huge
// pages when it is large.
std::size_t LargeStorageBytes(std::size_t bytes);

// Raw storage of at least `bytes`: from its own mapping, starting on a huge
// page, when it is large; else from the heap. A mapping is backed by huge
// pages where the system allows, unless `advise` is false: then only the
// parts the user later advises are. Mappings backed by huge pages are kept
// when given back, up to a bound, and handed to later storages of their
// length whole, or their pages moved into the start of longer or shorter
// ones: such bytes are what the last user left. Throws std::bad_alloc when
// there is no memory.
class TLargeStorage {
 public:
  TLargeStorage() = default;
  explicit TLargeStorage(std::size_t bytes, bool advise = true);
  ~TLargeStorage();
  TLargeStorage(TLargeStorage&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        mapped_(std::exchange(other.mapped_, 0)),
        advised_(other.advised_) {}
  TLargeStorage& operator=(TLargeStorage other) noexcept {
    std::swap(data_, other.data_);
    std::swap(mapped_, other.mapped_);
    std::swap(advised_, other.advised_);
    return *this;
  }
  void* Data() const { return data_; }

 private:
  void* data_ = nullptr;
  std::size_t mapped_ = 0;  // the mapping's length; 0 when from the heap
  bool advised_ = false;    // a mapping backed by huge pages from the start
};

// An array of `size` items, each constructed by the part of the work that
// fills it, so that no thread first writes the whole of it.
template <class T>
class TUnfilled {
  static_assert(std::is_trivially_destructible_v<T>);

 public:
  TUnfilled() = default;
  explicit TUnfilled(std::size_t size) : storage_(size * sizeof(T)) {}
  void Fill(std::size_t n, const T& value) { std::construct_at(Items() + n, value); }
  // Item n as its type makes it, for the work to fill in place.
  T& Fill(std::size_t n) { return *std::construct_at(Items() + n); }
  const T& operator[](std::size_t n) const { return Items()[n]; }

 private:
  T* Items() const { return static_cast<T*>(storage_.Data()); }
  TLargeStorage storage_;
};

// One large array of plain records, left unwritten: constructing its items
// would write every page, so it is taken as it lies in fresh storage (as
// from malloc), each item coming to life as the work writes it. No page of
// it is touched, nor backed by huge pages, before the work that fills a part
// of it advises and writes that part.
template <class T>
class TLargeArray {
  static_assert(std::is_array_v<T> && std::is_trivially_copyable_v<std::remove_all_extents_t<T>>);

 public:
  TLargeArray() : storage_(sizeof(T), false) {}
  T& operator*() const { return *std::launder(static_cast<T*>(storage_.Data())); }

 private:
  TLargeStorage storage_;
};

}  // namespace storage
