// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GridMemory.h"

#include <algorithm>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

#include "render/Facets.h"
#include "storage/LargeArrays.h"
#include "render/SurfaceSteps.h"
#include "render/Turntable.h"
#include "render/ValueOrStop.h"

namespace render {
namespace {

// Beyond the arrays: the storages' rounding to huge pages, the threads'
// heaps and the smaller arrays of a run.
constexpr std::uint64_t kSpareBytes = std::uint64_t{64} << 20;

// A number in a file of the kernel's, such as a cgroup's memory.max; none
// for "max" or an unreadable file.
std::optional<std::uint64_t> NumberIn(const std::string& path) {
  std::ifstream file(path);
  std::uint64_t value = 0;
  if (file >> value) return value;
  return std::nullopt;
}

// The process's mapped bytes, as the address-space limit counts them.
std::uint64_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// The folder of this process's memory cgroup (version 2), or "".
std::string CgroupFolder() {
  std::ifstream file("/proc/self/cgroup");
  for (std::string line; std::getline(file, line);)
    if (line.rfind("0::", 0) == 0) return "/sys/fs/cgroup" + line.substr(3);
  return "";
}

}  // namespace

std::uint64_t FineGridBytes(std::int32_t rows, std::int32_t columns, std::size_t corners,
                            const scene::TDrawOptions& options, bool valuesKept) {
  const std::uint64_t cells = std::uint64_t(std::max(0, rows - 2)) * std::max(0, columns - 2);
  const std::uint64_t points = std::uint64_t(rows) * columns;
  // The walk's distinct points: about one a grid point, R going forth and
  // back by a rounding step at most once more a row.
  const std::uint64_t distinct =
      std::min<std::uint64_t>(corners, 2 * (rows + 1) * std::uint64_t(columns + 1));
  const std::uint64_t grid = storage::LargeStorageBytes(TFacetGrid::Bytes(rows, columns));
  const std::uint64_t values =
      valuesKept ? 0
                 : storage::LargeStorageBytes(corners * sizeof(std::uint32_t)) +
                       storage::LargeStorageBytes(distinct * sizeof(TValueOr<geometry::TPoint3D>));
  const std::uint64_t walk = valuesKept ? 0 : storage::LargeStorageBytes(corners * 2 * sizeof(double));
  const std::uint64_t keys = storage::LargeStorageBytes(corners / 4 * 12);  // a depth, a shade, a mark
  const std::uint64_t painting = PaintingListBytes(options.exactHiding, points, cells);
  // Evaluating, sampling and painting in turn, the values kept throughout.
  return grid + values + std::max({walk, keys, painting}) + kSpareBytes;
}

TMemoryRoom MemoryRoom() {
  TMemoryRoom room{MachineMemory(), "on this machine"};
  const auto bound = [&](std::uint64_t bytes, const char* name) {
    if (bytes < room.bytes) room = {bytes, name};
  };
  const std::uint64_t mapped = MappedBytes();
  for (const auto& [resource, name] :
       {std::pair{RLIMIT_AS, "under the address-space limit (ulimit -v)"},
        std::pair{RLIMIT_DATA, "under the data limit (ulimit -d)"}}) {
    rlimit limit{};
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
      bound(limit.rlim_cur - std::min<std::uint64_t>(limit.rlim_cur, mapped), name);
  }
  if (const std::string folder = CgroupFolder(); !folder.empty())
    if (const std::optional<std::uint64_t> most = NumberIn(folder + "/memory.max"))
      bound(*most - std::min(*most, NumberIn(folder + "/memory.current").value_or(0)),
            "within the memory cgroup's limit");
  return room;
}

}  // namespace render
