// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefile/OutputFormats.h"

#include <array>

#include "imagefile/FileEndings.h"

namespace imagefile {
namespace {

using enum OutputFormat;
using enum OutputKind;
using enum OutputDialog;

// Holds the table of output formats and answers questions about it by walking its rows in order. A
// name is matched by its ending, and lists of endings are gathered by kind or by dialog. The
// dialog filters are built from those lists, so a new row appears in them without further change,
// at the place it has here. The array's size must grow with the rows: a size too large would leave
// blank rows that count as Picture.
constexpr std::array<OutputFormatRow, 12> kFormats{{
    {".png", Png, Picture, "imagefile: libpng, the scene in a text chunk", SavePicture, true},
    {".bmp", Bmp, Picture, "imagefile", SavePicture, false},
    {".ppm", Ppm, Picture, "imagefile", SavePicture, false},
    {".pdf", Pdf, Vector, "vectorfile: a Gouraud mesh, the scene in the keywords", SavePicture, true},
    {".svg", Svg, Vector, "vectorfile: gradients, the scene in the metadata", SavePicture, true},
    {".gif", Gif, Animation, "imagefile: giflib and libimagequant", SaveTurntable, false},
    {".mp4", Mp4, Video, "videofile: FFmpeg's libx264", SaveTurntable, false},
    {".webm", WebM, Video, "videofile: FFmpeg's libvpx-vp9", SaveTurntable, false},
    {".obj", Obj, Mesh, "mesh", ExportSurface, false},
    {".ply", Ply, Mesh, "mesh", ExportSurface, false},
    {".stl", Stl, Mesh, "mesh", ExportSurface, false},
    {".glb", Glb, Mesh, "mesh: tinygltf", ExportSurface, false},
}};

// The texts of one dialog; `files` is the label that DialogFilter puts before the bracketed
// endings.
struct DialogDesign {
  OutputDialog dialog;
  std::string_view title, files;
};
constexpr DialogDesign kDialogs[] = {
    {SavePicture, "Save picture", "Pictures"},
    {SaveTurntable, "Save turntable", "Animations and videos"},
    {ExportSurface, "Export surface", "Meshes"},
};

// A dialog without an entry in kDialogs gets the first entry's texts, so the reference is valid
// for any value.
const DialogDesign& DesignOf(OutputDialog dialog) {
  for (const DialogDesign& design : kDialogs)
    if (design.dialog == dialog) return design;
  return kDialogs[0];
}

}  // namespace

std::span<const OutputFormatRow> OutputFormats() { return kFormats; }

// The comparison is exact and the table is in lower case, so a match in any letter case rests on
// what NameEnding returns.
std::optional<OutputFormatRow> OutputFormatOfName(std::string_view path) {
  const std::string ending = NameEnding(path);
  for (const OutputFormatRow& row : kFormats)
    if (row.ending == ending) return row;
  return std::nullopt;
}

// The views point at the table's string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> EndingsOf(OutputKind kind) {
  std::vector<std::string_view> endings;
  for (const OutputFormatRow& row : kFormats)
    if (row.kind == kind) endings.push_back(row.ending);
  return endings;
}

std::vector<std::string_view> EndingsOf(OutputDialog dialog) {
  std::vector<std::string_view> endings;
  for (const OutputFormatRow& row : kFormats)
    if (row.dialog == dialog) endings.push_back(row.ending);
  return endings;
}

std::string_view DialogTitle(OutputDialog dialog) { return DesignOf(dialog).title; }

std::string DialogFilter(OutputDialog dialog) {
  std::string filter = std::string(DesignOf(dialog).files) + " (";
  // The bracket just written marks the first ending, which gets no blank before it: "Meshes ("
  // grows to "Meshes (*.obj" and then "Meshes (*.obj *.ply".
  for (const std::string_view ending : EndingsOf(dialog))
    filter += (filter.back() == '(' ? "*" : " *") + std::string(ending);
  return filter + ")";
}

}  // namespace imagefile
