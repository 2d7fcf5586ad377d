// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a scene file. Every read must end with the panel's
// texts and draw options or a message naming why, never anything else; a
// failed read must leave the defaults and no warnings, and a scene read
// must come back the same when written down and read again.

#include <cstdint>
#include <string_view>

#include "Endings.h"
#include "scene/SceneText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::Require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const panel::TSceneRead read = panel::ReadScene(text);
  if (!read.read) {
    Require(!read.error.empty(), "a failed read says why");
    Require(read.texts == panel::DefaultTexts() && read.options == panel::TDrawOptions{} &&
                read.warnings.empty(),
            "a failed read changes nothing");
    return 0;
  }
  Require(read.error.empty(), "a read has no error");
  const panel::TSceneRead again = panel::ReadScene(panel::WriteScene(read.texts, read.options));
  Require(again.read && again.warnings.empty(), "a written scene reads back");
  Require(again.texts == read.texts && again.options == read.options,
          "a written scene reads back the same");
  return 0;
}
