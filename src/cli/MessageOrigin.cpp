#include "cli/MessageOrigin.h"

#include <array>
#include <charconv>

#include "Graph3d_2005/PostfixCode.h"
#include "numeric/FloatFault.h"

namespace cli {
namespace {

constexpr std::array<const char*, 3> kNames = {"x(r,s)", "y(r,s)", "z(r,s)"};

// The shortest text that reads back to the same Double.
std::string Exact(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

bool IsCompileMessage(const std::string& text) {
  return text == graph3d::message::BadExpression || text == graph3d::message::BadNumber;
}

// The message or fault text of one evaluation at the view's R and S.
std::string Evaluated(graph3d::TDraw3D& view, const graph3d::TPostfixCode& code) {
  std::string message;
  try {
    view.EvaluateCode(code, message);
  } catch (const numeric::FloatFaultError& fault) {
    message = fault.Text();
  }
  return message;
}

}  // namespace

MessageOrigin FindMessageOrigin(const panel::StartRun& run, graph3d::TDraw3D& view,
                                const std::string& text) {
  if (IsCompileMessage(text)) {
    const std::array<const std::string*, 3> formulas = {&run.RovX, &run.RovY, &run.RovZ};
    for (std::size_t i = 0; i < formulas.size(); ++i) {
      std::string message;
      graph3d::TPostfixCode code;
      view.CompileExpression(*formulas[i], message, code);
      if (!message.empty()) return message == text ? MessageOrigin{kNames[i]} : MessageOrigin{};
    }
    return {};
  }
  const std::array<const graph3d::TPostfixCode*, 3> codes = {&run.CodeX, &run.CodeY, &run.CodeZ};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::string message = Evaluated(view, *codes[i]);
    if (message.empty()) continue;
    if (message != text) return {};  // the run stopped elsewhere
    // A malformed code fails for every r and s: the point tells nothing.
    const bool atPoint = message != graph3d::message::MalformedExpression;
    return {kNames[i], atPoint, view.R, view.S};
  }
  return {};
}

std::string WithOrigin(std::string_view formula, bool atPoint, double r, double s,
                       std::string_view text) {
  std::string said(formula);
  if (atPoint) said += " at r = " + Exact(r) + ", s = " + Exact(s);
  if (!said.empty()) said += ": ";
  return said.append(text);
}

}  // namespace cli
