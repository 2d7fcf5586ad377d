// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunReport.h"

#include <initializer_list>

#include "numeric/NumberRule.h"
#include "terminal/ShownText.h"

namespace cli {

using numeric::RoundTripText;
using terminal::Shown;
namespace {

// Builds the report as JSON text by hand and streams it in a fixed key order. WriteRunReport is
// the entry point; the helpers before it hold no state and turn one value each into JSON. Texts go
// through Quoted and the view's figures through RoundTripText, singly or as lists from Array. Each
// optional block ends with its own comma and the last key is always written, so leaving a block
// out keeps the commas right.
std::string Array(std::initializer_list<double> values) {
  std::string text = "[";
  // Text longer than the opening bracket means a value is already in, so three values get two
  // separators and an empty list gives "[]".
  for (double value : values) text += (text.size() > 1 ? ", " : "") + RoundTripText(value);
  return text + "]";
}

std::string Point(const geometry::TPoint3D& p) { return Array({p.x, p.y, p.z}); }

// A JSON string of the text as a message shows it: control characters and
// bytes that are not UTF-8 are escapes (\x1b) already, so the report is
// UTF-8 and only quotes and backslashes are left to escape.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : Shown(text)) {
    // The backslash of an escape made by Shown is doubled too: a JSON reader gets back the four
    // characters \x1b, not the control byte.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

const char* StatusName(render::TRunOutcome::End end) {
  switch (end) {
    case render::TRunOutcome::End::Painted: return "ok";
    case render::TRunOutcome::End::Message: return "message";
    case render::TRunOutcome::End::Fault: return "fault";
  }
  // Reached only by a value outside the three named ones, which is then reported as a fault.
  return "fault";
}

}  // namespace

void WriteRunReport(std::ostream& out, const render::TRunOutcome& run,
                    const messages::TMessageWhere& where, const render::TViewState& v,
                    render::TPictureShape shape, bool holes,
                    const std::optional<std::array<std::string, 3>>& formulas) {
  const auto& m = v.ProjMatrix;
  // Kept as text so that a missing position becomes a bare null; a stored position of 4 is written
  // as 5.
  const std::string position =
      where.position ? std::to_string(*where.position + 1) : std::string("null");
  out << "{\n"
      << "  \"status\": \"" << StatusName(run.end) << "\",\n"
      << "  \"text\": " << Quoted(run.Text()) << ",\n"
      << "  \"where\": " << Quoted(where.where) << ",\n"
      << "  \"position\": " << position << ",\n";
  // Without formulas the key is left out altogether, not written as null.
  if (formulas)
    out << "  \"formulas\": {\"x\": " << Quoted((*formulas)[0]) << ", \"y\": "
        << Quoted((*formulas)[1]) << ", \"z\": " << Quoted((*formulas)[2]) << "},\n";
  out
      << "  \"I\": " << run.I << ",\n"
      << "  \"J\": " << run.J << ",\n"
      << "  \"N\": " << run.N << ",\n"
      << "  \"missing_cells\": " << run.missingCells << ",\n"
      << "  \"behind_eye\": " << run.behindEye << ",\n";
  // When holes are asked for but none was recorded as first, first_hole is null, and FirstHoleText
  // is not called.
  if (holes)
    out << "  \"holes\": " << run.holes << ",\n"
        << "  \"first_hole\": "
        << (run.firstHole ? Quoted(messages::FirstHoleText(run)) : std::string("null")) << ",\n";
  out << "  \"DR\": " << RoundTripText(v.DR) << ",\n"
      << "  \"DS\": " << RoundTripText(v.DS) << ",\n"
      << "  \"R1\": " << RoundTripText(v.R1) << ",\n"
      << "  \"R2\": " << RoundTripText(v.R2) << ",\n"
      << "  \"S1\": " << RoundTripText(v.S1) << ",\n"
      << "  \"S2\": " << RoundTripText(v.S2) << ",\n"
      << "  \"Y2\": " << RoundTripText(v.Y2) << ",\n"
      << "  \"Eye\": " << Point(v.Eye) << ",\n"
      << "  \"Normal\": " << Point(v.Normal) << ",\n"
      << "  \"Light\": " << Point(v.Light) << ",\n"
      << "  \"ProjMatrix\": " << Array({m[0][0], m[0][1], m[1][0], m[1][1], m[2][0], m[2][1]})
      << ",\n"
      << "  \"ScaleX\": " << RoundTripText(v.ScaleX) << ",\n"
      << "  \"ScaleY\": " << RoundTripText(v.ScaleY) << ",\n"
      << "  \"OffsetX\": " << RoundTripText(v.OffsetX) << ",\n"
      << "  \"OffsetY\": " << RoundTripText(v.OffsetY) << ",\n"
      << "  \"Width\": " << shape.width << ",\n"
      << "  \"Height\": " << shape.height << ",\n"
      << "  \"Antialias\": " << shape.antialias << "\n"
      << "}\n";
}

}  // namespace cli
