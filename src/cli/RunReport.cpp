// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunReport.h"

#include <charconv>
#include <initializer_list>

#include "terminal/ShownText.h"

namespace cli {
namespace {

// The shortest text that reads back to the same Double.
std::string Number(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string Array(std::initializer_list<double> values) {
  std::string text = "[";
  for (double value : values) text += (text.size() > 1 ? ", " : "") + Number(value);
  return text + "]";
}

std::string Point(const graph3d::TPoint3D& p) { return Array({p.x, p.y, p.z}); }

// A JSON string of the text as a message shows it: control characters and
// bytes that are not UTF-8 are escapes (\x1b) already, so the report is
// UTF-8 and only quotes and backslashes are left to escape.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : Shown(text)) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

const char* StatusName(panel::TRunOutcome::End end) {
  switch (end) {
    case panel::TRunOutcome::End::Painted: return "ok";
    case panel::TRunOutcome::End::Message: return "message";
    case panel::TRunOutcome::End::Fault: return "fault";
  }
  return "fault";
}

}  // namespace

void WriteRunReport(std::ostream& out, const panel::TRunOutcome& run,
                    const messages::TMessageWhere& where, const graph3d::TViewState& v,
                    panel::TPictureShape shape, bool holes,
                    const std::optional<std::array<std::string, 3>>& formulas) {
  const auto& m = v.ProjMatrix;
  const std::string position =
      where.position ? std::to_string(*where.position + 1) : std::string("null");
  out << "{\n"
      << "  \"status\": \"" << StatusName(run.end) << "\",\n"
      << "  \"text\": " << Quoted(run.Text()) << ",\n"
      << "  \"where\": " << Quoted(where.where) << ",\n"
      << "  \"position\": " << position << ",\n";
  if (formulas)
    out << "  \"formulas\": {\"x\": " << Quoted((*formulas)[0]) << ", \"y\": "
        << Quoted((*formulas)[1]) << ", \"z\": " << Quoted((*formulas)[2]) << "},\n";
  out
      << "  \"I\": " << run.I << ",\n"
      << "  \"J\": " << run.J << ",\n"
      << "  \"N\": " << run.N << ",\n"
      << "  \"missing_cells\": " << run.missingCells << ",\n"
      << "  \"behind_eye\": " << run.behindEye << ",\n";
  if (holes)
    out << "  \"holes\": " << run.holes << ",\n"
        << "  \"first_hole\": "
        << (run.firstHole ? Quoted(messages::FirstHoleText(run)) : std::string("null")) << ",\n";
  out << "  \"DR\": " << Number(v.DR) << ",\n"
      << "  \"DS\": " << Number(v.DS) << ",\n"
      << "  \"R1\": " << Number(v.R1) << ",\n"
      << "  \"R2\": " << Number(v.R2) << ",\n"
      << "  \"S1\": " << Number(v.S1) << ",\n"
      << "  \"S2\": " << Number(v.S2) << ",\n"
      << "  \"Y2\": " << Number(v.Y2) << ",\n"
      << "  \"Eye\": " << Point(v.Eye) << ",\n"
      << "  \"Normal\": " << Point(v.Normal) << ",\n"
      << "  \"Light\": " << Point(v.Light) << ",\n"
      << "  \"ProjMatrix\": " << Array({m[0][0], m[0][1], m[1][0], m[1][1], m[2][0], m[2][1]})
      << ",\n"
      << "  \"ScaleX\": " << Number(v.ScaleX) << ",\n"
      << "  \"ScaleY\": " << Number(v.ScaleY) << ",\n"
      << "  \"OffsetX\": " << Number(v.OffsetX) << ",\n"
      << "  \"OffsetY\": " << Number(v.OffsetY) << ",\n"
      << "  \"Width\": " << shape.width << ",\n"
      << "  \"Height\": " << shape.height << ",\n"
      << "  \"Antialias\": " << shape.antialias << "\n"
      << "}\n";
}

}  // namespace cli
