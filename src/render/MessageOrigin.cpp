// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/MessageOrigin.h"

#include <algorithm>
#include <cstdlib>

#include "formula/Formula.h"
#include "numeric/NumberRule.h"
#include "render/Facets.h"
#include "render/MessageField.h"
#include "scene/Parameters.h"
#include "terminal/ShownText.h"

namespace render {

using scene::FieldName;
using scene::TPanelTexts;
namespace field = scene::field;
using scene::kParameterDesigns;
namespace {

using formula::TMessage;
using numeric::RoundTripText;

// Indexed by a run's formula number, 0 to 2 for x, y and z. A negative number means no formula is
// concerned, so it has to be ruled out before indexing here.
constexpr field::Field kFormulas[] = {field::EditRovX, field::EditRovY, field::EditRovZ};

// An edit and its text as a message shows them: "Segments in r: 0".
std::string FieldText(field::Field f, std::string_view text) {
  return std::string(FieldName(f)) + ": " + terminal::Shown(text);
}

// What a grid's message is about: the range or count named by its edit.
std::string GridWhere(const TRunOutcome& run, const render::TViewState& state,
                      const TPanelTexts& texts) {
  // MessageWhere has already dealt with unreadable edits, faults and formulas, so only
  // MessageField's choice by grid message is left to matter here. A message tied to no edit gives
  // an empty text.
  const std::optional<field::Field> f = MessageField(run, state);
  if (!f) return "";
  std::string where = FieldText(*f, texts[*f]);
  // A refusal for memory goes first because it can come with the same TooManySegments message,
  // whose segment limit would then be the wrong explanation. The need is rounded up to whole MiB
  // and the room down, so a need even one byte above the room still shows as the larger number: 10
  // MiB and a byte against 10 MiB reads 11 and 10.
  if (const std::optional<TRunOutcome::TGridMemory>& memory = run.gridMemory;
      memory && memory->Refused())
    where += "; a fine grid of " + std::to_string(memory->rows) + " \u00d7 " +
             std::to_string(memory->columns) + " facets needs " +
             std::to_string((memory->needed + (1 << 20) - 1) >> 20) + " MiB, and " +
             std::to_string(memory->room >> 20) + " MiB can be had " + memory->bound +
             ": give fewer segments";
  else if (run.message == TMessage::TooManySegments)
    where += "; the grid holds at most " + std::to_string(run.mostSegmR) + " \u00d7 " +
             std::to_string(run.mostSegmS) + " segments (steps r: " + RoundTripText(state.DR) +
             ", s: " + RoundTripText(state.DS) + ")";
  return where;
}

}  // namespace

// Counts the bytes that start a character, those not of the form 10xxxxxx, so a two-byte "é"
// counts once. An `end` past the text counts the whole text, and an `end` inside a character
// includes that character.
std::size_t CharacterCount(std::string_view text, std::size_t end) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < end && i < text.size(); ++i)
    count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;  // not a continuation byte
  return count;
}

// The first cause that applies wins, in the order MessageField also follows: an edit without a
// number, then a faulting field, then the formula or the grid. The gloss is set before these early
// returns, so each of them carries it when the run ended with a message.
TMessageWhere MessageWhere(const TRunOutcome& run, const render::TViewState& state,
                           const TPanelTexts& texts) {
  TMessageWhere said;
  if (run.end == TRunOutcome::End::Painted) return said;
  if (run.end == TRunOutcome::End::Message) said.gloss = formula::MessageGloss(run.message);
  if (run.notANumber) {
    said.where = std::string(FieldName(run.notANumber->field)) + ": \"" +
                 terminal::Shown(run.notANumber->text) + "\"";
    return said;
  }
  if (run.parameterNotANumber) {
    said.where = std::string(1, kParameterDesigns[run.parameterNotANumber->parameter].letter) +
                 ": \"" + terminal::Shown(run.parameterNotANumber->text) + "\"";
    return said;
  }
  if (run.faultField) {
    said.where = FieldText(*run.faultField, texts[*run.faultField]);
    return said;
  }
  // Returning here keeps a negative number from indexing kFormulas below. A fault without a
  // formula gets no place at all, since only messages are about the grid.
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
    // The place is found by asking CompileStop about the text again, and it comes as a byte
    // offset. For "é+)" stopped at byte 3, two characters lie before it, so `position` is 2 and
    // the text, counting from 1, says "at character 3".
    if (const std::optional<std::size_t> stop = formula::CompileStop(said.formula)) {
      said.stop = *stop;
      said.position = CharacterCount(said.formula, *stop);
      said.where += " at character " + std::to_string(*said.position + 1);
    }
  }
  // Malformed code fails for every r and s: the point would tell nothing.
  const bool atPoint = run.stage == TRunStage::Sampling &&
                       run.message != TMessage::MalformedExpression;
  if (atPoint)
    said.where += " at r = " + RoundTripText(state.R) + ", s = " + RoundTripText(state.S);
  return said;
}

// A negative formula number marks a hole that arose from the facet itself, not from x, y or z. A
// fault has its own text and no gloss, so it returns before the message is read.
std::string FirstHoleText(const TRunOutcome& run) {
  if (!run.firstHole) return "";
  const TRunOutcome::THole& hole = *run.firstHole;
  std::string text(hole.formula >= 0 ? FieldName(kFormulas[hole.formula]) : "facet");
  text += " at r = " + RoundTripText(hole.R) + ", s = " + RoundTripText(hole.S) + ": ";
  if (hole.fault) return text.append(numeric::FaultText(*hole.fault));
  return text.append(formula::MessageText(hole.message))
      .append(" (")
      .append(formula::MessageGloss(hole.message))
      .append(")");
}

std::string CaretLines(std::string_view formula, std::size_t stop, std::string_view indent) {
  // Escapes make the shown line longer than the text: the caret goes under
  // the shown form of the byte at `stop`, counted in the shown line.
  const std::string before = terminal::Shown(formula.substr(0, std::min(stop, formula.size())));
  // Both lines start with the same indent, so the caret's column depends only on the shown length
  // of what precedes `stop`. A stop at the end of the formula puts the caret one place after its
  // last character.
  std::string lines(indent);
  lines.append(terminal::Shown(formula)).append("\n").append(indent);
  return lines.append(CharacterCount(before, before.size()), ' ').append("^");
}

std::string LocatedMessage(const TRunOutcome& run, const render::TViewState& state,
                           const TPanelTexts& texts) {
  const TMessageWhere said = MessageWhere(run, state, texts);
  std::string line = said.where;
  if (!line.empty()) line += ": ";
  line += run.Text();
  if (!said.gloss.empty()) line.append(" (").append(said.gloss).append(")");
  // `position` is set only for a compiling stop, so other failures stay on one line. The caret
  // takes the byte offset, not `position`, because CaretLines cuts the text by bytes.
  if (said.position) line.append("\n").append(CaretLines(said.formula, said.stop, "  "));
  return line;
}

}  // namespace render
