// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <map>

namespace qt {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), text.size()); }

std::optional<std::string> DraggedFile(const QMimeData& data) {
  if (!data.hasUrls() || data.urls().size() != 1 || !data.urls().first().isLocalFile())
    return std::nullopt;
  return QFile::encodeName(data.urls().first().toLocalFile()).toStdString();
}

namespace {

// Accepts a drag of one local file.
void AcceptFile(QDragEnterEvent& event) {
  if (DraggedFile(*event.mimeData())) event.acceptProposedAction();
}

// Hands the dropped file to the form once the drop is over: the drag's
// source is not kept waiting while a box says what became of it.
// `window` goes with the form, and the file with it.
void DropFile(QWidget* window, forms::TForm& form, QDropEvent& event) {
  const std::optional<std::string> path = DraggedFile(*event.mimeData());
  if (!path) return;
  event.acceptProposedAction();
  QTimer::singleShot(0, window, [&form, path = *path] { form.DropFile(path); });
}

// Captions are plain text: an ampersand in a file name is no mnemonic.
QString PlainCaption(const std::string& caption) {
  return FromUtf8(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Each command without items, depth first, as its actions were added.
void CollectCommands(const std::vector<forms::TCommand>& commands,
                     std::vector<const forms::TCommand*>& plain) {
  for (const forms::TCommand& command : commands) {
    if (command.Items.empty())
      plain.push_back(&command);
    else
      CollectCommands(command.Items, plain);
  }
}
}  // namespace

FormWindow::FormWindow(forms::TForm& form) : form_(form) { setAcceptDrops(true); }

int FormWindow::BarHeight() const { return bar_ ? bar_->sizeHint().height() : 0; }

void FormWindow::ShowMenuBar() {
  std::map<const forms::TCommand*, QAction*> actionOf;
  std::vector<const forms::TCommand*> plain;
  CollectCommands(form_.Commands(), plain);
  for (std::size_t i = 0; i < actions_.size() && i < plain.size(); ++i)
    actionOf[plain[i]] = actions_[i];
  // One action a command, in the context menu and the bar alike.
  const auto add = [&actionOf](const auto& self, QMenu& menu, const forms::TCommand& command) -> void {
    if (command.Items.empty()) {
      menu.addAction(actionOf.at(&command));
      return;
    }
    QMenu& submenu = *menu.addMenu(PlainCaption(command.Caption));
    for (const forms::TCommand& item : command.Items) self(self, submenu, item);
  };
  if (bar_) {
    for (QMenu* menu : bar_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
      menu->deleteLater();
    bar_->clear();
  }
  std::map<std::string, QMenu*> menus;
  for (const forms::TCommand& command : form_.Commands()) {
    if (command.Menu.empty()) continue;
    if (!bar_) {
      bar_ = new QMenuBar(this);
      bar_->show();  // the window may be on screen already
    }
    QMenu*& menu = menus[command.Menu];
    if (!menu) menu = bar_->addMenu(PlainCaption(command.Menu));
    if (command.Items.empty() || command.Caption != command.Menu)
      add(add, *menu, command);
    else
      for (const forms::TCommand& item : command.Items) add(add, *menu, item);
  }
}

namespace {

// A command's picture as a menu shows it: the bitmap's rows, copied.
QIcon IconOf(const image::TBitmap& bitmap) {
  const QImage rows(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                    QImage::Format_BGR888);
  return QIcon(QPixmap::fromImage(rows.copy()));
}

}  // namespace

void FormWindow::ShowCommands() {
  if (revision_ != form_.CommandsRevision()) {
    revision_ = form_.CommandsRevision();
    // Later, not now: the command that changed them may be running.
    for (QAction* action : actions_) {
      removeAction(action);
      action->deleteLater();
    }
    actions_.clear();
    for (QMenu* submenu : menu_.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
      submenu->deleteLater();
    menu_.clear();
    AddCommands(menu_, form_.Commands());
    // The client area keeps its size and its controls their places in
    // it: the window grows by the bar.
    const int was = BarHeight();
    ShowMenuBar();
    if (const int grown = BarHeight() - was; grown != 0) {
      for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != bar_ && !child->isWindow()) child->move(child->x(), child->y() + grown);
      if (!isFullScreen() && !isMaximized()) resize(width(), height() + grown);
      else bar_->setGeometry(0, 0, width(), BarHeight());
    }
  }
  std::vector<const forms::TCommand*> plain;
  CollectCommands(form_.Commands(), plain);
  for (std::size_t i = 0; i < actions_.size() && i < plain.size(); ++i) {
    actions_[i]->setEnabled(plain[i]->Enabled);
    if (plain[i]->Checked) actions_[i]->setChecked(*plain[i]->Checked);
    if (plain[i]->Icon && plain[i]->Icon->Width() > 0 && actions_[i]->icon().isNull())
      actions_[i]->setIcon(IconOf(*plain[i]->Icon));
  }
}

void FormWindow::AddCommands(QMenu& menu, const std::vector<forms::TCommand>& commands) {
  for (const forms::TCommand& command : commands) {
    if (!command.Items.empty()) {
      AddCommands(*menu.addMenu(PlainCaption(command.Caption)), command.Items);
      continue;
    }
    auto* action = new QAction(PlainCaption(command.Caption), this);
    action->setShortcut(QKeySequence(QString::fromStdString(command.Shortcut)));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setCheckable(command.Checked.has_value());
    if (command.Icon && command.Icon->Width() > 0) action->setIcon(IconOf(*command.Icon));
    connect(action, &QAction::triggered, this,
            [this, caption = command.Caption] { form_.Execute(caption); });
    addAction(action);  // its shortcut works anywhere in the window
    if (command.InMenu) menu.addAction(action);
    actions_.push_back(action);
  }
}

void FormWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (menu_.isEmpty()) return;
  menu_.exec(event->globalPos());
}

void FormWindow::ShowMenuHere() {
  if (!menu_.isEmpty()) menu_.exec(mapToGlobal(rect().center()));
}

void FormWindow::dragEnterEvent(QDragEnterEvent* event) { AcceptFile(*event); }

void FormWindow::dropEvent(QDropEvent* event) { DropFile(this, form_, *event); }

void FormWindow::closeEvent(QCloseEvent* event) {
  form_.Close();
  // Whatever stays on screen follows the form's own visibility.
  event->ignore();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (bar_) bar_->setGeometry(0, 0, width(), BarHeight());
  form_.Resized(width(), height() - BarHeight(), devicePixelRatioF());
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isFullScreen() != form_.FullScreen())
    form_.SetFullScreen(isFullScreen());
}

EditBox::EditBox(forms::TEdit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {
  // Only the user's typing: texts set by the program come from the control.
  connect(this, &QLineEdit::textEdited, this,
          [this](const QString& text) { edit_.SetText(text.toStdString()); });
}

bool EditBox::event(QEvent* event) {
  // A line edit claims these keys for its own undo; the window's undo
  // covers every field.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
        key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
        key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
      event->ignore();
      return false;
    }
  }
  return QLineEdit::event(event);
}

void EditBox::dragEnterEvent(QDragEnterEvent* event) {
  if (DraggedFile(*event->mimeData())) return AcceptFile(*event);
  QLineEdit::dragEnterEvent(event);
}

void EditBox::dragMoveEvent(QDragMoveEvent* event) {
  if (DraggedFile(*event->mimeData())) return event->acceptProposedAction();
  QLineEdit::dragMoveEvent(event);
}

void EditBox::dropEvent(QDropEvent* event) {
  if (DraggedFile(*event->mimeData())) return DropFile(window(), edit_.Form(), *event);
  QLineEdit::dropEvent(event);
}

void EditBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // By now the application's focus widget is the one taking the focus. A
  // window losing the activation, a popup, or the window going away leaves
  // none in this window, and the edit is not exited.
  const QWidget* next = QApplication::focusWidget();
  if (next && next != this && next->window() == window()) edit_.Exit();
}

void EditBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    edit_.Enter();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

PictureBox::PictureBox(forms::TImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

void PictureBox::paintEvent(QPaintEvent* event) {
  const image::TBitmap& bitmap = image_.Picture;
  if (bitmap.Width() == 0 || bitmap.Height() == 0) return;
  // The bitmap's own rows, blue-green-red, seen by Qt without a copy; a
  // pixel of the bitmap is a device pixel of the screen.
  QImage rows(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
              QImage::Format_BGR888);
  const qreal ratio = devicePixelRatioF();
  rows.setDevicePixelRatio(ratio);
  QPainter painter(this);
  if (rows.size() == (QSizeF(size()) * ratio).toSize()) {
    const QRect area = event->rect() & rect();
    const QRectF source(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
    painter.drawImage(area, rows, source);
    return;
  }
  // A picture of another size, until the one for this size arrives: scaled.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), rows);
}

}  // namespace qt

namespace qt {

// Screen positions: a window manager that places the window after it was
// shown can leave the first press's window position stale, and a drag
// needs only the distances.
void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPoint at = event->globalPosition().toPoint();
  image_.Mouse(forms::TMouseAction::Down, at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  const QPoint at = event->globalPosition().toPoint();
  image_.Mouse(forms::TMouseAction::Move, at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const QPoint at = event->globalPosition().toPoint();
  image_.Mouse(forms::TMouseAction::Up, at.x(), at.y());
}

void PictureBox::wheelEvent(QWheelEvent* event) {
  // A notch is 15 degrees, 120 eighths; finer wheels add up to one.
  wheelEighths_ += event->angleDelta().y();
  const int notches = wheelEighths_ / 120;
  wheelEighths_ -= notches * 120;
  if (notches != 0) image_.MouseWheel(notches);
}

}  // namespace qt
