// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard and dropped files on Qt's offscreen platform: the keys reach
// the commands whichever widget has the focus (an edit's own undo does not
// take Ctrl+Z), and a file dropped on a window or on an edit opens.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <fstream>

#include "qt/desktop_fixture.h"
#include "support/TempFolder.h"

namespace qt_test {
namespace {

class KeysAndDropTest : public DesktopTest {
 protected:
  void ActivateView() {
    ViewWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ViewWindow()));
  }
  // Sends a drag of `data` entering `widget`, then its drop when it was
  // accepted; true when it was.
  bool DragAndDrop(QWidget& widget, const QMimeData& data) {
    const QPoint middle = widget.rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
    QApplication::processEvents();  // the file opens once the drop is over
    WaitForRuns();
    return drop.isAccepted();
  }
  std::string Scene(const std::string& name, const std::string& beta) {
    const std::string path = (folder / name).string();
    std::ofstream(path) << "tessaline-scene 1\nbeta = " << beta << "\n";
    return path;
  }
  static QMimeData* Files(const std::vector<std::string>& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls << QUrl::fromLocalFile(QString::fromStdString(path));
    data->setUrls(urls);
    return data;
  }

  testing_support::TempFolder folder;
};

TEST_F(KeysAndDropTest, CtrlZInAnEditUndoesThePanelsStep) {
  ActivatePanel();
  QLineEdit& z = Retype(Panel().EditRovZ, "sin(s)");
  QTest::keyClick(&z, Qt::Key_Return);  // a picture: one step
  WaitForRuns();
  QLineEdit& beta = Retype(Panel().EditBeta, "40");
  QTest::keyClick(&beta, Qt::Key_Z, Qt::ControlModifier);  // not yet left: undone too
  WaitForRuns();
  EXPECT_EQ(Panel().EditBeta->Text(), "25");
  EXPECT_EQ(beta.text(), "25");
  EXPECT_EQ(Panel().EditRovZ->Text(), "sin(s)");
  QTest::keyClick(&beta, Qt::Key_Z, Qt::ControlModifier);
  WaitForRuns();
  EXPECT_EQ(Panel().EditRovZ->Text(), "2*sin(s)");
  EXPECT_EQ(Edit(Panel().EditRovZ).text(), "2*sin(s)");
  for (const auto& [key, modifiers] :
       {std::pair<Qt::Key, Qt::KeyboardModifiers>{Qt::Key_Y, Qt::ControlModifier},
        std::pair<Qt::Key, Qt::KeyboardModifiers>{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}}) {
    QTest::keyClick(&beta, key, modifiers);
    WaitForRuns();
  }
  EXPECT_EQ(Panel().EditRovZ->Text(), "sin(s)");
  EXPECT_EQ(Panel().EditBeta->Text(), "40");
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
}

TEST_F(KeysAndDropTest, TheViewWindowsKeysTurnAndZoom) {
  ActivateView();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *alfa, *beta, *x1;
  } presses[] = {
      {Qt::Key_Left, Qt::NoModifier, "90", "25", "-7"},
      {Qt::Key_Down, Qt::ShiftModifier, "90", "26", "-7"},
      {Qt::Key_Plus, Qt::NoModifier, "90", "26", "-6.3"},
      {Qt::Key_Minus, Qt::NoModifier, "90", "26", "-7"},
      {Qt::Key_Home, Qt::NoModifier, "85", "25", "-7"},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(p.alfa);
    QTest::keyClick(&ViewWindow(), p.key, p.modifiers);
    WaitForRuns();
    EXPECT_EQ(Panel().EditAlfa->Text(), p.alfa);
    EXPECT_EQ(Panel().EditBeta->Text(), p.beta);
    EXPECT_EQ(Panel().EditX1->Text(), p.x1);
  }
  EXPECT_EQ(Edit(Panel().EditAlfa).text(), "85");
  EXPECT_TRUE(boxes.empty());
}

// From an edit of the panel to the view and back, both keys each way.
TEST_F(KeysAndDropTest, F6AndCtrlTabMoveBetweenTheWindows) {
  for (const auto& [key, modifiers] :
       {std::pair<Qt::Key, Qt::KeyboardModifiers>{Qt::Key_F6, Qt::NoModifier},
        std::pair<Qt::Key, Qt::KeyboardModifiers>{Qt::Key_Tab, Qt::ControlModifier}}) {
    SCOPED_TRACE(key);
    ActivatePanel();
    QLineEdit& beta = Retype(Panel().EditBeta, "30");
    QTest::keyClick(&beta, key, modifiers);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ViewWindow()));
    EXPECT_EQ(beta.text(), "30");  // the key typed nothing
    QTest::keyClick(&ViewWindow(), key, modifiers);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&PanelWindow()));
  }
}

TEST_F(KeysAndDropTest, AFileDroppedOnAWindowOrAnEditOpens) {
  const std::string a = Scene("a.tess", "10"), b = Scene("b.tess", "20");
  const std::unique_ptr<QMimeData> first(Files({a})), second(Files({b}));
  EXPECT_TRUE(DragAndDrop(ViewWindow(), *first));
  EXPECT_EQ(Panel().EditBeta->Text(), "10");
  EXPECT_EQ(Panel().Run.end, render::TRunOutcome::End::Painted);
  // Onto an edit: the scene opens, the file's name is not typed in.
  const QString formula = Edit(Panel().EditRovX).text();
  EXPECT_TRUE(DragAndDrop(Edit(Panel().EditRovX), *second));
  EXPECT_EQ(Panel().EditBeta->Text(), "20");
  EXPECT_EQ(Edit(Panel().EditRovX).text(), formula);
  EXPECT_TRUE(boxes.empty());
  // Two files, or text, are not taken by the window.
  const std::unique_ptr<QMimeData> two(Files({a, b}));
  EXPECT_FALSE(DragAndDrop(ViewWindow(), *two));
  QMimeData text;
  text.setText("sin(r)");
  EXPECT_FALSE(DragAndDrop(ViewWindow(), text));
  EXPECT_EQ(Panel().EditBeta->Text(), "20");
}

}  // namespace
}  // namespace qt_test
