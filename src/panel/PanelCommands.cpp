// SPDX-License-Identifier: GPL-3.0-or-later
// The commands around the panel: the view window's context menu (save,
// save a turntable, copy, the gallery, the panel itself) and the shortcuts
// of both windows.

#include "panel/ControlPanel.h"

#include <new>

#include "messages/RunMessage.h"
#include "render/TextStart.h"
#include "render/Turntable.h"
#include "panel/Draw3D.h"
#include "panel/ViewKeys.h"
#include "imagefile/AnimationEncoding.h"
#include "imagefile/FileEndings.h"
#include "imagefile/OutputFormats.h"
#include "imagefile/PictureFile.h"
#include "imagefile/TurntableFiles.h"
#include "mesh/MeshFile.h"
#include "mesh/MeshFormats.h"
#include "scenefile/SceneFiles.h"
#include "vectorfile/VectorFile.h"
#include "vectorfile/VectorFrame.h"
#include "videofile/VideoEncoding.h"
#include "videofile/VideoTurntable.h"
#include "scene/CommonNotation.h"
#include "scene/UpperY.h"
#include "terminal/ShownText.h"
#include "videofile/VideoEncoding.h"
#include "videofile/VideoTurntable.h"
#include "about/Notice.h"

namespace panel {

using render::StartFromTexts;
using render::TRunStage;
using render::TRunResult;
using render::MachineMemory;
using render::RenderTurntable;
using render::TGridCache;
using render::TPictureShape;
using render::TRenderer;
using render::TRunOutcome;
using render::TTurntable;
using render::TTurntableResult;
using render::TurntableBytes;
using render::kMinPictureSize;
using scene::ComputeY2;
using scene::DefaultTexts;
using scene::FormatY2;
using scene::OptionValue;
using scene::PresetTexts;
using scene::Presets;
using scene::SetOptionValue;
using scene::TDrawOptions;
using scene::TPanelTexts;
using scene::TPreset;
namespace field = scene::field;
using scene::kExactHiding;
using scenefile::PictureSceneProblem;
using scenefile::ScenePictureText;

// The menu's submenu of each drawing choice: a check item a value, in the
// choice's order, the one drawn with checked.
struct TOptionChoice {
  const char* menu;
  std::array<const char*, 4> captions;  // null past the last value
  // Both work in indexes into captions: get gives the index of the value drawn with, set stores
  // the value of the index picked. For the box, with captions No box, Box and Axes, index 2 is
  // Axes and the fourth caption stays null.
  int (*get)(const TDrawOptions&);
  void (*set)(TDrawOptions&, int);
};
template <auto kMember>
constexpr TOptionChoice Choice(const char* menu, std::array<const char*, 4> captions) {
  // Taking the member as a template argument gives each choice its own pair of plain functions, so
  // the table can be built at compile time although the members differ in type.
  return {menu, captions, &OptionValue<kMember>, &SetOptionValue<kMember>};
}

namespace {

// What a video's encoder holds besides the frames (none for a GIF).
std::uint64_t EncoderBytes(const std::string& path, render::TPictureShape shape) {
  // The name's ending decides. The result is added to the memory the frames need, so 0 means that
  // the frames alone count.
  const std::optional<videofile::VideoFormat> video = videofile::VideoFormatOfName(path);
  return video ? videofile::VideoEncoderBytes(*video, shape.width, shape.height) : 0;
}

// The captions double as keys: SetCommandEnabled and SetCommandChecked find a command by its
// caption, so use these constants on both sides and keep them distinct. A \x escape takes in as
// many hex digits as follow it, so text after the ellipsis would need a string literal of its own.
constexpr const char* kSave = "Save picture\xE2\x80\xA6";  // an ellipsis: a dialog follows
constexpr const char* kTurntable = "Save turntable\xE2\x80\xA6";
constexpr const char* kAnimate = "Animate\xE2\x80\xA6";
constexpr const char* kExport = "Export surface\xE2\x80\xA6";
constexpr const char* kCopy = "Copy picture";
constexpr const char* kOpen = "Open\xE2\x80\xA6";
constexpr const char* kSaveScene = "Save scene";
constexpr const char* kSaveSceneAs = "Save scene as\xE2\x80\xA6";
constexpr const char* kHoles = "Leave holes where undefined";
constexpr const char* kGrid = "Grid lines";
constexpr const char* kExactHiding = "Exact hiding";
constexpr const char* kClip = "Clip at the picture's edge";
constexpr const char* kExactRange = "Exactly the typed range";
constexpr const char* kAbout = "About Tessaline";
constexpr const char* kKeysHelp = "Keys and mouse";
constexpr const char* kLightFollowsView = "Light follows view";

// The menu's check item of each draw option.
struct TOptionCheck {
  const char* caption;
  // A pointer to the member lets one handler, ToggleOption, flip whichever option the item names.
  bool TDrawOptions::*option;
};
// Both the building of the menu and SetDrawOptions walk this table, so an option added here gets
// its item and has its check kept up to date.
constexpr TOptionCheck kOptionChecks[] = {{kHoles, &TDrawOptions::holes},
                                          {kGrid, &TDrawOptions::grid},
                                          {kExactHiding, &TDrawOptions::exactHiding},
                                          {kClip, &TDrawOptions::clip},
                                          {kExactRange, &TDrawOptions::exactRange},
                                          {kCommonNotationCheck, &TDrawOptions::commonNotation},
                                          {kLightFollowsView, &TDrawOptions::lightFollowsView}};

// The order of the captions must match the numbers of the values, since a caption's position is
// what get and set exchange. No choice can have more than four. The menu's handlers refer to these
// rows, which live as long as the program.
constexpr TOptionChoice kOptionChoices[] = {
    Choice<&TDrawOptions::colouring>(
        "Colour", {"Front and back palettes", "Colour by height", "Colour by r", "Colour by s"}),
    Choice<&TDrawOptions::colourMap>("Colour map", {"Viridis", "Plasma", "Coolwarm", "Grey"}),
    Choice<&TDrawOptions::light>("Light", {"Light from one side", "Soft light"}),
    Choice<&TDrawOptions::shading>("Shading",
                                   {"Half flat, half smooth", "Smooth shading", "Flat shading"}),
    Choice<&TDrawOptions::axes>("Box and axes", {"No box", "Box", "Axes"}),
    // Checked as enhanced while every option of the style is on.
    {"Style", {"System style", "Enhanced style"}, &scene::StyleOf, &scene::SetStyle},
};

// The menu's turntable: one frame every 10 degrees, each as large as the
// window's picture, at the command line's frame rate.
constexpr int kTurntableFrames = 36;
// The progress counts the palette made, then the frames written.
constexpr int kTurntableSteps = kTurntableFrames + 1;
}  // namespace

// Builds the commands of both windows anew from the present state: the view window gets the full
// list, the panel only shortcuts. Checks and enabled states are worked out here once; later
// changes reach the built commands by caption, through SetDrawOptions, OfferPicture and the
// handlers.
void TControl_Panel::SetCommands() {
  using Handler = void (TControl_Panel::*)(forms::TControl*);
  const auto command = [this](const char* caption, const char* shortcut, Handler run) {
    forms::TCommand c{caption, shortcut, [this, run](forms::TControl* sender) { (this->*run)(sender); }};
    // Asked of export_, so that building the commands again after a Start does not grey out
    // commands that OfferPicture has already enabled.
    c.Enabled = export_.Offered();  // nothing to save or copy before the first Start
    return c;
  };
  forms::TCommand gallery{"Gallery"};
  for (const TPreset& preset : Presets()) {
    // The handler refers to the preset itself and not to a copy, so the table behind Presets() has
    // to outlive the menu.
    forms::TCommand item{std::string(preset.name), "",
                      [this, &preset](forms::TControl*) { ShowPreset(preset); }};
    // An icon is there if DrawGalleryIcons delivered it before this call; one that comes later is
    // put on the finished item by SetCommandIcon.
    if (const auto icon = galleryIcons_.find(item.Caption); icon != galleryIcons_.end())
      item.Icon = icon->second;
    gallery.Items.push_back(std::move(item));
  }
  const forms::TCommand showPanel{"Control panel", "", [this](forms::TControl*) { Show(); }};
  // The sliders are the panel's: showing them shows it.
  forms::TCommand sliders{kParameterSliders, "Ctrl+Shift+P", [this](forms::TControl*) {
                         // The check was fixed when the command was built, so it has to be set
                         // again after the flip. Hiding the sliders leaves the panel as it is.
                         sliders_.SetShown(!sliders_.Shown());
                         draw3D_->SetCommandChecked(kParameterSliders, sliders_.Shown());
                         if (sliders_.Shown()) Show();
                       }};
  sliders.Checked = sliders_.Shown();
  const forms::TCommand reset{"Reset to defaults", "",
                           [this](forms::TControl* sender) { ResetToDefaults(sender); }};
  const forms::TCommand about{kAbout, "", [this](forms::TControl*) { ShowAbout(); }};
  // The scene's commands need no picture: always offered.
  const auto sceneCommand = [&](const char* caption, const char* shortcut, Handler run) {
    // Starts from the ordinary command and overrides its Enabled, which would otherwise be false
    // before the first picture.
    forms::TCommand c = command(caption, shortcut, run);
    c.Enabled = true;
    return c;
  };
  const forms::TCommand open = sceneCommand(kOpen, "Ctrl+O", &TControl_Panel::OpenSceneFile);
  const forms::TCommand saveScene =
      sceneCommand(kSaveScene, "Ctrl+Shift+S", &TControl_Panel::SaveScene);
  const auto check = [this](const TOptionCheck& item) {
    // The item is captured by value because the parameter is a reference that ends with this call;
    // its caption and member pointer are cheap to copy.
    forms::TCommand c{item.caption, "", [this, item](forms::TControl*) {
                     ToggleOption(item.option);
                   }};
    c.Checked = options_.*item.option;
    return c;
  };
  std::vector<forms::TCommand> choices;
  for (const TOptionChoice& choice : kOptionChoices) {
    forms::TCommand& menu = choices.emplace_back(forms::TCommand{choice.menu});
    // Ends at the first null caption or after the fourth. Light, with two captions, gets the
    // values 0 and 1. Here the row is captured by reference, which holds because it belongs to the
    // static table.
    for (int value = 0; value < 4 && choice.captions[value]; ++value) {
      forms::TCommand c{choice.captions[value], "",
                     [this, &choice, value](forms::TControl*) { ChooseOption(choice, value); }};
      c.Checked = choice.get(options_) == value;
      menu.Items.push_back(std::move(c));
    }
  }
  // Used by position below: the first goes into the View menu, the second is the Escape key.
  // FullScreenCommands must keep that order.
  const std::vector<forms::TCommand> fullScreen = FullScreenCommands();
  forms::TCommand fitNew{kFitNewSurfaces, "",
                      [this](forms::TControl*) { SetFitNewSurfaces(!fitNew_); }};
  fitNew.Checked = fitNew_;
  // One list for the context menu and the menu bar, in the bar's order:
  // each command names its menu of the bar; Exit and the keys' help are the
  // bar's alone.
  const auto in = [](const char* menu, forms::TCommand c) {
    c.Menu = menu;
    return c;
  };
  forms::TCommand exit{"Exit", "", [this](forms::TControl* sender) { Exit(sender); }};
  exit.InMenu = false;
  forms::TCommand keysHelp{kKeysHelp, "", [this](forms::TControl*) { ShowKeysHelp(); }};
  keysHelp.InMenu = false;
  // A working list: keysOf moves the keys of the Edit and Help menus out of it, and what remains
  // is added at the very end, so no key is added twice.
  std::vector<forms::TCommand> keys = KeyCommands(true);
  std::vector<forms::TCommand> viewCommands = {
      in("File", open), in("File", RecentCommand()), in("File", saveScene),
      in("File", sceneCommand(kSaveSceneAs, "", &TControl_Panel::SaveSceneAs)),
      in("File", command(kSave, "Ctrl+S", &TControl_Panel::SavePicture)),
      in("File", command(kTurntable, "", &TControl_Panel::SaveTurntable)),
      in("File", command(kAnimate, "", &TControl_Panel::Animate)),
      in("File", command(kExport, "", &TControl_Panel::ExportSurface)), in("File", exit)};
  // The keys that belong to a menu of the bar come first in it.
  const auto keysOf = [&](const char* menu) {
    // erase gives the iterator after the removed key, so the loop steps forward only when nothing
    // was taken. For Edit this takes Ctrl+Z and Ctrl+Shift+Z; the second Redo, Ctrl+Y, names no
    // menu and waits for the end.
    for (auto key = keys.begin(); key != keys.end();)
      if (key->Menu == menu) {
        viewCommands.push_back(std::move(*key));
        key = keys.erase(key);
      } else {
        ++key;
      }
  };
  keysOf("Edit");
  viewCommands.push_back(in("Edit", command(kCopy, "Ctrl+C", &TControl_Panel::CopyPicture)));
  viewCommands.push_back(in("Edit", reset));
  for (const forms::TCommand& c :
       {forms::TCommand{kFit, "F", [this](forms::TControl* sender) { Fit(sender); }}, fitNew,
        fullScreen[0]})
    viewCommands.push_back(in("View", c));
  viewCommands.push_back(fullScreen[1]);  // Escape: a key only
  for (const TOptionCheck& item : kOptionChecks) viewCommands.push_back(in("View", check(item)));
  for (const forms::TCommand& choice : choices) viewCommands.push_back(in("View", choice));
  viewCommands.push_back(in("View", showPanel));
  viewCommands.push_back(in("View", sliders));
  viewCommands.push_back(in("Gallery", gallery));
  keysOf("Help");
  viewCommands.push_back(in("Help", keysHelp));
  viewCommands.push_back(in("Help", about));
  // The leftovers are moved from, so keys must not be read after this loop.
  for (forms::TCommand& key : keys) viewCommands.push_back(std::move(key));
  draw3D_->SetCommands(std::move(viewCommands));
  std::vector<forms::TCommand> panelKeys = {
      command(kSave, "Ctrl+S", &TControl_Panel::SavePicture), open, saveScene};
  // Marks the three file commands as shortcuts without a menu item. The keys added next bring
  // their own InMenu from KeyCommands(false).
  for (forms::TCommand& key : panelKeys) key.InMenu = false;
  for (forms::TCommand& key : KeyCommands(false)) panelKeys.push_back(std::move(key));
  // The class name is needed: this method, which takes no arguments, hides the form's method of
  // the same name.
  TForm::SetCommands(panelKeys);
}

// Paints a small picture of each preset in a run of its own, so the menu can be used before the
// icons are ready. They arrive one by one, in the presets' order, and an entry whose run does not
// end as painted keeps no icon.
void TControl_Panel::DrawGalleryIcons() {
  icons_.Start([this](const TRunContext& run) {
    for (const TPreset& preset : Presets()) {
      // Asked between entries only, so a stop takes effect once the entry being painted is done.
      if (run.Stopped()) return;
      auto icon = std::make_shared<image::TBitmap>();
      try {
        // A new renderer and a cache that keeps nothing for each entry: one preset's grid is of no
        // use to the next.
        TRenderer renderer(1, std::make_shared<TGridCache>(TGridCache::Keeps::Nothing));
        render::TViewState state;
        // y to follows the picture's shape, as when the entry is picked.
        TPanelTexts texts = PresetTexts(preset);
        using field::Field;
        // The state serves only to carry Y2 from here to FormatY2; the run below sets up its own
        // view from the texts.
        ComputeY2(state, texts[Field::EditX1], texts[Field::EditX2], texts[Field::EditY1],
                  kGalleryIconShape.PaintedWidth(), kGalleryIconShape.PaintedHeight());
        texts[Field::EditY2] = FormatY2(state.Y2);
        TRunResult ran = StartFromTexts(renderer, texts, kGalleryIconShape);
        if (ran.outcome.end != TRunOutcome::End::Painted) continue;  // an entry without a picture
        *icon = std::move(ran.picture);
      } catch (const std::bad_alloc&) {
        return;  // the menu goes on without pictures
      } catch (const numeric::FloatFaultError&) {
        continue;  // y to cannot be worked out: an entry without a picture
      }
      // galleryIcons_ is written only in this posted call and not in the run itself, since
      // SetCommands reads it on the window's side. The name and the icon travel inside the call,
      // as the loop has moved on by the time it runs.
      run.ToWindow([this, name = std::string(preset.name), icon = std::move(icon)] {
        galleryIcons_[name] = icon;
        draw3D_->SetCommandIcon(name, icon);
      });
    }
  });
}

// Flips one option and starts a run with it. The title and the checks are brought up to date
// before the click, so they show the new setting even if the run fails.
void TControl_Panel::ToggleOption(bool TDrawOptions::*option) {
  options_.*option = !(options_.*option);
  SetDrawOptions(options_);  // the style's checks follow its options
  ShowTitle();
  Start_Button->Click();
}

void TControl_Panel::TurnOnCommonNotation() {
  // Without this test a second call would turn the notation off again, because ToggleOption flips
  // whatever it finds.
  if (!options_.commonNotation)
    ToggleOption(&TDrawOptions::commonNotation);
}

void TControl_Panel::ChooseOption(const TOptionChoice& choice, int value) {
  // Writes straight into options_, and the call after it spreads the result to the menu. For the
  // style, one pick can change several options, so all checks have to be gone through and not just
  // this submenu's.
  choice.set(options_, value);
  SetDrawOptions(options_);
  ShowTitle();
  Start_Button->Click();
}

// Takes over the options and brings the checks, the edits' marks and the parameters in line. It
// starts no run: its callers click Start when the rest is in place. ToggleOption and ChooseOption
// pass options_ itself, and the assignment then changes nothing.
void TControl_Panel::SetDrawOptions(const TDrawOptions& options) {
  options_ = options;
  for (const TOptionCheck& item : kOptionChecks)
    draw3D_->SetCommandChecked(item.caption, options_.*item.option);
  // Sets or clears every caption of the choice, so the value checked before loses its mark. Colour
  // by r at index 2 turns on its own item and turns off those at 0, 1 and 3.
  for (const TOptionChoice& choice : kOptionChoices)
    for (int value = 0; value < 4 && choice.captions[value]; ++value)
      draw3D_->SetCommandChecked(choice.captions[value], choice.get(options_) == value);
  MarkEdits();
  ShowParameters();
}

// Hands export_ the texts and options behind the picture and switches the commands that need one.
// SavePicture and ExportSurface later take the scene from export_, not from the edits, so typing
// after the run does not change what they write.
void TControl_Panel::OfferPicture(bool painted) {
  export_.Shown(painted, Texts(), options_);
  for (forms::TForm* form : {static_cast<forms::TForm*>(this), static_cast<forms::TForm*>(draw3D_)})
    for (const char* caption : {kSave, kTurntable, kAnimate, kExport, kCopy})
      form->SetCommandEnabled(caption, painted);
}

// Saves in one of two ways. Pixels at the size shown are written directly from the window's
// picture; shapes, another size or antialiasing need a new run of the scene, which SavePictureRun
// does away from this call.
void TControl_Panel::SavePicture(forms::TControl*) {
  const image::TBitmap& viewed = draw3D_->Picture();
  // The dialog starts from the size on show with no antialiasing and changes the choice in place.
  // Left alone at 500 x 500 it leads to the direct save; set to 1000 x 1000 it leads to a new run.
  forms::PictureShapeChoice choice{viewed.Width(),          viewed.Height(),
                                   1,                        render::kMinPictureSize,
                                   render::kMaxPictureSize, render::kMaxAntialias};
  const std::optional<std::string> path =
      Application().GetPresenter().AskSaveName(export_.picture, &choice);
  if (!path) return;
  // Kept before the name is checked, so the next dialog starts from what the user gave even if it
  // is refused now.
  export_.picture = *path;
  if (const std::string problem = export_.Problem(*path); !problem.empty())
    return Application().ShowError(problem);
  // Read after the dialog, which may have changed all three numbers.
  const render::TPictureShape shape{choice.width, choice.height, choice.antialias};
  // Shapes, or pixels of another size, are painted again from the scene.
  if (imagefile::OutputFormatOfName(*path)->kind == imagefile::OutputKind::Vector ||
      shape.width != viewed.Width() || shape.height != viewed.Height() || shape.antialias != 1) {
    // Everything the run needs is captured by value: this method returns at once, and the panel's
    // texts and options may change while the picture is painted.
    exports_.Start([this, texts = export_.Texts(), options = export_.Options(), shape,
                    path = *path](const TRunContext& run) {
      SavePictureRun(run, texts, options, shape, path);
    });
    return;
  }
  if (const std::string failure = export_.Save(viewed, *path); !failure.empty())
    Application().ShowError(failure);
}

// Paints the scene again at the chosen shape and writes it as shapes or pixels, by the ending of
// the path. The texts come by value because y to is replaced here, and the changed texts are also
// what is stored with the picture.
void TControl_Panel::SavePictureRun(const TRunContext& run, scene::TPanelTexts texts,
                                    const scene::TDrawOptions& options, render::TPictureShape shape,
                                    const std::string& path) {
  std::string failure;
  try {
    TRenderer renderer(0, std::make_shared<TGridCache>(TGridCache::Keeps::Nothing));
    // y to follows the picture's sides, as it does the view window's.
    render::TViewState sized;
    // With the common notation on, an edge may be typed in a form ComputeY2 does not read, so it
    // is put into the system's notation first. The texts themselves keep the user's notation for
    // the run.
    const auto edge = [&](field::Field f) {
      return options.commonNotation ? scene::SystemNumber(texts[f]) : texts[f];
    };
    // If no y to can be worked out, the text stays as it was and the run reports what is wrong
    // with the edges.
    if (scene::ComputeY2(sized, edge(field::EditX1), edge(field::EditX2), edge(field::EditY1),
                  shape.width, shape.height))
      texts[field::EditY2] = scene::FormatY2(sized.Y2);
    const TRunResult ran = StartFromTexts(renderer, texts, shape, options);
    const TRunOutcome& outcome = ran.outcome;
    if (outcome.end != TRunOutcome::End::Painted)
      failure = "cannot save the picture: " + outcome.Text();
    else if (vectorfile::VectorFormatOfName(path)) {
      // Read from the renderer after its run, so the renderer must still hold this scene: no other
      // run may come between the two.
      vectorfile::TVectorPicture vectors = vectorfile::VectorPictureOf(
          renderer, outcome, ran.view, shape, options.grid, options.exactHiding);
      vectors.frame = vectorfile::VectorFrame(renderer, outcome, ran.view, shape, options);
      failure = vectorfile::WriteVectorPicture(vectors, scene::WriteScene(texts, options), path);
    } else
      failure = imagefile::WritePicture(ran.picture, path, ScenePictureText(texts, options)).error;
  } catch (const std::bad_alloc&) {  // the file is left as it was
    failure = "cannot write " + path + ": out of memory";
  } catch (const numeric::FloatFaultError&) {  // y to does not fit
    failure = "cannot save the picture at " + std::to_string(shape.width) + " x " +
              std::to_string(shape.height) + ": y to does not fit";
  }
  // A save that worked says nothing. The text is copied into the call, which may run after this
  // method has returned.
  if (!failure.empty()) run.ToWindow([this, failure] { Application().ShowError(failure); });
}

// Checks the name, the size and the memory before anything starts, so a refusal costs no painting.
// Unlike SavePicture it takes the texts and options the panel has now, not those of the picture on
// show.
void TControl_Panel::SaveTurntable(forms::TControl*) {
  forms::Presenter& presenter = Application().GetPresenter();
  const std::optional<std::string> path = presenter.AskSaveName(export_.turntable);
  if (!path) return;
  export_.turntable = *path;
  const std::optional<imagefile::OutputFormatRow> row = imagefile::OutputFormatOfName(*path);
  // A name can belong to a known format and still be refused: a format for single pictures has
  // another dialog in its row.
  if (!row || row->dialog != imagefile::OutputDialog::SaveTurntable) {
    Application().ShowError(
        "cannot save the turntable as " + terminal::Shown(*path) + ": the name must end in " +
        imagefile::EndingsList(imagefile::EndingsOf(imagefile::OutputDialog::SaveTurntable)));
    return;
  }
  // The frames take the size of the view window, so the remedy for a size a video cannot have is
  // to resize the window.
  const TPictureSize size = ViewPicture();
  const TPictureShape shape{size.width, size.height, 1};
  const std::optional<videofile::VideoFormat> video = videofile::VideoFormatOfName(*path);
  if (const std::string problem = video ? videofile::VideoSizeProblem(size.width, size.height) : "";
      !problem.empty())
    return Application().ShowError("cannot save the turntable as " + terminal::Shown(*path) + ": " +
                                   problem + "; make the view window a pixel wider or taller");
  if (!FramesFit(shape, "the turntable", *path)) return;
  // Has to come before Texts() is read below, or the frames would be painted with the y to of an
  // earlier window shape.
  SetY2(this);  // as leaving x from, x to or y from would before Start
  // One saving at a time: a run still going is stopped and its progress window dropped before
  // saving_ is used again.
  EndSaving();
  // Opened before the run starts, because the run's first progress call already goes through
  // saving_. Cancelling ends the saving by the same route as finishing.
  saving_ = presenter.ShowProgress(*draw3D_, "Saving turntable", kTurntableSteps,
                                   [this] { EndSaving(); });
  // The texts and options are copied into the turntable here, so edits made during the saving do
  // not reach later frames.
  saves_.Start([this, frames = TTurntable{Texts(), kTurntableFrames, shape, 0, options_},
                path = *path](const TRunContext& run) { SaveFramesRun(run, frames, path); });
}

bool TControl_Panel::FramesFit(TPictureShape shape, const std::string& saving,
                               const std::string& path) {
  // Frames stream to the file, so only a few are held at once; even one at
  // a time, with a video's encoder, must fit the machine.
  const std::uint64_t needed = TurntableBytes(shape, options_, 1) + EncoderBytes(path, shape);
  // Exactly as much as the machine has still passes.
  if (needed <= MachineMemory()) return true;
  // Shifting by 20 turns bytes into whole MiB, rounded down: 3,500,000,000 bytes are reported as
  // 3337 MiB.
  Application().ShowError("cannot save " + saving + " at " + std::to_string(shape.width) + " x " +
                          std::to_string(shape.height) + ": it needs " +
                          std::to_string(needed >> 20) + " MiB, more than this machine has" +
                          "; make the view window smaller");
  return false;
}

// Paints the frames and streams them into the file. The file's writer is in charge: it calls paint
// for the passes it needs, paint has RenderTurntable fill the writer's sink, and the outcome comes
// back by two ways, the writer's failure text and the last result kept here.
void TControl_Panel::SaveFramesRun(const TRunContext& run, const TTurntable& frames,
                                   const std::string& path) {
  const bool video = videofile::VideoFormatOfName(path).has_value();
  const int palette = video ? 0 : 1;  // a GIF's palette pass is its first step
  const auto advance = [this, &run](int done) {
    run.ToWindow([this, done] { saving_->Advance(done); });
  };
  // Closes the progress window first and then shows the error, if there is one. An empty text just
  // ends the saving.
  const auto end = [this, &run](std::string error) {
    run.ToWindow([this, error = std::move(error)] {
      EndSaving();
      if (!error.empty()) Application().ShowError(error);
    });
  };
  // The frames come in as const, so a copy takes the two fields that belong to this saving. Its
  // grid cache is shared by all calls of paint, so a second pass can find the grids of the first.
  TTurntable turntable = frames;
  turntable.grids = std::make_shared<TGridCache>();
  // Counts the encoder's memory in with the renderer's; 0 for a GIF.
  turntable.consumerBytes = EncoderBytes(path, frames.shape);
  TTurntableResult result;
  const imagefile::PaintFrames paint = [&](imagefile::TurntablePass pass,
                                           const std::vector<int>& which,
                                           const image::TFrameSink& sink) {
    const bool counted = pass == imagefile::TurntablePass::Frames;
    // Outlives the call on purpose: the writer learns only that painting ended early, while the
    // code after it needs to know which frame failed and why.
    result = RenderTurntable(turntable, sink, [&](int done, int) {
      // For a GIF the palette is step 1, so the fifth frame written moves the progress to 6; for a
      // video it moves to 5.
      if (counted) advance(palette + done);
      // Asked after each frame, so a cancel need not wait for the whole pass.
      return !run.Stopped();
    }, which);
    // The palette pass shows no progress of its own frames and counts as a single step once it is
    // complete.
    if (!counted && result.end == TTurntableResult::End::Painted) advance(1);
    // A cancel stops here, also when the last frame was already written.
    return result.end == TTurntableResult::End::Painted && !run.Stopped();
  };
  // A negative index means that no parameter is swept and the view turns instead. Otherwise it
  // picks the row of kParameterDesigns that gives the letter in the message.
  const bool sweeps = frames.sweep.parameter >= 0;
  std::string failure;
  try {
    failure = video ? videofile::WriteVideo(path, frames.frames,
                                            videofile::kDefaultVideoFramesPerSecond, paint)
                    : imagefile::WriteTurntable(path, frames.frames,
                                                imagefile::kDefaultFramesPerSecond, paint);
  } catch (const std::bad_alloc&) {
    return end(std::string("cannot save the ") + (sweeps ? "animation" : "turntable") +
               ": out of memory");
  }
  // Posts nothing: EndSaving, which stops the run on a cancel, drops the progress window itself.
  if (run.Stopped()) return;
  // Comes before the writer's own text is looked at, because a frame that failed has a better
  // message: its number, its setting and the place in the texts.
  if (result.end == TTurntableResult::End::Failed) {
    // The frame's value: the swept parameter's, or the horizontal angle.
    const std::string setting =
        sweeps ? std::string(1, scene::kParameterDesigns[frames.sweep.parameter].letter) + " = "
               : "horizontal angle ";
    // The texts sent along are those the frames were painted from, so the message points into what
    // was run even if the edits have changed since.
    run.ToWindow([this, result = std::move(result), texts = frames.texts, setting,
                  common = options_.commonNotation, names = options_.parameters.names] {
      EndSaving();
      Application().ShowError("frame " + std::to_string(result.failedFrame) + " (" + setting +
                              terminal::Shown(result.failedAngle) + "): " +
                              messages::LocatedMessage(result.outcome, result.state, texts,
                                                       common, names));
      // Takes the user to the field at fault, when the outcome names one. This comes after the
      // box, so the edit has the focus once the message is dealt with.
      if (const std::optional<field::Field> f = result.outcome.Concerns())
        edits_[*f]->SetFocus();
    });
    return;
  }
  // kNotPainted says no more than that paint gave up, which the cases above have dealt with, so it
  // is not shown as an error.
  end(failure == imagefile::kNotPainted ? std::string() : failure);
}

void TControl_Panel::ExportSurface(forms::TControl*) {
  const std::optional<std::string> path = Application().GetPresenter().AskSaveName(export_.mesh);
  if (!path) return;
  // As for pictures, the name is kept before its ending is checked.
  export_.mesh = *path;
  if (!mesh::MeshFormatOfName(*path)) {
    Application().ShowError("cannot export the surface as " + *path +
                            ": the name must end in " + mesh::MeshEndings());
    return;
  }
  // The grid the window's runs keep belongs to their worker, so the export
  // samples the picture's scene again on a renderer of its own; the grid
  // does not depend on the picture's size.
  exports_.Start([this, texts = export_.Texts(), options = export_.Options(),
                  path = *path](const TRunContext& run) {
    std::string failure;
    try {
      TRenderer renderer(0, std::make_shared<TGridCache>(TGridCache::Keeps::Nothing));
      // The smallest picture will do, since only the facets and the view are used and the picture
      // itself is thrown away.
      const TRunResult ran = StartFromTexts(
          renderer, texts, TPictureShape{kMinPictureSize, kMinPictureSize, 1}, options);
      const TRunOutcome& outcome = ran.outcome;
      // The facets are read while the renderer still holds them. WriteMesh gives back an error
      // text, and an empty one means the file was written.
      failure = outcome.end == TRunOutcome::End::Painted
                    ? mesh::WriteMesh(renderer.Facets(), outcome.I, outcome.J, ran.view, path)
                    : "cannot export the surface: " + outcome.Text();
    } catch (const std::bad_alloc&) {
      failure = "cannot export the surface: out of memory";
    }
    if (!failure.empty())
      run.ToWindow([this, failure] { Application().ShowError(failure); });
  });
}

// Used before a new saving, on a cancel and at a run's end, so it has to do no harm when nothing
// is being saved. The run is stopped before its progress window goes.
void TControl_Panel::EndSaving() {
  saves_.Stop();
  saving_.reset();
}

void TControl_Panel::CopyPicture(forms::TControl*) {
  // Takes the pixels on show as they are; no run is made and later edits do not count.
  Application().GetPresenter().CopyPicture(draw3D_->Picture());
}

void TControl_Panel::ShowAbout() {
  const std::string text = std::string(about::VersionLine()) +
                           "\nShaded perspective pictures of parametric surfaces\n\n" +
                           std::string(about::LicenceNotice());
  Application().GetPresenter().ShowMessageBox({forms::MessageBox::Kind::Information, kAbout, text});
}

// Lists the mouse's actions, then the keys that steer the view, then the other shortcuts as read
// from the view window's commands, so a new command with a shortcut appears here without a change.
void TControl_Panel::ShowKeysHelp() {
  std::string text;
  const auto row = [&text](const std::string& key, const std::string& does) {
    // Pads the first column to 20 characters: Wheel, with 5, is followed by 15 spaces. A longer
    // name still gets one space, and the test keeps the unsigned subtraction from wrapping round.
    text += key + std::string(key.size() < 20 ? 20 - key.size() : 1, ' ') + does + "\n";
  };
  row("Left-button drag", "turn the view");
  row("Wheel", "zoom in or out");
  row("Right button", "the view's menu");
  for (const TViewKey& key : ViewKeys())
    row(key.shortcut, key.does == TViewKey::Does::Turn   ? "turn the view"
                      : key.does == TViewKey::Does::Zoom ? "zoom in or out"
                                                         : "back to the view of the last Start");
  // Every other key of the view window, by the command it gives.
  const auto isViewKey = [](const std::string& shortcut) {
    // Needed because KeyCommands also gives these keys commands of their own, which would list
    // them a second time under captions that say less.
    for (const TViewKey& key : ViewKeys())
      if (shortcut == key.shortcut) return true;
    return false;
  };
  // A lambda cannot name itself, so it is passed to itself as the first argument. Items of a
  // submenu are listed before the command that holds them.
  const auto commands = [&](const auto& self, const std::vector<forms::TCommand>& list) -> void {
    for (const forms::TCommand& c : list) {
      self(self, c.Items);
      if (!c.Shortcut.empty() && !isViewKey(c.Shortcut)) row(c.Shortcut, c.Caption);
    }
  };
  commands(commands, draw3D_->Commands());
  Application().GetPresenter().ShowMessageBox(
      {forms::MessageBox::Kind::Information, kKeysHelp, text, true});
}

void TControl_Panel::ShowPreset(const TPreset& preset) { StartWith(PresetTexts(preset)); }

// Puts the texts and parameters back and starts a run. The parameters must be reset before
// StartWith clicks Start, or the default formulas would run with the old values.
void TControl_Panel::ResetToDefaults(forms::TControl*) {
  // The parameters are fields of the panel too; the draw options stay.
  TDrawOptions options = options_;
  options.parameters = {};
  SetDrawOptions(options);
  StartWith(DefaultTexts());
}

// Fills the edits without starting a run and passes over the y to it is given. SetY2 comes last
// because it works from the three other edges, which must hold the new texts by then. StartWithAll
// differs in keeping a stored y to where it can.
void TControl_Panel::ShowTexts(const TPanelTexts& texts) {
  for (int f = 0; f < field::kCount; ++f)
    if (f != field::EditY2) edits_[f]->SetText(texts[f]);
  SetY2(this);  // y to follows from the window, as leaving its edges does
}

void TControl_Panel::StartWith(const TPanelTexts& texts) {
  ShowTexts(texts);
  Start_Button->Click();
}

// Sets up the first scene and its options. History starts afresh from them, so undo cannot go back
// to what the panel held before.
void TControl_Panel::BeginWith(const TPanelTexts& texts, const TDrawOptions& options) {
  ShowTexts(texts);
  SetDrawOptions(options);
  // Reads the edits back and does not use the texts passed in, because y to was worked out in
  // ShowTexts. The parameters are already the new ones, as SetDrawOptions has run.
  history_ = TUndoHistory({Texts(), options_.parameters});
  Start_Button->Click();
}

}  // namespace panel
