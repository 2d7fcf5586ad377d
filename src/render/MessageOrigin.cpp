/*
 * Turns a run's outcome into text saying where it failed. MessageWhere gathers the parts, taking a
 * formula's failure from the run and a grid's from MessageField, and LocatedMessage joins them
 * into terminal lines. Both read the point from the view state, so it must still hold the R and S
 * at which the run stopped.
 */
#include "render/MessageOrigin.h"

#include <charconv>
#include <cstdlib>

#include "formula/Formula.h"
#include "render/Facets.h"
#include "render/MessageField.h"

namespace panel {
namespace {

using graph3d::TMessage;

// Indexed by a run's formula number, 0 to 2, in the same order as MessageField's list.
constexpr field::Field kFormulas[] = {field::EditRovX, field::EditRovY, field::EditRovZ};

// The shortest text that reads back to the same Double.
std::string Exact(double value) {
  // The longest shortest form of a Double takes 24 characters; to_chars writes no terminator, so
  // the result's pointer marks the end.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// What a grid's message is about: the range or count named by its edit.
std::string GridWhere(const TRunOutcome& run, const graph3d::TViewState& state,
                      const TPanelTexts& texts) {
  const std::optional<field::Field> f = MessageField(run, state);
  if (!f) return "";
  std::string where = std::string(FieldName(*f)) + ": " + texts[*f];
  // 501 rows and 101 columns, less 3 each, give the 498 × 98 shown.
  if (run.message == TMessage::TooManySegments)
    where += "; the grid holds at most " + std::to_string(kGridRows - 3) + " \u00d7 " +
             std::to_string(kGridColumns - 3) + " segments (steps r: " + Exact(state.DR) +
             ", s: " + Exact(state.DS) + ")";
  return where;
}

}  // namespace

std::size_t CharacterCount(std::string_view text, std::size_t end) {
  std::size_t count = 0;
  // Counts lead bytes only: in "a×b" the × takes two bytes, so an end of 3 gives 2 characters. An
  // end past the text stops at its length.
  for (std::size_t i = 0; i < end && i < text.size(); ++i)
    count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;  // not a continuation byte
  return count;
}

TMessageWhere MessageWhere(const TRunOutcome& run, const graph3d::TViewState& state,
                           const TPanelTexts& texts) {
  TMessageWhere said;
  if (run.end == TRunOutcome::End::Painted) return said;
  if (run.notANumber) return said;  // the message's own second line names the edit
  if (run.end == TRunOutcome::End::Message) said.gloss = graph3d::MessageGloss(run.message);
  // A negative number means no formula failed, which also keeps it from indexing kFormulas below.
  if (run.formula < 0) {
    if (run.end == TRunOutcome::End::Message) said.where = GridWhere(run, state, texts);
    return said;
  }
  const field::Field f = kFormulas[run.formula];
  said.formula = texts[f];
  said.where = FieldName(f);
  if (said.formula.empty()) {
    said.where += ", which is empty";
  } else if (run.stage == TRunStage::Compiling) {
    // Compiles again to find the stop as a byte offset; position counts from 0 and the text from
    // 1, so position 10 reads "character 11".
    if (const std::optional<std::size_t> stop = graph3d::CompileStop(said.formula)) {
      said.position = CharacterCount(said.formula, *stop);
      said.where += " at character " + std::to_string(*said.position + 1);
    }
  }
  // Malformed code fails for every r and s: the point would tell nothing.
  const bool atPoint = run.stage == TRunStage::Sampling &&
                       run.message != TMessage::MalformedExpression;
  if (atPoint) said.where += " at r = " + Exact(state.R) + ", s = " + Exact(state.S);
  return said;
}

std::string FirstHoleText(const TRunOutcome& run) {
  if (!run.firstHole) return "";
  const TRunOutcome::THole& hole = *run.firstHole;
  // A negative formula number stands for the cell's depth key or intensity.
  std::string text(hole.formula >= 0 ? FieldName(kFormulas[hole.formula]) : "facet");
  text += " at r = " + Exact(hole.R) + ", s = " + Exact(hole.S) + ": ";
  return text + std::string(hole.fault ? numeric::FaultText(*hole.fault)
                                       : graph3d::MessageText(hole.message));
}

std::string CaretLines(std::string_view formula, std::size_t character, std::string_view indent) {
  std::string lines(indent);
  lines.append(formula).append("\n").append(indent);
  // One space per character, not byte, keeps the caret aligned after multi-byte text.
  return lines.append(character, ' ').append("^");
}

std::string LocatedMessage(const TRunOutcome& run, const graph3d::TViewState& state,
                           const TPanelTexts& texts) {
  const TMessageWhere said = MessageWhere(run, state, texts);
  std::string line = said.where;
  if (!line.empty()) line += ": ";
  line += run.Text();
  if (!said.gloss.empty()) line.append(" (").append(said.gloss).append(")");
  // Position is set only for a compiling stop, where the formula is not empty.
  if (said.position) line.append("\n").append(CaretLines(said.formula, *said.position, "  "));
  return line;
}

}  // namespace panel
