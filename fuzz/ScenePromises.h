// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every read of a scene promises, whatever it was read from: a failed
// read says why and leaves the defaults and no warnings; a scene read comes
// back the same when written down and read again.

#include "Endings.h"
#include "scene/SceneText.h"

namespace fuzzing {

inline void RequireScenePromises(const scene::TSceneRead& read) {
  if (!read.read) {
    Require(!read.error.empty(), "a failed read says why");
    Require(read.texts == scene::DefaultTexts() && read.options == scene::TDrawOptions{} &&
                read.warnings.empty(),
            "a failed read changes nothing");
    return;
  }
  Require(read.error.empty(), "a read has no error");
  const scene::TSceneRead again = scene::ReadScene(scene::WriteScene(read.texts, read.options));
  Require(again.read && again.warnings.empty(), "a written scene reads back");
  Require(again.texts == read.texts && again.options == read.options,
          "a written scene reads back the same");
}

}  // namespace fuzzing
