// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour of a line from one end to the other: each channel gains a
// Single increment per step, accumulated in Singles and rounded to the
// nearest byte, halves to even. The three channels run in three lanes of
// one SSE register (the fourth stays 0); lane by lane the packed addition
// and conversion round exactly as their scalar forms do.

#include <array>
#include <cstdint>

#include <emmintrin.h>

#include "raster/Colour.h"

namespace raster {

// Colours in pixel byte order: blue, green, red.
using TPixelColour = std::array<std::uint8_t, 3>;

inline TPixelColour InPixelOrder(TRgb c) { return {c.blue, c.green, c.red}; }

class ColourRun {
 public:
  // Starts a run of n steps from `start` to `end`; n > 0.
  void Start(const TPixelColour& start, const TPixelColour& end, int n) {
    // Each increment is (end - start) / n formed in extended precision and
    // rounded to Single. Both operands are integers a Single holds exactly
    // (|end - start| <= 255, n below 2^24), and rounding a quotient of
    // Singles first to 64 bits and then to 24 gives the correctly rounded
    // Single quotient, so the packed Single division gives the same bits.
    // Set lane by lane in registers: a vector load of values just stored one
    // by one would wait for the stores.
    const __m128i steps =
        _mm_setr_epi32(end[0] - start[0], end[1] - start[1], end[2] - start[2], 0);
    increment_ = _mm_div_ps(_mm_cvtepi32_ps(steps), _mm_set1_ps(static_cast<float>(n)));
    value_ = _mm_setr_ps(start[0], start[1], start[2], 0.0f);
  }

  // One step further; every step counts, written or not.
  void Step() { value_ = _mm_add_ps(value_, increment_); }

  // The current colour into the three bytes at `pixel`.
  void Write(std::uint8_t* pixel) const {
    // Rounds in the current mode, to nearest with halves to even; of each
    // lane only the low byte is kept, as a byte store of the integer would.
    const __m128i rounded = _mm_and_si128(_mm_cvtps_epi32(value_), _mm_set1_epi32(0xFF));
    const __m128i words = _mm_packs_epi32(rounded, rounded);
    const auto bytes =
        static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    pixel[0] = static_cast<std::uint8_t>(bytes);
    pixel[1] = static_cast<std::uint8_t>(bytes >> 8);
    pixel[2] = static_cast<std::uint8_t>(bytes >> 16);
  }

 private:
  __m128 value_ = _mm_setzero_ps(), increment_ = _mm_setzero_ps();
};

}  // namespace raster
