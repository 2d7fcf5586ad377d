// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Blocks of many megabytes, such as a large picture and its PNG rows, on
// huge pages: at 8192 pixels a side the 49,000 small pages of the rows took
// longer to fault in, on every thread at once, than the bytes took to write.

#include <cstddef>

namespace image {

// Below this a block is left to small pages: a huge page is cleared whole
// on its first touch.
inline constexpr std::size_t kHugeBlock = std::size_t{8} << 20;

// Asks for huge pages under the whole small pages of [start, start + bytes)
// when the block is at least kHugeBlock long; whether the system agreed (a
// refusal changes nothing else).
bool AdviseHugeBlock(void* start, std::size_t bytes);

}  // namespace image
