// SPDX-License-Identifier: GPL-3.0-or-later
// The scene's commands through Qt's own dialogs: Ctrl+O opens a scene file
// and names it in the view window's title; Ctrl+Shift+S asks for a scene
// name with the scene's filter, and writes the panel's scene there.

#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "qt/desktop_fixture.h"
#include "scenefile/SceneFiles.h"
#include "support/CommandRun.h"
#include "support/TempFolder.h"

namespace qt_test {
namespace {

class SceneDialogsTest : public DesktopTest {
 protected:
  void Press(QWidget& window, QKeySequence keys) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, keys);
  }
  // The next file dialog answers `path`, after noting its title and filter.
  void Answer(const std::string& path) {
    presenter.onFileDialog = [this, path](QFileDialog& dialog) {
      title = dialog.windowTitle();
      filters = dialog.nameFilters();
      QTimer::singleShot(0, &dialog, [&dialog, path] {
        dialog.selectFile(QString::fromStdString(path));
        QMetaObject::invokeMethod(&dialog, "accept");
      });
    };
  }
  testing_support::TempFolder folder;
  QString title;
  QStringList filters;
};

TEST_F(SceneDialogsTest, CtrlOOpensASceneAndCtrlShiftSSavesIt) {
  const std::string scene = (folder / "a.tess").string();
  std::ofstream(scene) << "tessaline-scene 1\nalfa = 40\n";
  Answer(scene);
  Press(ViewWindow(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(title, "Open scene");
  EXPECT_EQ(Panel().EditAlfa->Text(), "40");
  EXPECT_EQ(ViewWindow().windowTitle(), QString::fromUtf8("a.tess \xE2\x80\x94 Tessaline"));

  Panel().EditBeta->SetText("12");
  EXPECT_EQ(ViewWindow().windowTitle(), QString::fromUtf8("*a.tess \xE2\x80\x94 Tessaline"));
  const std::string saved = (folder / "b.tess").string();
  Answer(saved);
  Press(PanelWindow(), QKeySequence(QString::fromUtf8("Ctrl+Shift+S")));  // a.tess: no dialog
  EXPECT_EQ(title, "Open scene");
  EXPECT_EQ(scenefile::OpenScene(scene).texts[scene::field::EditBeta], "12");
  panel::Draw3D->Execute("Save scene as\xE2\x80\xA6");  // in the view window's menu
  EXPECT_EQ(title, "Save scene");
  EXPECT_EQ(filters, QStringList{"Scenes (*.tess)"});
  EXPECT_EQ(testing_support::FileBytes(saved), scene::WriteScene(Panel().Texts(), Panel().DrawOptions()));
  EXPECT_EQ(ViewWindow().windowTitle(), QString::fromUtf8("b.tess \xE2\x80\x94 Tessaline"));
}

// Export surface asks with the meshes' filter and writes the one named.
TEST_F(SceneDialogsTest, ExportSurfaceAsksForAMeshName) {
  ClickStart();
  const std::string path = (folder / "torus.ply").string();
  Answer(path);
  QAction* exportSurface = nullptr;
  for (QAction* action : ViewWindow().actions())
    if (action->text() == QString::fromUtf8("Export surface\xE2\x80\xA6")) exportSurface = action;
  ASSERT_NE(exportSurface, nullptr);
  exportSurface->trigger();
  WaitForRuns();
  EXPECT_EQ(title, "Export surface");
  EXPECT_EQ(filters, QStringList{"Meshes (*.obj *.ply *.stl *.glb)"});
  EXPECT_EQ(testing_support::FileBytes(path).substr(0, 4), "ply\n");
}

}  // namespace
}  // namespace qt_test
