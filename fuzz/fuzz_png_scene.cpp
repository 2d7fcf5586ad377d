// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a picture's file opened as a scene, read as the desktop
// and `render --scene` read it: the first bytes once, then a PNG's chunks
// on from the same open. Every read must end with the scene or a message
// naming why, never anything else; a failed read must leave the defaults
// and no warnings, and a scene read must come back the same when written
// down and read again.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "Endings.h"
#include "ScenePromises.h"
#include "scenefile/SceneFiles.h"

namespace {

// A file in memory that every input is written into, opened by its name.
struct MemoryFile {
  int fd = memfd_create("fuzz_png_scene", 0);
  std::string path = "/proc/self/fd/" + std::to_string(fd);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::Require;
  static const MemoryFile file;
  Require(file.fd >= 0 && ftruncate(file.fd, 0) == 0 &&
              pwrite(file.fd, data, size, 0) == static_cast<ssize_t>(size),
          "the input is in the file");
  const scene::TSceneRead read = scenefile::OpenScene(file.path, imagefile::InputKinds::Regular);
  fuzzing::RequireScenePromises(read);
  return 0;
}
