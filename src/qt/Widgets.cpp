#include "qt/Widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace qt {

FormWindow::FormWindow(ui::TForm& form) : form_(form) {}

void FormWindow::closeEvent(QCloseEvent* event) {
  form_.Close();
  // Whatever stays on screen follows the form's own visibility.
  event->ignore();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Both sides at once: the form showing a half-changed size would resize
  // this window back in between.
  form_.SetBounds(form_.Left(), form_.Top(), width() + ui::TForm::kFrameWidth,
                  height() + ui::TForm::kFrameHeight);
}

EditBox::EditBox(ui::TEdit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {
  // Only the user's typing: texts set by the program come from the control.
  connect(this, &QLineEdit::textEdited, this,
          [this](const QString& text) { edit_.SetText(text.toStdString()); });
}

void EditBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // By now the application's focus widget is the one taking the focus. A
  // window losing the activation, a popup, or the window going away leaves
  // none in this window, and the edit is not exited.
  const QWidget* next = QApplication::focusWidget();
  if (next && next != this && next->window() == window()) edit_.Exit();
}

PictureBox::PictureBox(ui::TImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

void PictureBox::paintEvent(QPaintEvent* event) {
  const ui::TBitmap& bitmap = image_.Picture;
  if (bitmap.Width() == 0 || bitmap.Height() == 0) return;
  // The bitmap's own rows, blue-green-red, seen by Qt without a copy.
  const QImage rows(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                    QImage::Format_BGR888);
  const QRect area = event->rect() & rows.rect();
  QPainter painter(this);
  painter.drawImage(area.topLeft(), rows, area);
}

}  // namespace qt
