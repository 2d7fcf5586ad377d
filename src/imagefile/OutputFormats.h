// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every kind of file the program writes, in one table: the ending that
// asks for it, what it holds, the library that writes it and the desktop
// dialog that offers it. The command line's -o and --export-mesh and the
// desktop's Save picture, Save turntable and Export surface all choose by
// this table, and name its endings when they refuse another.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace imagefile {

enum class OutputFormat { Png, Bmp, Ppm, Pdf, Svg, Gif, Mp4, WebM, Obj, Ply, Stl, Glb };

enum class OutputKind {
  Picture,  // pixels (imagefile)
  Vector,   // the painted shapes (vectorfile)
  Animation,  // a GIF of frames (imagefile)
  Video,    // H.264 or VP9 frames (videofile)
  Mesh,     // the painted grid's triangles (mesh)
};

// The desktop's dialogs that write files.
enum class OutputDialog { SavePicture, SaveTurntable, ExportSurface };

struct OutputFormatRow {
  std::string_view ending;  // lower case, with its dot
  OutputFormat format;
  OutputKind kind;
  std::string_view writer;  // the layer, and the library it writes with
  OutputDialog dialog;      // the one that offers it
  bool scene;               // carries the scene it was painted from, for Open
};

std::span<const OutputFormatRow> OutputFormats();

// The row of a file name's ending, in any case; none for another ending or
// a name that is only an ending.
std::optional<OutputFormatRow> OutputFormatOfName(std::string_view path);

// The endings of one kind, or those one dialog offers, in the table's
// order.
std::vector<std::string_view> EndingsOf(OutputKind kind);
std::vector<std::string_view> EndingsOf(OutputDialog dialog);

// The dialog's title and its name filter: "Save picture", "Pictures
// (*.png *.bmp *.ppm *.pdf *.svg)".
std::string_view DialogTitle(OutputDialog dialog);
std::string DialogFilter(OutputDialog dialog);

}  // namespace imagefile
