#include "render/MessageOrigin.h"

#include <array>
#include <charconv>

namespace cli {
namespace {

constexpr std::array<const char*, 3> kNames = {"x(r,s)", "y(r,s)", "z(r,s)"};

// The shortest text that reads back to the same Double.
std::string Exact(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

std::string LocatedMessage(const panel::TRunOutcome& run, const graph3d::TViewState& state) {
  if (run.formula < 0) return run.Text();
  std::string said = kNames[run.formula];
  // Malformed code fails for every r and s: the point would tell nothing.
  const bool atPoint = run.stage == panel::TRunStage::Sampling &&
                       run.message != graph3d::TMessage::MalformedExpression;
  if (atPoint) said += " at r = " + Exact(state.R) + ", s = " + Exact(state.S);
  return said + ": " + run.Text();
}

}  // namespace cli
