// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt widgets that stand for our forms and controls where a plain Qt
// widget will not do: each one hands the user's actions back to the
// control it shows.

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "forms/Form.h"

class QMimeData;

namespace qt {

// Our texts are UTF-8.
QString FromUtf8(const std::string& text);

// The one local file that a drag carries, or nothing.
std::optional<std::string> DraggedFile(const QMimeData& data);

// A top-level window showing a form's client area, with the form's
// commands as its context menu and its shortcuts, and, where commands name
// a menu of the bar, a menu bar above the client area.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(forms::TForm& form);

  QMenuBar* MenuBar() { return bar_; }
  // The menu bar's height, 0 without one: the window is this much taller
  // than the form's client area, which begins below it.
  int BarHeight() const;

  // Follows the form's commands: rebuilt when their shape changed, else
  // only enabled or disabled.
  void ShowCommands();
  QMenu& ContextMenu() { return menu_; }
  // Opens the context menu in the middle of the window, as its keys do.
  void ShowMenuHere();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The form decides: the main form ends the loop, any other one hides.
  void closeEvent(QCloseEvent* event) override;
  // The user resized the window or put it in or out of full screen: the
  // form follows.
  void resizeEvent(QResizeEvent* event) override;
  // A file dragged onto the window opens as the form says.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void AddCommands(QMenu& menu, const std::vector<forms::TCommand>& commands);
  // The bar's menus, in the order the commands first name them.
  void ShowMenuBar();

  forms::TForm& form_;
  QMenuBar* bar_ = nullptr;  // made when a command first names a menu of the bar
  QMenu menu_;
  std::vector<QAction*> actions_;  // one a command without items, depth first
  int revision_ = -1;
};

// A single-line edit: typing sets the control's text, leaving it for
// another control of the same window raises the control's OnExit, and
// Enter its OnEnter. Undo and redo are the window's, not the edit's own,
// and a file dropped on it goes to the window.
class EditBox : public QLineEdit {
 public:
  EditBox(forms::TEdit& edit, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  forms::TEdit& edit_;
};

// An image control, painted straight from its bitmap's rows; the left
// button and the wheel reach the control.
class PictureBox : public QWidget {
 public:
  PictureBox(forms::TImage& image, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  forms::TImage& image_;
  int wheelEighths_ = 0;  // of a degree, turned but not yet a whole notch
};

}  // namespace qt
