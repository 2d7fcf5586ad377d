// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scenes on disk: a scene file of its own (.tess), or a PNG, PDF or SVG
// picture that Tessaline wrote, which carries the scene it was painted
// from.

#include <optional>
#include <string>

#include "imagefile/InputFile.h"
#include "imagefile/PictureEncoding.h"
#include "scene/SceneText.h"

namespace scenefile {

// The keyword of the PNG text chunk that holds the scene.
inline constexpr const char* kScenePictureKey = "Tessaline scene";

// The chunk a PNG painted from these texts with these options carries.
imagefile::PictureText ScenePictureText(const scene::TPanelTexts& texts, const scene::TDrawOptions& options);

// Why `scene` cannot be written to `target` (a file's name, as messages
// show it): a scene larger than a scene may be, in a file of its own or in
// a PNG, could not be opened again. "cannot write TARGET: why", or empty.
std::string SceneSizeProblem(const std::string& scene, const std::string& target);

// The same for a picture at `path`: a PNG, PDF or SVG carries its scene.
std::string PictureSceneProblem(const imagefile::PictureText& scene, const std::string& path);

// Reads the scene at `path`, a scene file or a Tessaline PNG, PDF or SVG,
// told apart by their first bytes; with streams among `kinds`, "-" is standard input, and
// a FIFO or a pipe is read once into memory. On failure `error` says
// "cannot open scene PATH: why" and the texts and options are the
// defaults; the warnings name the file too.
scene::TSceneRead OpenScene(const std::string& path,
                     imagefile::InputKinds kinds = imagefile::InputKinds::RegularAndStreams);

// Writes the scene through the safe writer (see ReplaceFile.h): the file is
// whole or as it was. A scene larger than a scene file may be is refused.
// Returns "cannot write PATH: why", empty on success.
std::string SaveScene(const scene::TPanelTexts& texts, const scene::TDrawOptions& options,
                      const std::string& path);

}  // namespace scenefile
