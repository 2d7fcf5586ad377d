// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of output formats: each of its endings is claimed by the
// writer its row names and by no other, in any case; the dialogs offer
// exactly their rows; and an ending the table lacks is no one's.

#include "imagefile/OutputFormats.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "imagefile/AnimationEncoding.h"
#include "imagefile/PictureEncoding.h"
#include "mesh/MeshFormats.h"
#include "vectorfile/VectorFile.h"
#include "videofile/VideoEncoding.h"

namespace {

using imagefile::OutputKind;

// The kinds whose writers claim a name.
std::set<OutputKind> Claims(const std::string& name) {
  std::set<OutputKind> kinds;
  if (imagefile::FormatOfName(name)) kinds.insert(OutputKind::Picture);
  if (vectorfile::VectorFormatOfName(name)) kinds.insert(OutputKind::Vector);
  if (imagefile::IsGifName(name)) kinds.insert(OutputKind::Animation);
  if (videofile::VideoFormatOfName(name)) kinds.insert(OutputKind::Video);
  if (mesh::MeshFormatOfName(name)) kinds.insert(OutputKind::Mesh);
  return kinds;
}

TEST(OutputFormats, EachEndingIsItsWritersAloneInAnyCase) {
  std::set<std::string_view> seen;
  for (const imagefile::OutputFormatRow& row : imagefile::OutputFormats()) {
    SCOPED_TRACE(std::string(row.ending));
    EXPECT_TRUE(seen.insert(row.ending).second);
    std::string upper(row.ending);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& name : {"dir.x/a" + std::string(row.ending), "A" + upper}) {
      EXPECT_EQ(Claims(name), std::set<OutputKind>{row.kind}) << name;
      ASSERT_TRUE(imagefile::OutputFormatOfName(name));
      EXPECT_EQ(imagefile::OutputFormatOfName(name)->format, row.format);
    }
    // A name that is only an ending names no file of that kind.
    EXPECT_TRUE(Claims("dir/" + std::string(row.ending)).empty());
  }
  for (const char* other : {"a.jpg", "a.avi", "a.tess", "a", "a.png.tmp", "a.pdf/"})
    EXPECT_TRUE(Claims(other).empty()) << other;
}

TEST(OutputFormats, TheDialogsOfferTheirRows) {
  EXPECT_EQ(imagefile::DialogFilter(imagefile::OutputDialog::SavePicture),
            "Pictures (*.png *.bmp *.ppm *.pdf *.svg)");
  EXPECT_EQ(imagefile::DialogFilter(imagefile::OutputDialog::SaveTurntable),
            "Animations and videos (*.gif *.mp4 *.webm)");
  EXPECT_EQ(imagefile::DialogFilter(imagefile::OutputDialog::ExportSurface),
            "Meshes (*.obj *.ply *.stl *.glb)");
  EXPECT_EQ(imagefile::PictureEndings(), ".png, .bmp, .ppm");
  EXPECT_EQ(vectorfile::VectorEndings(), ".pdf or .svg");
  EXPECT_EQ(videofile::VideoEndings(), ".mp4 or .webm");
  EXPECT_EQ(mesh::MeshEndings(), ".obj, .ply, .stl or .glb");
}

}  // namespace
