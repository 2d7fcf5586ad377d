// SPDX-License-Identifier: GPL-3.0-or-later
// The view window's menu bar on Qt's offscreen platform: its menus hold the
// view's commands with their keys, the same actions as the context menu,
// and take nothing from the client area; the empty view says how to begin.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cstring>

#include "qt/Widgets.h"
#include "qt/desktop_fixture.h"
#include "scene/Gallery.h"
#include "support/CommandRun.h"
#include "support/PictureReader.h"
#include "support/TempFolder.h"

namespace qt_test {
namespace {

// Drives the view window's menus from inside the process: menu entries are looked up by the text
// they show, then compared, triggered, or checked for their enabled and checked state. What a
// command did is read back from the panel's texts, its last run's outcome, the drawing options and
// the boxes the fixture collects. A command that repaints starts a run, so WaitForRuns must come
// between the trigger and the checks. Layout and icons are compared with exact pixels, with the
// bar's height measured and not assumed.
const QString kEllipsis = QString::fromUtf8("\xE2\x80\xA6");

// The lookups go by exact text and keep no pointers between calls, so renaming a command means
// changing the strings in these tests as well.
class MenuBarTest : public DesktopTest {
 protected:
  // The cast is unchecked: it relies on the view window being a FormWindow, which gives access to
  // the bar, its height and the context menu.
  qt::FormWindow& View() { return static_cast<qt::FormWindow&>(ViewWindow()); }
  // Null when no title matches, and also when the matching entry opens no menu. The bar itself is
  // dereferenced without a test, so it has to exist.
  QMenu* BarMenu(const QString& title) {
    for (QAction* action : View().MenuBar()->actions())
      if (action->text() == title) return action->menu();
    return nullptr;
  }
  // Searches the menu's own entries only, not its submenus; a missing menu and a missing entry
  // both give null.
  QAction* Item(const QString& menu, const QString& text) {
    if (QMenu* bar = BarMenu(menu))
      for (QAction* action : bar->actions())
        if (action->text() == text) return action;
    return nullptr;
  }
  // Separators and hidden actions would be listed too, a separator as an empty text, so comparing
  // these lists fixes the exact contents and order of a menu.
  static QStringList Texts(const QMenu& menu) {
    QStringList texts;
    for (QAction* action : menu.actions()) texts << action->text();
    return texts;
  }
};

TEST_F(MenuBarTest, TheMenusHoldTheViewsCommandsWithTheirKeys) {
  ASSERT_NE(View().MenuBar(), nullptr);
  QStringList titles;
  for (QAction* action : View().MenuBar()->actions()) titles << action->text();
  EXPECT_EQ(titles, (QStringList{"File", "Edit", "View", "Gallery", "Help"}));
  const struct {
    const char* menu;
    QStringList items;
  } menus[] = {
      {"File",
       {"Open" + kEllipsis, "Recent scenes", "Save scene", "Save scene as" + kEllipsis,
        "Save picture" + kEllipsis, "Save turntable" + kEllipsis, "Animate" + kEllipsis,
        "Export surface" + kEllipsis,
        "Exit"}},
      {"Edit", {"Undo", "Redo", "Copy picture", "Reset to defaults"}},
      {"View",
       {"Fit", "Fit new surfaces", "Full screen", "Leave holes where undefined", "Grid lines",
        "Exact hiding", "Clip at the picture's edge", "Exactly the typed range",
        QString::fromUtf8("Fine grid (up to 4000 \xC3\x97 4000)"), "Formulas in common notation",
        "Light follows view", "Colour", "Colour map", "Light", "Shading", "Box and axes", "Style",
        "Control panel", "Parameter sliders"}},
      {"Help", {"Help on formulas", "Keys and mouse", "About Tessaline"}},
  };
  // Gallery is not in the table because its entries come from the presets; it is compared with
  // them below.
  for (const auto& menu : menus) {
    SCOPED_TRACE(menu.menu);
    ASSERT_NE(BarMenu(menu.menu), nullptr);
    EXPECT_EQ(Texts(*BarMenu(menu.menu)), menu.items);
  }
  QStringList gallery;
  // The length is passed along, so the name need not end in a zero byte.
  for (const scene::TPreset& preset : scene::Presets())
    gallery << QString::fromUtf8(preset.name.data(), preset.name.size());
  ASSERT_NE(BarMenu("Gallery"), nullptr);
  EXPECT_EQ(Texts(*BarMenu("Gallery")), gallery);
  const struct {
    const char* menu;
    QString item;
    const char* keys;
  } keys[] = {{"File", "Open" + kEllipsis, "Ctrl+O"},  {"File", "Save scene", "Ctrl+Shift+S"},
              {"File", "Save picture" + kEllipsis, "Ctrl+S"}, {"Edit", "Undo", "Ctrl+Z"},
              {"Edit", "Redo", "Ctrl+Shift+Z"},      {"Edit", "Copy picture", "Ctrl+C"},
              {"View", "Fit", "F"},                  {"View", "Full screen", "F11"},
              {"Help", "Help on formulas", "F1"}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.item.toStdString());
    ASSERT_NE(Item(key.menu, key.item), nullptr);
    // shortcut() gives just the first of an action's keys; a second key for the same command is
    // not covered here.
    EXPECT_EQ(Item(key.menu, key.item)->shortcut(), QKeySequence(key.keys));
  }
  // The choices are submenus, as in the context menu.
  ASSERT_NE(Item("View", "Shading"), nullptr);
  ASSERT_NE(Item("View", "Shading")->menu(), nullptr);
  EXPECT_EQ(Item("View", "Shading")->menu()->actions().size(), 3);
}

// One action a command: the bar and the context menu are enabled, checked
// and triggered alike; Exit and the keys' help are the bar's alone.
TEST_F(MenuBarTest, TheBarAndTheContextMenuShareTheirActions) {
  QList<QAction*> context = View().ContextMenu().actions();
  for (const QString& text : {"Open" + kEllipsis, QString("Undo"), QString("Fit"),
                              QString("Grid lines"), QString("Copy picture")}) {
    SCOPED_TRACE(text.toStdString());
    const auto found = std::find_if(context.begin(), context.end(),
                                    [&](QAction* a) { return a->text() == text; });
    ASSERT_NE(found, context.end());
    bool inBar = false;
    // Compares pointers, not texts: a separate action with the same wording would fail. For
    // "Undo", File and View give null, which cannot equal the found action, and Edit must give the
    // match.
    for (const char* menu : {"File", "Edit", "View"}) inBar = inBar || Item(menu, text) == *found;
    EXPECT_TRUE(inBar);
  }
  for (QAction* action : context) {
    EXPECT_NE(action->text(), "Exit");
    EXPECT_NE(action->text(), "Keys and mouse");
  }
  const QString save = "Save picture" + kEllipsis;
  EXPECT_FALSE(Item("File", save)->isEnabled());  // nothing to save before a Start
  EXPECT_FALSE(Item("Edit", "Copy picture")->isEnabled());
  EXPECT_TRUE(Item("File", "Save scene")->isEnabled());
  EXPECT_TRUE(Item("Edit", "Undo")->isEnabled());
  // The checks that follow need the finished picture, so they depend on ClickStart returning after
  // its run is over.
  ClickStart();
  EXPECT_TRUE(Item("File", save)->isEnabled());
  EXPECT_TRUE(Item("Edit", "Copy picture")->isEnabled());
  EXPECT_FALSE(Item("View", "Grid lines")->isChecked());
  Item("View", "Grid lines")->trigger();
  WaitForRuns();
  EXPECT_TRUE(Panel().DrawOptions().grid);
  EXPECT_TRUE(Item("View", "Grid lines")->isChecked());
}

// A person's way in: the gallery from the bar, then the help on the keys.
TEST_F(MenuBarTest, AGalleryPickAndTheKeysHelpFromTheBar) {
  QAction* helicoid = nullptr;
  for (QAction* action : BarMenu("Gallery")->actions())
    if (action->text() == "helicoid") helicoid = action;
  ASSERT_NE(helicoid, nullptr);
  helicoid->trigger();
  WaitForRuns();
  // y to follows the window, as ever.
  scene::TPanelTexts picked = scene::PresetTexts(*scene::FindPreset("helicoid"));
  // Copying the current value in takes this one field out of the comparison; the other texts must
  // still equal the preset's.
  picked[scene::field::EditY2] = Panel().EditY2->Text();
  EXPECT_EQ(Panel().Texts(), picked);
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
  Item("Help", "Keys and mouse")->trigger();
  // Counts boxes from the whole test, so an error box raised by the gallery pick would make this 2
  // and stop before boxes[0] is read.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Keys and mouse");
  for (const char* key : {"Left-button drag", "Wheel", "Ctrl+Z", "F11", "Shift+Left", "F1", "Shift+F10"})
    EXPECT_TRUE(boxes[0].text.contains(key)) << key;
}

// The bar lies above the client area: the picture keeps its 500 x 500 and
// its pixels, at the design size and after a resize.
TEST_F(MenuBarTest, TheClientAreaIsTheWindowBelowTheBar) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ViewWindow()));
  const int bar = View().BarHeight();
  ASSERT_GT(bar, 0);
  EXPECT_TRUE(View().MenuBar()->isVisible());
  EXPECT_EQ(View().MenuBar()->geometry(), QRect(0, 0, View().width(), bar));
  // The bar adds to the window's height and takes none from the client: with a bar of 22 the
  // window is 500 x 522.
  EXPECT_EQ(ViewWindow().size(), QSize(500, 500 + bar));
  EXPECT_EQ(panel::Draw3D->ClientWidth(), 500);
  EXPECT_EQ(panel::Draw3D->ClientHeight(), 500);
  // The picture sits one pixel inside its panel, and the panel starts under the bar; a bar of 22
  // puts the corner at (1, 23).
  EXPECT_EQ(Widget(*panel::Draw3D->Image).mapTo(&ViewWindow(), QPoint(0, 0)), QPoint(1, 1 + bar));
  ClickStart();
  EXPECT_EQ(panel::Draw3D->Picture().Width(), 500);
  EXPECT_EQ(panel::Draw3D->Picture().Height(), 500);
  // resize() sets the whole window, so the bar is added to leave 240 for the client. Nothing waits
  // afterwards: the client size must be right as soon as the call returns.
  ViewWindow().resize(320, 240 + bar);
  EXPECT_EQ(panel::Draw3D->ClientWidth(), 320);
  EXPECT_EQ(panel::Draw3D->ClientHeight(), 240);
  EXPECT_EQ(View().MenuBar()->width(), 320);
}

TEST_F(MenuBarTest, TheEmptyViewSaysHowToBeginUntilTheFirstStart) {
  // isVisible() is true only once the window is shown too, hence the wait before the first check.
  auto& line = static_cast<QLabel&>(Widget(*panel::Draw3D->BeginLine));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ViewWindow()));
  EXPECT_TRUE(line.isVisible());
  EXPECT_EQ(line.text(), "Press Start on the control panel, or pick a surface from Gallery");
  // Whole on the design's picture.
  EXPECT_LE(line.fontMetrics().horizontalAdvance(line.text()), line.width());
  ClickStart();
  EXPECT_FALSE(line.isVisible());
}

// Each gallery item shows its surface's picture, drawn beside the window,
// pixel for pixel the command line's picture of that entry at that size.
TEST_F(MenuBarTest, GalleryItemsShowTheirSurfacesPictures) {
  QMenu* gallery = BarMenu("Gallery");
  ASSERT_NE(gallery, nullptr);
  // The icons arrive while the event loop runs, so this polls until no entry lacks one; the minute
  // is a limit, not a delay.
  ASSERT_TRUE(QTest::qWaitFor(
      [gallery] {
        for (QAction* action : gallery->actions())
          if (action->icon().isNull()) return false;
        return true;
      },
      60000));
  testing_support::TempFolder folder;
  for (QAction* action : gallery->actions()) {
    SCOPED_TRACE(action->text().toStdString());
    const std::string png = (folder / "icon.png").string();
    // Each turn overwrites the same file, so a failed render must stop the test here, or the
    // previous entry's picture would be compared.
    ASSERT_EQ(testing_support::RenderWith({"--preset", action->text().toStdString(), "--size",
                                           "32", "--antialias", "2", "-o", png})
                  .status,
              0);
    testing_support::RgbPicture expected;
    ASSERT_TRUE(testing_support::ReadPng(png, expected));
    const QImage shown =
        action->icon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_RGB888);
    // pixmap() may return a smaller picture than asked for, and the row comparison below reads 32
    // full rows of 32 pixels.
    ASSERT_EQ(shown.size(), QSize(32, 32));
    int differing = 0;
    // Counts differing rows, not pixels. A row is 3 * 32 = 96 bytes, so row 2 starts at byte 192
    // of the expected picture; scanLine finds the shown row whatever padding QImage uses.
    for (int y = 0; y < 32; ++y)
      differing += std::memcmp(shown.constScanLine(y), &expected.rgb[3 * 32 * y], 3 * 32) != 0;
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace qt_test
