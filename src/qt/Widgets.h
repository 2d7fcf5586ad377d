#pragma once
// The Qt widgets that stand for our forms and controls where a plain Qt
// widget will not do: each one hands the user's actions back to the
// control it shows.

#include <QLineEdit>
#include <QWidget>

#include "platform/Form.h"

namespace qt {

// A top-level window showing a form's client area.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(ui::TForm& form);

 protected:
  // The form decides: the main form ends the loop, any other one hides.
  void closeEvent(QCloseEvent* event) override;
  // The user resized the window: the form's client area follows.
  void resizeEvent(QResizeEvent* event) override;

 private:
  ui::TForm& form_;
};

// A single-line edit: typing sets the control's text, and leaving it for
// another control of the same window raises the control's OnExit.
class EditBox : public QLineEdit {
 public:
  EditBox(ui::TEdit& edit, QWidget* parent);

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  ui::TEdit& edit_;
};

// An image control, painted straight from its bitmap's rows.
class PictureBox : public QWidget {
 public:
  PictureBox(ui::TImage& image, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui::TImage& image_;
};

}  // namespace qt
