// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a scene file. Every read must end with the panel's
// texts and draw options or a message naming why, never anything else; a
// failed read must leave the defaults and no warnings, and a scene read
// must come back the same when written down and read again.

#include <cstdint>
#include <string_view>

#include "Endings.h"
#include "ScenePromises.h"
#include "scene/SceneText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const scene::TSceneRead read = scene::ReadScene(text);
  fuzzing::RequireScenePromises(read);
  return 0;
}
