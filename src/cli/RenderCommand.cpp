// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RenderCommand.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <memory>
#include <optional>

#include "scene/CommonNotation.h"
#include "numeric/NumberRule.h"
#include "scene/EditNotes.h"
#include "scene/Gallery.h"
#include "scene/NumberCheck.h"
#include "scene/Fields.h"
#include "render/FrameText.h"
#include "render/Renderer.h"
#include "render/RunFrame.h"
#include "render/StartRun.h"
#include "render/TextStart.h"
#include "render/Turntable.h"
#include "render/ViewFit.h"
#include "scene/UpperY.h"
#include "imagefile/AnimationEncoding.h"
#include "notation/Declarations.h"
#include "imagefile/FileEndings.h"
#include "cli/CommandWords.h"
#include "cli/MeshExport.h"
#include "mesh/MeshFile.h"
#include "mesh/MeshFormats.h"
#include "vectorfile/VectorFile.h"
#include "vectorfile/VectorFrame.h"
#include "videofile/VideoEncoding.h"
#include "videofile/VideoTurntable.h"
#include "cli/OptionTable.h"
#include "cli/TypedOptions.h"
#include "messages/RunMessage.h"
#include "imagefile/PictureEncoding.h"
#include "imagefile/PictureFile.h"
#include "cli/ProgressReport.h"
#include "cli/RunReport.h"
#include "cli/TurntableMemory.h"
#include "terminal/ShownText.h"
#include "imagefile/TurntableFiles.h"
#include "scenefile/SceneFiles.h"

namespace cli {

using imagefile::EncodePicture;
using imagefile::EncodedPicture;
using imagefile::FormatOfName;
using image::TFrameSink;
using imagefile::PaintFrames;
using imagefile::PictureFormat;
using imagefile::TurntableOutputProblem;
using imagefile::TurntablePass;
using imagefile::WritePicture;
using imagefile::WriteTurntable;
using imagefile::kDefaultFramesPerSecond;
using imagefile::kMaxFramesPerSecond;
using imagefile::kMinFramesPerSecond;
using imagefile::PictureEndings;
using terminal::Shown;
namespace {

using scene::TPanelTexts;
using scene::field::Field;

// The typed text of each field given on the command line.
using GivenTexts = std::array<std::optional<std::string>, scene::field::kCount>;

// The panel's texts, or those a run starts from (a gallery entry's or a
// scene's), with the given ones typed in. Leaving x from, x to or y from
// recomputes y to for the picture painted, as the panel does for the user,
// and so does a picture that is not square, as the view window does when
// it takes that shape; a fault there ends the run before Start, as its box
// would.
std::optional<render::TRunOutcome> TypeIn(const std::optional<TPanelTexts>& start,
                                         const GivenTexts& given, render::TPictureShape shape,
                                         bool common, render::TViewState& state,
                                         TPanelTexts& texts) {
  texts = start ? *start : scene::DefaultTexts();
  bool windowChanged = start.has_value();
  for (int f = 0; f < scene::field::kCount; ++f) {
    if (!given[f]) continue;
    texts[f] = *given[f];
    windowChanged |= f == Field::EditX1 || f == Field::EditX2 || f == Field::EditY1;
  }
  if (!windowChanged && shape.width == shape.height) return std::nullopt;
  const auto edge = [&](Field f) { return common ? scene::SystemNumber(texts[f]) : texts[f]; };
  try {  // the given edges were checked to be numbers
    scene::ComputeY2(state, edge(Field::EditX1), edge(Field::EditX2), edge(Field::EditY1),
                     shape.PaintedWidth(), shape.PaintedHeight());
  } catch (const numeric::FloatFaultError& error) {
    render::TRunOutcome outcome;
    outcome.end = render::TRunOutcome::End::Fault;
    outcome.fault = error.fault;
    return outcome;
  }
  texts[Field::EditY2] = scene::FormatY2(state.Y2);
  return std::nullopt;
}

// One line for each given number option whose text is not a number (nor,
// in common notation, a constant expression); such a command paints and
// writes nothing.
bool RefuseNonNumbers(const GivenTexts& given, bool common, std::ostream& err) {
  bool refused = false;
  for (int f = 0; f < scene::field::kCount; ++f) {
    const auto field = static_cast<Field>(f);
    if (!given[f] || !scene::IsNumberField(field)) continue;
    if (scene::IsNumber(common ? scene::SystemNumber(*given[f]) : *given[f])) continue;
    err << "tessaline: " << scene::FieldDesign(field).option << " \"" << Shown(*given[f])
        << "\" is not a number\n";
    refused = true;
  }
  return refused;
}

// The texts of --k, --n and --t as given.
using GivenParameters = std::array<std::optional<std::string>, scene::kParameterCount>;

// As RefuseNonNumbers, for the parameters.
bool RefuseNonNumberParameters(const GivenParameters& given, std::ostream& err) {
  bool refused = false;
  for (int p = 0; p < scene::kParameterCount; ++p) {
    if (!given[p] || scene::IsNumber(*given[p])) continue;
    err << "tessaline: " << scene::kParameterDesigns[p].option << " \"" << Shown(*given[p])
        << "\" is not a number\n";
    refused = true;
  }
  return refused;
}

// One warning line for each given formula that reads a variable which is
// always 0 or a parameter left at 0; the run goes on as typed.
void WarnOfZeroVariables(const GivenTexts& given, bool common,
                         const scene::TParameters& parameters, std::ostream& err) {
  for (const Field f : {Field::EditRovX, Field::EditRovY, Field::EditRovZ}) {
    if (!given[f]) continue;
    const std::string formula =
        common ? scene::SystemFormula(*given[f], parameters.names) : *given[f];
    if (const std::string note = scene::AlwaysZeroNote(formula, parameters); !note.empty())
      err << "tessaline: warning: " << scene::FieldName(f) << ": " << note << "\n";
  }
}

// A scene's declarations that cannot be read declare no name; the panel
// marks them, the command line says why before the run.
void WarnOfUnreadNames(const std::string& names, std::ostream& err) {
  if (names.empty()) return;
  const auto declared = notation::ReadDeclarations(names);
  if (const auto* refusal = std::get_if<notation::TRefusal>(&declared))
    err << "tessaline: warning: names: at character " << refusal->position + 1 << ": "
        << Shown(refusal->message) << "; the formulas read no declared names\n";
}

constexpr const char* kUsage =
    "usage: tessaline render [--preset NAME] [--scene FILE] [--alfa TEXT] ... [--x FORMULA]\n"
    "                        [--size WxH] [--antialias K] [--turntable N [--fps F]] [--holes]\n"
    "                        [--grid] [--hiding painter|exact] [--clip] [--exact-range]\n"
    "                        [--fine-grid]\n"
    "                        [--fit] [--notation common|system] [--k K] [--n N] [--t T]\n"
    "                        [--animate P=FROM:TO --frames N] [-o FILE]\n"
    "                        [--colour system|height|r|s] [--colour-map MAP]\n"
    "                        [--light system|soft] [--light-follows-view]\n"
    "                        [--shading system|smooth|flat] [--axes none|box|axes]\n"
    "                        [--style system|enhanced]\n"
    "                        [--save-scene FILE.tess] [--export-mesh FILE [--thickness T]]\n"
    "                        [--info]\n";

int UsageError(const std::string& problem, std::ostream& err) {
  err << "tessaline render: " << Shown(problem) << "\n" << kUsage;
  return 2;
}

// The options of the picture itself, as typed.
constexpr int kMaxThreads = 256;

struct PictureOptions {
  std::optional<std::string> size, antialias, turntable, fps, threads, animate, frames;
};

// A whole number from `low` to `high` written in decimal digits alone.
std::string ReadCount(const std::string& option, const std::optional<std::string>& text, int low,
                      int high, int& value) {
  if (!text) return "";
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  const bool digits = !text->empty() && text->find_first_not_of("0123456789") == std::string::npos;
  if (!digits || stop != end || error != std::errc() || value < low || value > high)
    return option + " must be a whole number from " + std::to_string(low) + " to " +
           std::to_string(high) + ", not \"" + *text + "\"";
  return "";
}

// The picture's size: "WxH", or "N" for N x N, each side from the least to
// the largest picture.
std::string ReadSize(const std::optional<std::string>& text, render::TPictureShape& shape) {
  if (!text) return "";
  const std::size_t x = text->find('x');
  const std::string width = text->substr(0, x);
  const std::string height = x == std::string::npos ? width : text->substr(x + 1);
  int w = 0, h = 0;
  if (ReadCount("", width, render::kMinPictureSize, render::kMaxPictureSize, w).empty() &&
      ReadCount("", height, render::kMinPictureSize, render::kMaxPictureSize, h).empty()) {
    shape.width = w;
    shape.height = h;
    return "";
  }
  return "--size must be WxH or N, each a whole number from " +
         std::to_string(render::kMinPictureSize) + " to " + std::to_string(render::kMaxPictureSize) +
         ", not \"" + *text + "\"";
}

struct PictureRequest {
  render::TPictureShape shape;
  int frames = 0;  // 0: one picture, no turntable
  int fps = kDefaultFramesPerSecond;
  bool fpsGiven = false;  // else a video takes its own default rate
  int threads = 0;  // 0: one a processor
  render::TParameterSweep sweep;  // with --animate, in place of the turn
  // The option that asks for frames, for the messages about them.
  std::string framesOption = "--turntable";
};

// --animate P=FROM:TO: the parameter P (k, n or t) from FROM to TO, each a
// number by the panel's rule.
std::string ReadSweep(const std::optional<std::string>& text, render::TParameterSweep& sweep) {
  if (!text) return "";
  const std::string problem =
      "--animate must be P=FROM:TO with P one of k, n, t and FROM, TO numbers, not \"" +
      Shown(*text) + "\"";
  const std::size_t equals = text->find('='), colon = text->find(':');
  if (equals == std::string::npos || colon == std::string::npos || colon < equals) return problem;
  const std::string letter = text->substr(0, equals);
  sweep.parameter = letter.size() == 1 ? scene::ParameterOfLetter(letter[0]) : -1;
  if (sweep.parameter < 0 || scene::kParameterDesigns[sweep.parameter].key != letter)
    return problem;
  try {
    const auto from = numeric::ReadNumber(text->substr(equals + 1, colon - equals - 1));
    const auto to = numeric::ReadNumber(text->substr(colon + 1));
    if (!from || !to) return problem;
    sweep.from = numeric::StoreDouble(*from);
    sweep.to = numeric::StoreDouble(*to);
  } catch (const numeric::FloatFaultError&) {
    return "--animate " + Shown(*text) + ": a value does not fit a Double";
  }
  return "";
}

// The request, or the first problem with it.
std::string ReadPictureRequest(const PictureOptions& o, PictureRequest& request) {
  for (const std::string& problem :
       {ReadSize(o.size, request.shape),
        ReadCount("--antialias", o.antialias, 1, render::kMaxAntialias, request.shape.antialias),
        ReadCount("--turntable", o.turntable, render::kMinTurntableFrames,
                  render::kMaxTurntableFrames, o.animate ? request.sweep.turn : request.frames),
        ReadCount("--fps", o.fps, kMinFramesPerSecond, kMaxFramesPerSecond, request.fps),
        ReadCount("--threads", o.threads, 1, kMaxThreads, request.threads),
        ReadSweep(o.animate, request.sweep)})
    if (!problem.empty()) return problem;
  if (o.animate.has_value() != o.frames.has_value())
    return o.animate ? "--animate needs --frames N" : "--frames needs --animate";
  if (o.animate) {
    request.framesOption = "--animate";
    if (const std::string problem = ReadCount("--frames", o.frames, render::kMinTurntableFrames,
                                              render::kMaxTurntableFrames, request.frames);
        !problem.empty())
      return problem;
  }
  const render::TPictureShape shape = request.shape;
  if (std::max(shape.PaintedWidth(), shape.PaintedHeight()) > render::kMaxPaintedSize)
    return "--size " + SizeText(shape.width, shape.height) + " with --antialias " +
           std::to_string(shape.antialias) + " paints " +
           SizeText(shape.PaintedWidth(), shape.PaintedHeight()) + " pixels a side; at most " +
           std::to_string(render::kMaxPaintedSize);
  if (o.fps && !o.turntable && !o.animate) return "--fps needs --turntable or --animate";
  request.fpsGiven = o.fps.has_value();
  return "";
}

// What -o asks for, or the usage problem with it; empty when it is fine.
std::string OutputProblem(const std::optional<std::string>& output, bool info, bool turntable,
                          bool savesFile, const std::string& framesOption) {
  if (turntable) {
    if (info) return "--info reports one run; it cannot go with " + framesOption;
    if (!output)
      return framesOption + " needs -o with a .gif, " + videofile::VideoEndings() +
             " name or a frame pattern";
    if (*output == "-") return framesOption + " cannot write to stdout";
    if (videofile::VideoFormatOfName(*output)) return "";
    return TurntableOutputProblem(*output, ".gif, " + videofile::VideoEndings(), framesOption);
  }
  if (!output)
    return info || savesFile
               ? ""
               : "nothing to do: give -o FILE, --info, --save-scene FILE or --export-mesh FILE";
  if (output->empty()) return "-o needs a file name";
  if (*output == "-") return info ? "-o - and --info would both write to stdout" : "";
  if (!FormatOfName(*output) && !vectorfile::VectorFormatOfName(*output))
    return "-o " + *output + ": the name must end in one of " + PictureEndings() +
           ", " + vectorfile::VectorEndings() + " (.gif with --turntable)";
  return "";
}

// The name --save-scene is given, or the usage problem with it.
std::string SaveSceneProblem(const std::optional<std::string>& path) {
  if (!path) return "";
  if (imagefile::NameEnding(*path) == ".tess") return "";
  return "--save-scene " + *path + ": the name must end in .tess";
}

// The scene file or picture a run starts from, with its warnings on `err`;
// nothing, after its message, when it cannot be read.
std::optional<scene::TSceneRead> OpenStartScene(const std::string& path, std::ostream& err) {
  scene::TSceneRead read = scenefile::OpenScene(path);
  for (const std::string& warning : read.warnings) err << "tessaline: warning: " << warning << "\n";
  if (read.read) return read;
  err << "tessaline: " << read.error << "\n";
  return std::nullopt;
}

// The draw options given on the command line.
struct GivenOptions {
  bool holes = false, grid = false, clip = false, exactRange = false, fineGrid = false,
       lightFollowsView = false;
  std::optional<std::string> hiding;    // painter or exact
  std::optional<std::string> notation;  // common or system
  // Words of scene::kColouringWords and the like.
  std::optional<std::string> colouring, colourMap, light, shading, axes;
  std::optional<std::string> style;  // system or enhanced
  GivenParameters parameters;
};

// Sets `value` to the word's place among `words`, when the word is given.
template <typename Value, std::size_t kCount>
void SetChoice(Value& value, const std::optional<std::string>& word,
               const std::array<std::string_view, kCount>& words) {
  if (!word) return;
  const auto at = std::find(words.begin(), words.end(), *word);
  if (at != words.end()) value = static_cast<Value>(at - words.begin());
}

// The options a run draws with: the scene's, with --style's in place of
// its own when given, then each flag given turning its option on (a flag
// cannot turn one off) and each choice given in place of the scene's.
scene::TDrawOptions RunOptions(const scene::TDrawOptions& scene, const GivenOptions& given) {
  scene::TDrawOptions options = scene;
  std::uint8_t style = 0;
  SetChoice(style, given.style, scene::kStyleWords);
  if (given.style) scene::SetStyle(options, style);
  options.holes = options.holes || given.holes;
  options.grid = options.grid || given.grid;
  options.clip = options.clip || given.clip;
  options.exactRange = options.exactRange || given.exactRange;
  options.fineGrid = options.fineGrid || given.fineGrid;
  if (given.hiding) options.exactHiding = *given.hiding == scene::kExactHiding;
  if (given.notation) options.commonNotation = *given.notation == scene::kCommonNotation;
  options.lightFollowsView = options.lightFollowsView || given.lightFollowsView;
  SetChoice(options.colouring, given.colouring, scene::kColouringWords);
  SetChoice(options.colourMap, given.colourMap, scene::kColourMapWords);
  SetChoice(options.light, given.light, scene::kLightWords);
  SetChoice(options.shading, given.shading, scene::kShadingWords);
  SetChoice(options.axes, given.axes, scene::kAxesWords);
  for (int p = 0; p < scene::kParameterCount; ++p)
    if (given.parameters[p]) options.parameters.texts[p] = *given.parameters[p];
  return options;
}

// Whether the last of the given --preset and --scene options is --scene:
// the later one is where the run starts.
bool SceneComesLast(const std::vector<std::string>& args) {
  bool scene = false;
  for (const std::string& word : args) {
    const auto named = [&](const std::string& option) {
      return word == option || word.starts_with(option + "=");
    };
    if (named("--preset")) scene = false;
    if (named("--scene")) scene = true;
  }
  return scene;
}

// Writes the painted picture to the -o file, or as PNG to `out` for "-";
// a PNG carries the scene and is deflated by `workers`. Returns the
// failure text, empty on success.
std::string SavePicture(const image::TBitmap& picture, const TPanelTexts& texts,
                        const scene::TDrawOptions& options, const std::string& output,
                        threads::TWorkers& workers, std::ostream& out) {
  const imagefile::PictureText scene = scenefile::ScenePictureText(texts, options);
  if (output != "-") return WritePicture(picture, output, scene, &workers).error;
  const EncodedPicture png = EncodePicture(picture, PictureFormat::Png, scene, &workers);
  if (!png.error.empty()) return "cannot write the picture to stdout: " + png.error;
  out.write(reinterpret_cast<const char*>(png.bytes.data()),
            static_cast<std::streamsize>(png.bytes.size()));
  return "";
}

// Writes the scene a run painted to the --save-scene file, if one is given;
// false after the failure's message.
bool SaveRenderedScene(const TPanelTexts& texts, const scene::TDrawOptions& options,
                       const std::optional<std::string>& path, std::ostream& err) {
  if (!path) return true;
  const std::string failure = scenefile::SaveScene(texts, options, *path);
  if (failure.empty()) return true;
  err << "tessaline: " << Shown(failure) << "\n";
  return false;
}

// After a formula the formula language refused, the reading common notation
// gives it, when it gives one and the run was not in common notation.
void OfferCommonReading(const render::TRunOutcome& run, const TPanelTexts& texts,
                        const scene::TDrawOptions& options, std::ostream& err) {
  if (const std::optional<std::string> reading =
          messages::CommonOffer(run, texts, options.commonNotation))
    err << "tessaline: " << Shown(scene::CommonReadingLine(*reading))
        << "; --notation common runs it\n";
}

// The formulas a run in common notation ran, for --info; none otherwise.
std::optional<std::array<std::string, 3>> RunFormulas(const TPanelTexts& texts,
                                                      const scene::TDrawOptions& options) {
  if (!options.commonNotation) return std::nullopt;
  const TPanelTexts run = scene::SystemTexts(texts, options.parameters.names);
  return std::array<std::string, 3>{run[Field::EditRovX], run[Field::EditRovY],
                                    run[Field::EditRovZ]};
}

// What a render writes besides the picture or frames.
struct RenderOutputs {
  std::optional<std::string> output, saveScene, exportMesh;
  bool info = false;
  double thickness = 0;  // of the exported mesh made a solid; 0: the surface alone
};

// Why a file the render would write could not be opened again: its scene,
// in a PNG (each frame's) or in the --save-scene file, is too large. Found
// before anything is painted or written; empty when all fit.
std::string SceneSizeProblem(const TPanelTexts& texts, const scene::TDrawOptions& options,
                             const std::vector<imagefile::PictureText>& pictureScenes,
                             const RenderOutputs& outputs) {
  for (const imagefile::PictureText& scene : pictureScenes) {
    const std::string problem =
        *outputs.output == "-" ? scenefile::SceneSizeProblem(scene.text, "the picture to stdout")
                               : scenefile::PictureSceneProblem(scene, *outputs.output);
    if (!problem.empty()) return problem;
  }
  if (!outputs.saveScene) return "";
  return scenefile::SceneSizeProblem(scene::WriteScene(texts, options), Shown(*outputs.saveScene));
}

// Start on the texts, the picture painted on `picture`'s memory; the view
// state becomes the run's. A run refused before it read the window's edges
// leaves them as TypeIn set them, as the view state the command keeps.
render::TRunOutcome StartOnTexts(render::TRenderer& renderer, const TPanelTexts& texts,
                                render::TPictureShape shape, const scene::TDrawOptions& options,
                                render::TViewState& state, image::TBitmap& picture) {
  render::TRunResult run =
      render::StartFromTexts(renderer, texts, shape, options, nullptr, nullptr, std::move(picture));
  picture = std::move(run.picture);
  const render::TRunOutcome& o = run.outcome;
  if (o.stage == render::TRunStage::Reading && o.end != render::TRunOutcome::End::Painted) {
    // The edges in the order read: those from the one that failed on are unread.
    using render::TViewState;
    double TViewState::*const edges[] = {&TViewState::X1, &TViewState::X2, &TViewState::Y1,
                                         &TViewState::Y2};
    const std::optional<Field> f = o.faultField;
    const bool atEdge = f && *f >= Field::EditX1 && *f <= Field::EditY2;
    const int read = o.end != render::TRunOutcome::End::Fault ? 0 : atEdge ? *f - Field::EditX1 : 4;
    for (int e = read; e < 4; ++e) run.view.*edges[e] = state.*edges[e];
  }
  state = run.view;
  return run.outcome;
}

// With --fit: the run again with the window (and where needed Center Dist)
// that frames what `run` painted, from the grid it left, evaluating
// nothing again. A run whose grid gives no fit stays as it is.
void RunFitted(render::TRenderer& renderer, render::TPictureShape shape,
               const scene::TDrawOptions& options, render::TViewState& state,
               TPanelTexts& texts, image::TBitmap& picture, render::TRunOutcome& run) {
  const int width = shape.PaintedWidth(), height = shape.PaintedHeight();
  const std::optional<render::TFitView> fit = render::FitView(
      renderer.Facets(), run.I, run.J, run.Alfa, run.Beta, state.Dist, width, height,
      render::FitRoomOf(options));
  if (!fit || !render::TypeFit(*fit, width, height, texts)) return;
  run = StartOnTexts(renderer, texts, shape, options, state, picture);
}

// One picture: the run, then the files and/or the report.
int RenderPicture(const std::optional<TPanelTexts>& start, const GivenTexts& given,
                  render::TPictureShape shape, int threads, const scene::TDrawOptions& options,
                  const RenderOutputs& outputs, bool fit,
                  std::ostream& out, std::ostream& err) {
  const auto& [output, saveScene, exportMesh, info, thickness] = outputs;
  render::TViewState state;
  TPanelTexts texts;
  image::TBitmap picture;
  // The renderer's threads, still running after its run, encode the
  // picture too, rather than a thread started and ended for the encoding.
  // A fit paints again from the values its first run kept.
  render::TRenderer renderer(
      threads, std::make_shared<render::TGridCache>(fit ? render::TGridCache::Keeps::LastGrid
                                                       : render::TGridCache::Keeps::Nothing));
  std::optional<render::TRunOutcome> run =
      TypeIn(start, given, shape, options.commonNotation, state, texts);
  if (!run) {
    std::vector<imagefile::PictureText> scenes;
    if (output) scenes.push_back(scenefile::ScenePictureText(texts, options));
    if (const std::string problem = SceneSizeProblem(texts, options, scenes, outputs);
        !problem.empty()) {
      err << "tessaline: " << problem << "\n";
      return 1;
    }
    run = StartOnTexts(renderer, texts, shape, options, state, picture);
  }
  if (fit && render::GridSampled(*run))
    RunFitted(renderer, shape, options, state, texts, picture, *run);
  if (run->end != render::TRunOutcome::End::Painted) {
    err << "tessaline: "
        << messages::LocatedMessage(*run, state, texts, options.commonNotation,
                                    options.parameters.names)
        << "\n";
    OfferCommonReading(*run, texts, options, err);
    if (info)
      WriteRunReport(out, *run,
                     messages::MessageWhere(*run, state, texts, options.commonNotation,
                                            options.parameters.names),
                     state, shape, options.holes, RunFormulas(texts, options));
    return 1;
  }
  if (output && vectorfile::VectorFormatOfName(*output)) {
    vectorfile::TVectorPicture vectors = vectorfile::VectorPictureOf(
        renderer, *run, state, shape, options.grid, options.exactHiding);
    vectors.frame = vectorfile::VectorFrame(renderer, *run, state, shape, options);
    const std::string failure = vectorfile::WriteVectorPicture(
        vectors, scenefile::ScenePictureText(texts, options).text, *output);
    if (!failure.empty()) {
      err << "tessaline: " << Shown(failure) << "\n";
      return 1;
    }
  } else if (output) {
    const std::string failure =
        SavePicture(picture, texts, options, *output, renderer.Workers(), out);
    if (!failure.empty()) {
      err << "tessaline: " << Shown(failure) << "\n";
      return 1;
    }
  }
  if (!SaveRenderedScene(texts, options, saveScene, err)) return 1;
  if (exportMesh)
    if (const std::string failure =
            mesh::WriteMesh(renderer.Facets(), run->I, run->J, state, *exportMesh, thickness);
        !failure.empty()) {
      err << "tessaline: " << Shown(failure) << "\n";
      return 1;
    }
  if (info) WriteRunReport(out, *run, {}, state, shape, options.holes, RunFormulas(texts, options));
  return 0;
}

// Each frame's scene, its own horizontal angle in it, for its PNG to carry;
// they end before the first angle that does not fit, where the painting
// will stop too.
std::vector<imagefile::PictureText> FrameScenes(const render::TTurntable& turntable) {
  std::vector<imagefile::PictureText> scenes;
  TPanelTexts texts = turntable.texts;
  scene::TDrawOptions options = turntable.options;
  try {
    for (int k = 0; k < turntable.frames; ++k) {
      render::FrameSetting(turntable, k, texts, options);
      scenes.push_back(scenefile::ScenePictureText(texts, options));
    }
  } catch (const numeric::FloatFaultError&) {
  }
  return scenes;
}

// The video encoder a turntable's frames go to, when they go to a video.
TurntableEncoder VideoEncoder(const std::optional<std::string>& output,
                              render::TPictureShape shape) {
  const std::optional<videofile::VideoFormat> format =
      output ? videofile::VideoFormatOfName(*output) : std::nullopt;
  if (!format) return {};
  return {videofile::VideoEncoderBytes(*format, shape.width, shape.height),
          *format == videofile::VideoFormat::Mp4 ? "an MP4 video" : "a WebM video"};
}

// The frames, each written as it is painted: nothing is put in place
// unless all were painted and written.
int RenderTurntable(const std::optional<TPanelTexts>& start, const GivenTexts& given,
                    const PictureRequest& request, const scene::TDrawOptions& options,
                    const RenderOutputs& outputs, bool terminal, std::ostream& err) {
  render::TViewState state;
  render::TTurntable turntable{{},      request.frames, request.shape,
                              request.threads, options,        std::make_shared<render::TGridCache>(),
                              request.sweep,
                              VideoEncoder(outputs.output, request.shape).bytes};
  if (const auto fault = TypeIn(start, given, request.shape, options.commonNotation, state,
                                turntable.texts)) {
    err << "tessaline: "
        << messages::LocatedMessage(*fault, state, turntable.texts, options.commonNotation,
                                    options.parameters.names)
        << "\n";
    return 1;
  }
  const std::vector<imagefile::PictureText> scenes = FrameScenes(turntable);
  if (const std::string problem = SceneSizeProblem(turntable.texts, options, scenes, outputs);
      !problem.empty()) {
    err << "tessaline: " << problem << "\n";
    return 1;
  }
  const bool video = videofile::VideoFormatOfName(*outputs.output).has_value();
  if (const std::string problem =
          video ? videofile::VideoSizeProblem(request.shape.width, request.shape.height) : "";
      !problem.empty()) {
    err << "tessaline: -o " << Shown(*outputs.output) << ": " << problem << "\n";
    return 1;
  }
  TProgressReport report(err, terminal, "frames");
  render::TTurntableResult result;
  const PaintFrames paint = [&](TurntablePass pass, const std::vector<int>& which,
                                const TFrameSink& sink) {
    report.SetUnit(pass == TurntablePass::Palette ? "frames for the palette" : "frames");
    result = render::RenderTurntable(turntable, sink, [&](int done, int all) {
      report(done, all);
      return true;
    }, which);
    return result.end == render::TTurntableResult::End::Painted;
  };
  const std::string failure =
      video ? videofile::WriteVideo(*outputs.output, request.frames,
                                    request.fpsGiven ? request.fps
                                                     : videofile::kDefaultVideoFramesPerSecond,
                                    paint)
            : WriteTurntable(*outputs.output, request.frames, request.fps, paint, scenes);
  report.End();
  if (result.end == render::TTurntableResult::End::Failed) {
    const std::string option = request.sweep.parameter < 0
                                   ? "--alfa"
                                   : std::string(scene::kParameterDesigns[request.sweep.parameter].option);
    err << "tessaline: frame " << result.failedFrame << " (" << option << " "
        << Shown(result.failedAngle)
        << "): "
        << messages::LocatedMessage(result.outcome, result.state, turntable.texts,
                                    options.commonNotation, options.parameters.names)
        << "\n";
    OfferCommonReading(result.outcome, turntable.texts, options, err);
    return 1;
  }
  if (!failure.empty()) {
    err << "tessaline: " << Shown(failure) << "\n";
    return 1;
  }
  return SaveRenderedScene(turntable.texts, options, outputs.saveScene, err) ? 0 : 1;
}

// The values given to --k, --n and --t.
GivenParameters ParametersOf(TypedOptions& typed) {
  GivenParameters given;
  for (int p = 0; p < scene::kParameterCount; ++p)
    given[p] = typed.Value(std::string(scene::kParameterDesigns[p].option));
  return given;
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     bool terminal) {
  CLI::App app{"Renders a surface headless, as the Start button paints it.", "tessaline render"};
  TypedOptions typed(app, RenderOptions());
  const CommandWords words = ReadCommandWords(args, WordRulesOf(RenderOptions()));
  if (!words.problem.empty()) return UsageError(words.problem, err);
  try {
    app.parse(std::vector<std::string>(words.words.rbegin(), words.words.rend()));
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what(), err);
  }
  GivenTexts given;
  for (int f = 0; f < scene::field::kCount; ++f)
    if (const std::string_view option = scene::FieldDesign(static_cast<Field>(f)).option;
        !option.empty())
      given[f] = typed.Value(std::string(option));
  RenderOutputs outputs{typed.Value("--output"), typed.Value("--save-scene"),
                        typed.Value("--export-mesh"), typed.Flag("--info")};
  auto& [output, saveScene, exportMesh, info, thickness] = outputs;
  const std::optional<std::string> thicknessText = typed.Value("--thickness");
  const bool fit = typed.Flag("--fit");
  const PictureOptions picture{typed.Value("--size"),    typed.Value("--antialias"),
                               typed.Value("--turntable"), typed.Value("--fps"),
                               typed.Value("--threads"), typed.Value("--animate"),
                               typed.Value("--frames")};
  const std::optional<std::string> presetName = typed.Value("--preset");
  std::optional<std::string> scenePath = typed.Value("--scene");
  const GivenOptions givenOptions{typed.Flag("--holes"),       typed.Flag("--grid"),
                                  typed.Flag("--clip"),        typed.Flag("--exact-range"),
                                  typed.Flag("--fine-grid"),   typed.Flag("--light-follows-view"),
                                  typed.Value("--hiding"),     typed.Value("--notation"),
                                  typed.Value("--colour"),     typed.Value("--colour-map"),
                                  typed.Value("--light"),      typed.Value("--shading"),
                                  typed.Value("--axes"),       typed.Value("--style"),
                                  ParametersOf(typed)};
  PictureRequest request;
  if (const std::string problem = ReadPictureRequest(picture, request);
      !problem.empty())
    return UsageError(problem, err);
  const std::string outputProblem =
      OutputProblem(output, info, request.frames > 0,
                    saveScene.has_value() || exportMesh.has_value(), request.framesOption);
  if (!outputProblem.empty()) return UsageError(outputProblem, err);
  if (const std::string problem = MeshExportProblem(exportMesh, thicknessText, thickness);
      !problem.empty())
    return UsageError(problem, err);
  if (exportMesh && request.frames > 0)
    return UsageError(
        "--export-mesh writes one surface; it cannot go with " + request.framesOption, err);
  if (const std::string problem = SaveSceneProblem(saveScene); !problem.empty())
    return UsageError(problem, err);
  const scene::TPreset* preset = presetName ? scene::FindPreset(*presetName) : nullptr;
  if (presetName && !preset)
    return UsageError("unknown preset \"" + *presetName + "\"; tessaline presets lists them", err);
  const bool refused =
      RefuseNonNumbers(given, givenOptions.notation == scene::kCommonNotation, err);
  if (RefuseNonNumberParameters(givenOptions.parameters, err) || refused) return 2;
  std::optional<TPanelTexts> start;
  if (preset) start = scene::PresetTexts(*preset);
  if (scenePath && preset) {
    const bool scene = SceneComesLast(args);
    err << "tessaline: note: --preset and --scene both given; the later, "
        << (scene ? "--scene " + Shown(*scenePath) : "--preset " + *presetName) << ", counts\n";
    if (!scene) scenePath.reset();
  }
  scene::TDrawOptions sceneOptions;
  if (scenePath) {
    const std::optional<scene::TSceneRead> scene = OpenStartScene(*scenePath, err);
    if (!scene) return 1;
    start = scene->texts;
    sceneOptions = scene->options;
  }
  const scene::TDrawOptions options = RunOptions(sceneOptions, givenOptions);
  if (render::DrawsFrame(options))
    if (const std::string problem = render::FrameFontProblem(); !problem.empty())
      err << "tessaline: warning: " << problem << "; the frame is drawn without its text\n";
  if (request.frames)
    if (std::string problem =
            TurntableMemoryProblem(request.shape, options, render::MachineMemory(),
                                   VideoEncoder(outputs.output, request.shape));
        !problem.empty())
      return UsageError(problem, err);
  if (options.commonNotation) WarnOfUnreadNames(options.parameters.names, err);
  scene::TParameters noted = options.parameters;
  // A swept parameter is 0 in every frame only when both its ends are.
  if (const render::TParameterSweep& sweep = request.sweep; sweep.parameter >= 0)
    noted.texts[sweep.parameter] = sweep.from == 0 && sweep.to == 0 ? "0" : "1";
  WarnOfZeroVariables(given, options.commonNotation, noted, err);
  if (fit && request.frames > 0)
    return UsageError("--fit cannot go with --turntable or --animate", err);
  if (request.frames > 0)
    return RenderTurntable(start, given, request, options, outputs, terminal, err);
  return RenderPicture(start, given, request.shape, request.threads, options, outputs, fit, out,
                       err);
}

}  // namespace cli
