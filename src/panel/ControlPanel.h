// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control panel: the form in which the user sets up a picture, and its
// handlers. Creating the panel creates the view window.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "scene/Gallery.h"
#include "panel/MouseSteering.h"
#include "panel/ParameterSliders.h"
#include "panel/PanelDesign.h"
#include "panel/PictureExport.h"
#include "panel/RunController.h"
#include "panel/SceneDocument.h"
#include "panel/UndoHistory.h"
#include "panel/ViewKeys.h"
#include "panel/ViewSize.h"
#include "render/Renderer.h"
#include "render/StartRun.h"
#include "render/Turntable.h"
#include "forms/Application.h"
#include "scenefile/RecentScenes.h"

namespace panel {

// A gallery entry's picture in the menus: small, anti-aliased.
inline constexpr render::TPictureShape kGalleryIconShape{32, 32, 2};

// The view window's check item for common notation, and the error box's
// button that turns it on after a formula only common notation reads.
inline constexpr const char* kCommonNotationCheck = "Formulas in common notation";
inline constexpr const char* kUseCommonNotation = "Use common notation";
// The help card on formulas: F1 in both windows, an item of the view's menu.
inline constexpr const char* kFormulaHelp = "Help on formulas";
struct TOptionChoice;  // a drawing choice's submenu

class TDraw3D;  // the view window (Draw3D.h)

class TControl_Panel : public forms::TForm {
 public:
  // The view window's menu items of Fit.
  static constexpr const char* kFit = "Fit";
  static constexpr const char* kFitNewSurfaces = "Fit new surfaces";

  explicit TControl_Panel(forms::TApplication& application);

  // Controls, in declaration and tab order, from the panel's design list.
#define TESSALINE_MEMBER(kind, name, ...) forms::T##kind* name = nullptr;
  TESSALINE_PANEL_CONTROLS(TESSALINE_MEMBER)
#undef TESSALINE_MEMBER

  // The edits of K, N and T, in the order of kParameterDesigns.
  forms::TEdit* ParameterEdit(int p) const { return parameterEdits_[p]; }
  // Their sliders and ranges, under them.
  TParameterSliders& Sliders() { return sliders_; }
  // The edit of each field, by the design's index.
  forms::TEdit* FieldEdit(scene::field::Field f) const { return edits_[f]; }
  // Every edit's text, as a Start run reads them.
  scene::TPanelTexts Texts() const;

  // How the latest Start run whose end reached the window ended, with its
  // figures.
  render::TRunOutcome Run;
  // The view state: as the last run that read the panel set it up, with the
  // window SetY2 last read.
  const render::TViewState& ViewState() const { return viewState_; }
  // A Start, a mouse's run or a gallery entry is being painted.
  bool Running() const { return runs_.Running(); }
  // A turntable or the surface's mesh is being saved.
  bool Saving() const { return saves_.Running() || exports_.Running(); }

  // Handlers.
  void Plocha(forms::TControl* Sender);
  [[noreturn]] void Exit(forms::TControl* Sender);
  void SetY2(forms::TControl* Sender);
  void SetDraw3D(forms::TControl* Sender);

  // The commands of both windows' menus and shortcuts.
  void SavePicture(forms::TControl* Sender);
  // The program's version and licence in a box.
  void ShowAbout();
  // The view window's keys and mouse, in a box.
  void ShowKeysHelp();
  void CopyPicture(forms::TControl* Sender);
  // Asks for a .gif name and saves a turntable of the panel's settings
  // there, with its progress shown; a cancel or a failing frame saves
  // nothing.
  void SaveTurntable(forms::TControl* Sender);
  // Animate…: asks for a parameter, its range, the frames and a .gif, .mp4
  // or .webm name, and saves the animation of the panel's settings over it
  // there as Save turntable saves a turntable, with its progress shown.
  void Animate(forms::TControl* Sender);
  // Asks for a mesh file's name and writes the surface of the picture on
  // screen there, from a run of its own beside the window's.
  void ExportSurface(forms::TControl* Sender);
  // Draws each gallery entry's picture for its menu item, on a worker of
  // its own; the items get them as they come.
  void DrawGalleryIcons();
  // Fills every edit from a gallery entry, recomputes y to and presses Start.
  void ShowPreset(const scene::TPreset& preset);
  // Types the texts into the panel (y to follows from the window) and
  // presses Start.
  void StartWith(const scene::TPanelTexts& texts);
  // As StartWith with these draw options, for the state the session begins
  // from (the one kept at the last exit): undo goes back no further than
  // these texts.
  void BeginWith(const scene::TPanelTexts& texts, const scene::TDrawOptions& options);
  // The built-in defaults, typed in and started, the parameters at 0.
  void ResetToDefaults(forms::TControl* Sender);
  // Called when the user ends the program, before it ends: the desktop
  // keeps its last state there.
  std::function<void()> OnLeave;
  // The same from the scene at `path`, a scene file or a Tessaline PNG,
  // with the draw options it keeps; a
  // scene that cannot be read changes nothing and says why in a box, the
  // keys left out are named in one.
  void OpenScene(const std::string& path);
  // Open… asks for a scene file or a Tessaline PNG and opens it. Save scene
  // writes the panel's scene, its texts and draw options, to the scene file it came from or was last
  // saved to, and asks first when there is none; Save scene as… asks.
  void OpenSceneFile(forms::TControl* Sender);
  void SaveScene(forms::TControl* Sender);
  void SaveSceneAs(forms::TControl* Sender);

  // The scenes last opened or saved, most recent first, as the view
  // window's menu offers them; setting them rebuilds the menu.
  const scenefile::TRecentScenes& RecentScenes() const { return recent_; }
  void SetRecentScenes(scenefile::TRecentScenes list);
  // Called with the list each time an open or a save changed it: the
  // desktop keeps it there.
  std::function<void(const scenefile::TRecentScenes&)> OnRecentScenes;
  // Opens a recent scene; one that is no longer there says so and leaves
  // the list.
  void OpenRecent(const std::string& path);

  // Undo and redo: the texts of the step before or after, typed in whole
  // and started. A typed edit not yet left is a step of its own first.
  void Undo(forms::TControl* Sender);
  void Redo(forms::TControl* Sender);
  // The panel's texts as they are now are a step of the undo history; with
  // a `run` name, one that joins the last step of that run (see
  // TUndoHistory::Record).
  void RecordStep(const std::string& run = {});
  // A key of the view window: its change is written into the fields and
  // run as the mouse's changes are, one step of the history (a key held
  // down makes one).
  void ViewKey(const TViewKey& key);
  // The texts a view key reads and changes, as they are now.
  TViewTexts ViewTexts() const;
  // The same as a run reads them: in common notation an angle or edge typed
  // as a constant expression (90/2, -pi) by the shortest decimal of its value.
  TViewTexts ViewValues() const;
  // One number edit's text as a run reads it.
  std::string ReadAs(const forms::TEdit& edit) const;
  // Fit: x from, x to, y from, y to (and Center Dist where the eye is among
  // the surface) that frame the surface the last run sampled, typed in as
  // one step of the undo history and started; the grid is not evaluated
  // again. Nothing while a run is going or when the last one sampled no
  // grid to fit.
  void Fit(forms::TControl* Sender);
  // Fit new surfaces: each Start whose formulas, ranges or segments differ
  // from the Start's before it is fitted once it has painted.
  bool FitsNewSurfaces() const { return fitNew_; }
  void SetFitNewSurfaces(bool on);

  // A Start run into a picture of its own that replaces the view window's
  // only when the run paints, with no box and no repaint before its end:
  // the mouse's runs keep the last good picture on screen. `then` follows
  // on the window's thread when the run's end has reached Run; never for a
  // run superseded before its end.
  void RunQuietly(std::function<void()> then);

  // The picture that fills the view window's client area now.
  TPictureSize ViewPicture() const;

  // What the Start runs work in, as the last one left it.
  const render::TRenderer& Renderer() const { return renderer_; }
  // How the runs draw, as the view window's menu has set it.
  const scene::TDrawOptions& DrawOptions() const { return options_; }

 private:
  friend class TParameterSliders;  // the parameters' ranges are the draw options'
  // The controls follow the panel's width: the formula edits widen.
  void PlaceControls();
  // The view window's size changed: its last picture shows scaled at once,
  // and once the size has settled y to follows it and the picture is
  // painted again at it.
  void ViewResized();
  void ViewSettled();
  // The window of the view plane takes the picture's new shape about its
  // centre, showing at least all it showed (see KeptWindow); an edge that
  // is not a number leaves it to y to's rule.
  void KeepWindow(TPictureSize was, TPictureSize size);
  // x from, x to, y from and y to as the edits hold them, and typed in.
  TWindowEdges WindowTexts() const;
  void SetWindowTexts(const TWindowEdges& texts);
  // F11 puts the view window in full screen and out; Escape leaves it.
  std::vector<forms::TCommand> FullScreenCommands();
  // Types the texts into every edit but y to, which follows from the window.
  void ShowTexts(const scene::TPanelTexts& texts);
  struct TRunCopy;
  // Hands a Start run to the worker, on the panel's texts and a copy of the
  // picture; `painting` shows the picture as it is painted. `arrived` takes
  // the run's result on the window's thread when the run ends.
  void Launch(bool painting, std::function<void(TRunCopy&)> arrived);
  // The view state and the outcome of a run that has ended are the
  // panel's.
  void Take(const TRunCopy& copy);
  // Paints, encodes and writes a turntable or an animation on the saves'
  // worker, each frame as it is painted, telling the progress a GIF's
  // palette and each frame.
  void SaveFramesRun(const TRunContext& run, const render::TTurntable& frames, const std::string& path);
  // Frames of that shape fit the machine, one at a time, with the encoder
  // of the video `path` names if it names one; else a box says what
  // `saving` needs.
  bool FramesFit(render::TPictureShape shape, const std::string& saving, const std::string& path);
  // The picture's scene painted again at `shape` on a renderer of its own,
  // on the exports' worker, and written to `path` as pixels or shapes.
  void SavePictureRun(const TRunContext& run, scene::TPanelTexts texts,
                      const scene::TDrawOptions& options, render::TPictureShape shape,
                      const std::string& path);
  // The turntable's progress goes, and its run with it.
  void EndSaving();
  // Save picture, Copy picture and Save turntable are offered only while
  // the view shows a painted surface, not the picture a failed run cleared.
  void OfferPicture(bool painted);
  // After a run: a box says why it stopped, the view shows the cleared
  // picture and the edit concerned takes the focus.
  void ReportRun(const scene::TPanelTexts& texts);
  // The view window's menu and the shortcuts of both windows.
  void SetCommands();
  // Turns one of the draw options on or off, with the menu's checks, and
  // paints again.
  void ToggleOption(bool scene::TDrawOptions::*option);
  // Sets a drawing choice to a value, with its submenu's checks, and paints
  // again.
  void ChooseOption(const TOptionChoice& choice, int value);
  // Takes the draw options, with their check items, without painting.
  void SetDrawOptions(const scene::TDrawOptions& options);
  // Marks every edit for its text, in the notation the panel reads.
  void MarkEdits();
  // After a run that stopped at a formula the formula language refuses and
  // common notation reads, with the setting off: that reading.
  std::optional<std::string> OfferedReading(const scene::TPanelTexts& texts) const;
  // The error box's offer taken: common notation on, and Start again.
  void TurnOnCommonNotation();
  // Shows the card on the formula language and common notation.
  void ShowFormulaCard(forms::TControl* Sender);
  // Notes again on the formula edits which parameters they read at 0.
  void MarkFormulas();
  // The row of K, N and T after the design's controls, and the draw
  // options' parameters typed into it.
  void AddParameterRow();
  void ShowParameters();

  // The view window's title: the scene's name, marked while the panel's
  // texts or draw options differ from those it was opened or saved with,
  // and with holes
  // left by the last run, how many and the first.
  void ShowTitle();
  // Writes the scene to `path` and makes it the panel's scene file.
  void WriteSceneFile(const std::string& path);
  // Puts the scene at `path` first in the recent scenes.
  void RememberScene(const std::string& path);
  // The menu's submenu of recent scenes.
  forms::TCommand RecentCommand();
  // The commands of the keyboard: undo and redo, the view's keys, the
  // other window, the view's menu. `view` picks the view window's.
  std::vector<forms::TCommand> KeyCommands(bool view);
  // Types every text, y to as well, and the parameters, and presses Start.
  void StartWithAll(const TUndoStep& step);
  // Fit from the grid the last run to reach the window left in the
  // renderer, which no other run is using.
  void FitLastRun();
  // After a Start has ended: a Fit when new surfaces are fitted and the
  // surface is not the last Start's.
  void FitNewSurface(const scene::TPanelTexts& texts);

  std::array<forms::TEdit*, scene::field::kCount> edits_{};
  std::array<forms::TEdit*, scene::kParameterCount> parameterEdits_{};
  // The view window, created by SetDraw3D; what the runs post back to the
  // window's thread reaches it through the panel.
  TDraw3D* draw3D_ = nullptr;
  TSceneDocument scene_;   // the scene last opened or saved
  TPictureExport export_;  // the picture on screen's scene, and the names proposed
  forms::AnimationAsk lastAnimation_{{"K", "N", "T"}, 0, "", "", 24, 2, 720, "family.gif"};
  // The gallery entries' pictures, by name, once drawn beside the window.
  std::map<std::string, std::shared_ptr<const image::TBitmap>> galleryIcons_;
  TMouseSteering steering_{*this};
  TParameterSliders sliders_{*this};
  TUndoHistory history_;
  // Where Home goes: the view of the last Start given by hand.
  TViewTexts home_;
  scenefile::TRecentScenes recent_;
  render::TRenderer renderer_;  // the Start runs' facets and threads
  render::TViewState viewState_;
  scene::TDrawOptions options_;
  bool fitNew_ = false;
  // The formulas, ranges and segments of the last Start that reached the
  // window.
  std::vector<std::string> lastSurface_;
  TViewSizing sizing_;  // the pictures' size following the window's
  // Declared after what their runs' tasks use, so that they go first.
  std::unique_ptr<forms::ProgressView> saving_;
  TRunController runs_{Application().GetPresenter()};
  TRunController saves_{Application().GetPresenter()};
  TRunController exports_{Application().GetPresenter()};
  TRunController icons_{Application().GetPresenter()};
};

// The one control panel of the program, set while it exists.
extern TControl_Panel* Control_Panel;

}  // namespace panel
