// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/RunMessage.h"

#include "formula/Formula.h"
#include "numeric/NumberRule.h"
#include "messages/Advice.h"
#include "messages/Caret.h"
#include "notation/Notation.h"
#include "render/Facets.h"
#include "scene/NumberCheck.h"
#include "scene/Parameters.h"
#include "terminal/ShownText.h"

namespace messages {
namespace {

using formula::TMessage;
using render::TRunOutcome;

// An edit and its text as a message shows them: "Segments in r: 0".
std::string FieldText(scene::field::Field f, std::string_view text) {
  return std::string(scene::FieldName(f)) + ": " + terminal::Shown(text);
}

// A few English words on a grid's message.
std::string_view GridGloss(render::TGridMessage message) {
  switch (message) {
    case render::TGridMessage::None: return "";
    case render::TGridMessage::TooManySegments: return "too many segments";
    case render::TGridMessage::ZeroRange: return "a parameter's range has equal ends";
    case render::TGridMessage::NegativeCount:
      return "a negative segment count over a rising range";
  }
  return "";
}

// What a grid's message is about: the range or count named by its edit.
std::string GridWhere(const TRunOutcome& run, const render::TViewState& state,
                      const scene::TPanelTexts& texts) {
  // Without a field there is nothing to point at, and LocatedMessage then leaves out the "where: "
  // part.
  if (!run.gridField) return "";
  std::string where = FieldText(*run.gridField, texts[*run.gridField]);
  // The limits are worked out from the grid's own constants, so the text follows if those change:
  // 103 rows would read as 100 segments. The steps come from `state`, which must belong to this
  // run.
  if (run.gridMessage == render::TGridMessage::TooManySegments)
    where += "; the grid holds at most " + std::to_string(render::kGridRows - 3) + " \u00d7 " +
             std::to_string(render::kGridColumns - 3) + " segments (steps r: " + numeric::RoundTripText(state.DR) +
             ", s: " + numeric::RoundTripText(state.DS) + ")";
  return where;
}

}  // namespace

// A formula can also be named in a message because it failed at one point; that is no refusal.
// compileStop is tested for being present, not for its value, so a stop at byte 0 counts.
bool FormulaRefused(const TRunOutcome& run) {
  return run.end == TRunOutcome::End::Message && run.formula >= 0 &&
         (run.compileStop || run.message == TMessage::MalformedExpression);
}

std::optional<std::string> CommonOffer(const TRunOutcome& run, const scene::TPanelTexts& texts,
                                       bool common) {
  // Also guards the index below: FormulaRefused is true only where run.formula is not negative.
  if (common || !FormulaRefused(run)) return std::nullopt;
  // The run refused it: the common reader alone says whether it reads it.
  std::variant<std::string, notation::TRefusal> read =
      notation::Rewrite(texts[scene::kFormulaFields[run.formula]]);
  // `read` is left non-const so that the translated text can be moved out of it.
  if (std::string* translated = std::get_if<std::string>(&read)) return std::move(*translated);
  return std::nullopt;
}

// The cases are tried in turn and the first that applies returns: painted, a number edit, a
// parameter, a faulty field, the grid, and last a formula. Members a case does not set stay empty,
// and LocatedMessage and BoxLines leave those parts out.
TMessageWhere MessageWhere(const TRunOutcome& run, const render::TViewState& state,
                           const scene::TPanelTexts& texts, bool common,
                           const std::string& names) {
  TMessageWhere said;
  if (run.end == TRunOutcome::End::Painted) return said;
  // Only a run that ended with a message gets a gloss; a grid message takes precedence over the
  // formula's.
  if (run.end == TRunOutcome::End::Message)
    said.gloss = run.gridMessage != render::TGridMessage::None ? GridGloss(run.gridMessage)
                                                              : formula::MessageGloss(run.message);
  if (run.notANumber) {
    said.where = std::string(scene::FieldName(run.notANumber->field)) + ": \"" +
                 terminal::Shown(run.notANumber->text) + "\"";
    said.advice = terminal::Shown(NumberAdvice(run.notANumber->text, common));
    return said;
  }
  if (run.parameterNotANumber) {
    said.where =
        std::string(1, scene::kParameterDesigns[run.parameterNotANumber->parameter].letter) +
        ": \"" + terminal::Shown(run.parameterNotANumber->text) + "\"";
    said.advice = NumberAdvice("", false);  // parameters are numbers in either notation
    return said;
  }
  if (run.faultField) {
    said.where = FieldText(*run.faultField, texts[*run.faultField]);
    return said;
  }
  // A negative index means that no formula is concerned. Past this block run.formula is used as an
  // index into kFormulaFields.
  if (run.formula < 0) {
    if (run.end == TRunOutcome::End::Message) said.where = GridWhere(run, state, texts);
    if (run.gridField) said.advice = GridAdvice(run.gridMessage, *run.gridField);
    return said;
  }
  const scene::field::Field f = scene::kFormulaFields[run.formula];
  const std::string& typed = texts[f];
  // The stop counts bytes of the text that was compiled, which need not be the text typed, so the
  // caret and the character number must be worked out on the compiled one.
  said.formula = run.compileStop ? run.compiledText : typed;
  said.where = scene::FieldName(f);
  // An empty edit gets no position and thus no caret line, even when compiling stopped; the advice
  // below can still be added.
  if (typed.empty()) {
    said.where += ", which is empty";
  } else if (run.compileStop) {
    // `stop` stays a byte offset for CaretLines, while `position` counts characters from 0: a stop
    // at byte 2 of "²r" gives position 1 and the text "at character 2".
    said.stop = *run.compileStop;
    said.position = CharacterCount(said.formula, said.stop);
    said.where += " at character " + std::to_string(*said.position + 1);
  }
  // Malformed code fails for every r and s: the point would tell nothing.
  if (run.point && run.message != TMessage::MalformedExpression)
    said.where += " at r = " + numeric::RoundTripText(run.point->R) + ", s = " + numeric::RoundTripText(run.point->S);
  // In common notation the typed text is read again with its declared names and no stop is passed,
  // because the stop belongs to the compiled text. The advice may quote pieces of the formula, so
  // it goes through Shown like the formula itself.
  if (FormulaRefused(run))
    said.advice = terminal::Shown(
        common ? FormulaAdvice(typed, run.message, std::nullopt, true, names)
               : FormulaAdvice(said.formula, run.message, run.compileStop, false));
  return said;
}

std::string FirstHoleText(const TRunOutcome& run) {
  if (!run.firstHole) return "";
  // A negative formula index marks a hole that no single formula caused; it is then put down to
  // the facet.
  const TRunOutcome::THole& hole = *run.firstHole;
  std::string text(hole.formula >= 0 ? scene::FieldName(scene::kFormulaFields[hole.formula])
                                     : "facet");
  text += " at r = " + numeric::RoundTripText(hole.R) + ", s = " + numeric::RoundTripText(hole.S) + ": ";
  // A numeric fault has a text of its own; otherwise the system's message follows with its English
  // gloss in parentheses.
  if (hole.fault) return text.append(numeric::FaultText(*hole.fault));
  return text.append(formula::MessageText(hole.message))
      .append(" (")
      .append(formula::MessageGloss(hole.message))
      .append(")");
}

// Builds "where: message (gloss)", then the formula with its caret, then the advice, the lines
// below the first indented by two blanks. Each part that is empty takes its punctuation with it.
std::string LocatedMessage(const TRunOutcome& run, const render::TViewState& state,
                           const scene::TPanelTexts& texts, bool common,
                           const std::string& names) {
  const TMessageWhere said = MessageWhere(run, state, texts, common, names);
  std::string line = said.where;
  if (!line.empty()) line += ": ";
  line += run.Text();
  if (!said.gloss.empty()) line.append(" (").append(said.gloss).append(")");
  // `position` decides whether there is a caret at all, but CaretLines takes the byte `stop` and
  // counts anew, since escapes can make the shown formula longer than the text.
  if (said.position) line.append("\n").append(CaretLines(said.formula, said.stop, "  "));
  if (!said.advice.empty()) line.append("\n  ").append(said.advice);
  return line;
}

std::optional<TFocus> FocusAfter(const TRunOutcome& run, const TMessageWhere& said,
                                 const scene::TPanelTexts& texts) {
  // `said` must be MessageWhere's answer for this same run, or the caret would come from another
  // message.
  const std::optional<scene::field::Field> f = run.Concerns();
  if (!f) return std::nullopt;
  if (scene::IsNumberField(*f)) return TFocus{*f, std::nullopt};
  // Without a position the caret goes behind the last character: 6 for sin(r).
  return TFocus{*f, said.position.value_or(CharacterCount(texts[*f], texts[*f].size()))};
}

// Unlike LocatedMessage this leaves out run.Text(), so the gloss stands in the message's place,
// and nothing is indented.
std::string BoxLines(const TMessageWhere& said) {
  std::string lines = said.where;
  if (!lines.empty() && !said.gloss.empty()) lines += ": ";
  lines += said.gloss;
  if (said.position) lines.append("\n").append(CaretLines(said.formula, said.stop, ""));
  // The line break is added only when something stands above, so advice on its own does not start
  // with an empty line.
  if (!said.advice.empty()) lines.append(lines.empty() ? "" : "\n").append(said.advice);
  return lines;
}

}  // namespace messages
