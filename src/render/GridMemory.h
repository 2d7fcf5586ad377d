// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory a run on a fine grid needs, and the memory this process may
// still take: a fine grid is refused before anything is evaluated when the
// one does not fit the other.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "scene/DrawOptions.h"

namespace render {

// The most a run makes at once on a grid of `rows` x `columns` whose walk
// visits `corners` corners (4 per cell): the grid, the corners' values and
// their distinct points (unless `valuesKept` from an earlier run), the
// sampling's keys and the painting list.
std::uint64_t FineGridBytes(std::int32_t rows, std::int32_t columns, std::size_t corners,
                            const scene::TDrawOptions& options, bool valuesKept = false);

// What this process may still take, and which bound says so: the machine's
// memory, the address-space and data limits (ulimit -v, -d) less what is
// mapped already, and the memory cgroup's limit less its use.
struct TMemoryRoom {
  std::uint64_t bytes;
  std::string bound;  // "on this machine", "under the address-space limit (ulimit -v)", ...
};
TMemoryRoom MemoryRoom();

}  // namespace render
