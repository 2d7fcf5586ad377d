// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtPresenter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "imagefile/OutputFormats.h"
#include "qt/Widgets.h"

namespace qt {

namespace {

// The design's faces are Windows fonts; DejaVu Sans stands in for all of
// them, at the character height the font gives in pixels.
QFont ScreenFont(const forms::TFont& font) {
  QFont screen(QStringLiteral("DejaVu Sans"));
  screen.setPixelSize(std::max(font.Height, 1));
  return screen;
}

// A progress dialog modal for its window, shown at once. Its bar is set
// directly: the dialog's own setValue would run the event loop inside the
// call. Cancel (or closing it) calls the caller's cancel, which may destroy
// this view from inside the dialog's signal, so the dialog goes later.
// The progress dialog's and the file dialogs' least sizes: the title bar
// holds a title and three buttons; the file list shows its name, size, type
// and date columns whole.
constexpr int kProgressWidth = 360;
constexpr QSize kFileDialogSize{820, 520};

// A file dialog at a size that shows its columns, each as wide as what it
// holds (a date is not cut to "14 Dec…").
void SizeFileDialog(QFileDialog& dialog) {
  dialog.resize(kFileDialogSize);
  for (QTreeView* view : dialog.findChildren<QTreeView*>())
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// Where the form last placed its window.
constexpr const char* kPlacedAt = "tessalinePlacedAt";

// Enters or leaves full screen; leaving it brings back the window's state
// from before.
void ShowFullScreen(QWidget& window, bool fullScreen) {
  if (fullScreen == window.isFullScreen()) return;
  if (fullScreen)
    window.setWindowState(window.windowState() | Qt::WindowFullScreen);
  else
    window.setWindowState(window.windowState() & ~Qt::WindowFullScreen);
}

class ProgressDialog : public forms::ProgressView {
 public:
  ProgressDialog(QWidget* window, const QString& title, int total, std::function<void()> cancel)
      : dialog_(new QProgressDialog(title, QStringLiteral("Cancel"), 0, total, window)),
        bar_(new QProgressBar(dialog_)) {
    dialog_->setBar(bar_);
    bar_->setRange(0, total);
    bar_->setValue(0);
    dialog_->setWindowTitle(title);
    // Wide enough that the window's title bar shows the title whole.
    const int titleWidth = 2 * dialog_->fontMetrics().horizontalAdvance(title);
    dialog_->setMinimumWidth(std::max(kProgressWidth, titleWidth));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, std::move(cancel));
    dialog_->show();
  }
  // The dialog is gone already if its window went first.
  ~ProgressDialog() override {
    if (!dialog_) return;
    dialog_->hide();
    dialog_->deleteLater();
  }
  void Advance(int done) override {
    if (dialog_) bar_->setValue(done);
  }
  QProgressDialog& Dialog() { return *dialog_; }

 private:
  QPointer<QProgressDialog> dialog_;
  QProgressBar* bar_;
};

// A QThread taking the work in order through its own event loop; results
// are queued to the application object, on the window's thread.
class ThreadWorker : public forms::Worker {
 public:
  ThreadWorker() {
    context_.moveToThread(&thread_);
    thread_.start();
  }
  // Work still queued when the thread ends is dropped: its caller has gone.
  ~ThreadWorker() override {
    thread_.quit();
    thread_.wait();
  }
  void Run(std::function<void()> work) override {
    QMetaObject::invokeMethod(&context_, std::move(work), Qt::QueuedConnection);
  }
  void ToWindow(std::function<void()> task) override {
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
  }

 private:
  QThread thread_;
  QObject context_;
};

}  // namespace

QtPresenter::QtPresenter() {
  // The tight design is measured against Fusion's frames and margins;
  // a desktop theme with wider ones would clip its texts.
  QApplication::setStyle(QStringLiteral("Fusion"));
  // Our application object decides when the loop ends.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtPresenter::~QtPresenter() {
  std::vector<QWidget*> windows;
  for (const auto& [control, view] : views_)
    if (control->Kind() == forms::ControlKind::Form) windows.push_back(view.widget);
  views_.clear();
  for (QWidget* window : windows) delete window;
}

QtPresenter::View QtPresenter::CreateView(forms::TControl& control, QWidget* parent) {
  switch (control.Kind()) {
    case forms::ControlKind::Form: {
      auto* window = new FormWindow(static_cast<forms::TForm&>(control));
      return {window, [window](const QString& text) { window->setWindowTitle(text); }};
    }
    case forms::ControlKind::Button: {
      auto* button = new QPushButton(parent);
      button->setAutoDefault(true);  // Enter presses a focused button, as Space does
      auto& owner = static_cast<forms::TButton&>(control);
      QObject::connect(button, &QPushButton::clicked, button, [&owner] { owner.Click(); });
      return {button, [button](const QString& text) { button->setText(text); }};
    }
    case forms::ControlKind::Edit: {
      auto* edit = new EditBox(static_cast<forms::TEdit&>(control), parent);
      // Setting an unchanged text would move the user's cursor.
      return {edit, [edit](const QString& text) {
                if (edit->text() != text) edit->setText(text);
              }};
    }
    case forms::ControlKind::StaticText: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      return {label, [label](const QString& text) { label->setText(text); }};
    }
    case forms::ControlKind::Panel: {
      // The default one-pixel raised border; children beyond it are clipped.
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
      frame->setLineWidth(1);
      return {frame, {}};
    }
    case forms::ControlKind::Image:
      return {new PictureBox(static_cast<forms::TImage&>(control), parent), {}};
    case forms::ControlKind::TrackBar: {
      auto* slider = new QSlider(Qt::Horizontal, parent);
      slider->setRange(0, forms::TTrackBar::Max);
      slider->setPageStep(forms::TTrackBar::Max / 20);
      auto& owner = static_cast<forms::TTrackBar&>(control);
      // Positions set by the program come from the control and match it; a
      // step that is no drag (a key, a click beside the handle) ends at once.
      QObject::connect(slider, &QSlider::valueChanged, slider, [&owner, slider](int value) {
        if (value == owner.Position()) return;
        owner.Move(value);
        if (!slider->isSliderDown()) owner.Release();
      });
      QObject::connect(slider, &QSlider::sliderReleased, slider, [&owner] { owner.Release(); });
      return {slider, {}};
    }
  }
  return {new QWidget(parent), {}};
}

void QtPresenter::Apply(const forms::TControl& control, const View& view) {
  QWidget& widget = *view.widget;
  if (view.showText) view.showText(FromUtf8(control.Text()));
  widget.setFont(ScreenFont(control.Font()));
  widget.setEnabled(control.Enabled());
  widget.setToolTip(FromUtf8(control.Hint()));
  if (control.Kind() == forms::ControlKind::Edit) {
    QPalette palette = widget.style()->standardPalette();
    if (static_cast<const forms::TEdit&>(control).Marked())
      palette.setColor(QPalette::Base, QColor(255, 228, 181));  // a light amber tint
    widget.setPalette(palette);
  }
  if (control.Kind() == forms::ControlKind::TrackBar)
    static_cast<QSlider&>(widget).setValue(static_cast<const forms::TTrackBar&>(control).Position());
  if (control.Kind() == forms::ControlKind::Form) {
    const auto& form = static_cast<const forms::TForm&>(control);
    const int bar = static_cast<FormWindow&>(widget).BarHeight();
    widget.setMinimumSize(form.MinClientWidth(), form.MinClientHeight() + bar);
    ShowFullScreen(widget, form.FullScreen());
    // Left and top place the frame, when the form changes them: the user
    // may have moved the window since. The window's own size is the client
    // area. A maximised or full-screen window keeps the place it was given.
    if (!widget.isMaximized() && !widget.isFullScreen()) {
      const QPoint place(form.Left(), form.Top());
      const QVariant placed = widget.property(kPlacedAt);
      if (!placed.isValid() || placed.toPoint() != place) {
        widget.move(place);
        widget.setProperty(kPlacedAt, place);
      }
      widget.resize(form.ClientWidth(), form.ClientHeight() + bar);
    }
    static_cast<FormWindow&>(widget).ShowCommands();
  } else {
    // The form's client area begins below its window's menu bar.
    const int top = control.Parent() == &control.Form()
                        ? static_cast<FormWindow*>(widget.window())->BarHeight()
                        : 0;
    widget.setGeometry(control.Left(), top + control.Top(), control.Width(), control.Height());
  }
  widget.setVisible(control.Visible());
}

void QtPresenter::FormCreated(forms::TForm& form) {
  views_[&form] = CreateView(form, nullptr);
  // Parents come before their children in declaration order.
  for (const auto& control : form.Controls())
    views_[control.get()] = CreateView(*control, views_.at(control->Parent()).widget);
  Apply(form, views_.at(&form));
  for (const auto& control : form.Controls()) Apply(*control, views_.at(control.get()));
}

void QtPresenter::FormDestroyed(forms::TForm& form) {
  const auto found = views_.find(&form);
  if (found == views_.end()) return;
  QWidget* window = found->second.widget;
  std::erase_if(views_, [&form](const auto& entry) { return &entry.first->Form() == &form; });
  delete window;  // and with it the controls' widgets
}

void QtPresenter::ControlChanged(forms::TControl& control) {
  // Changes made while a form is being built arrive before FormCreated.
  const auto found = views_.find(&control);
  if (found != views_.end()) Apply(control, found->second);
}

void QtPresenter::Repaint(forms::TImage& image) {
  if (QWidget* widget = WidgetOf(image)) widget->repaint();
}

void QtPresenter::ShowMessageBox(const forms::MessageBox& box) {
  const QMessageBox::Icon icon = box.kind == forms::MessageBox::Kind::Information
                                     ? QMessageBox::Information
                                     : QMessageBox::Critical;
  QMessageBox dialog(icon, FromUtf8(box.caption), FromUtf8(box.text), QMessageBox::Ok);
  dialog.setTextFormat(Qt::PlainText);
  if (box.aligned) dialog.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QPushButton* offer =
      box.offer.empty() ? nullptr : dialog.addButton(FromUtf8(box.offer), QMessageBox::AcceptRole);
  if (onMessageBox) onMessageBox(dialog);
  dialog.exec();
  if (offer && dialog.clickedButton() == offer && box.onOffer) box.onOffer();
}

void QtPresenter::Focus(forms::TControl& control, std::optional<std::size_t> caret) {
  QWidget* widget = WidgetOf(control);
  if (!widget) return;
  widget->window()->activateWindow();
  widget->setFocus(Qt::OtherFocusReason);
  auto* edit = qobject_cast<QLineEdit*>(widget);
  if (!edit) return;
  if (!caret) return edit->selectAll();
  edit->deselect();
  // Qt counts UTF-16 units: a character beyond the first plane takes two.
  const QString text = edit->text();
  int unit = 0;
  for (std::size_t c = 0; c < *caret && unit < text.size(); ++c)
    unit += text.at(unit).isHighSurrogate() ? 2 : 1;
  edit->setCursorPosition(unit);
}

void QtPresenter::Activate(forms::TForm& form) {
  QWidget* window = WidgetOf(form);
  if (!window) return;
  window->raise();
  window->activateWindow();
}

void QtPresenter::ShowMenu(forms::TForm& form) {
  if (QWidget* window = WidgetOf(form)) static_cast<FormWindow*>(window)->ShowMenuHere();
}

namespace {

// The picture's size and anti-aliasing as a row of the save dialog:
// width x height, and the anti-aliasing factor.
struct ShapeRow {
  QSpinBox *width = nullptr, *height = nullptr, *antialias = nullptr;
};

ShapeRow AddShapeRow(QFileDialog& dialog, const forms::PictureShapeChoice& shape) {
  auto* row = new QWidget(&dialog);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto spin = [row](const char* name, int least, int most, int value) {
    auto* box = new QSpinBox(row);
    box->setObjectName(QLatin1String(name));
    box->setRange(least, most);
    box->setValue(value);
    return box;
  };
  const ShapeRow boxes{spin("pictureWidth", shape.least, shape.most, shape.width),
                       spin("pictureHeight", shape.least, shape.most, shape.height),
                       spin("pictureAntialias", 1, shape.mostAntialias, shape.antialias)};
  layout->addWidget(boxes.width);
  layout->addWidget(new QLabel(QStringLiteral("x"), row));
  layout->addWidget(boxes.height);
  layout->addWidget(new QLabel(QStringLiteral("pixels, anti-aliasing"), row));
  layout->addWidget(boxes.antialias);
  layout->addStretch();
  // Qt's own dialog lays its rows out on a grid: one more row below them.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    const int at = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("Size:"), &dialog), at, 0);
    grid->addWidget(row, at, 1, 1, -1);
  }
  return boxes;
}

}  // namespace

std::optional<std::string> QtPresenter::AskSaveName(const std::string& suggested,
                                                    forms::PictureShapeChoice* shape) {
  // The suggested name's ending tells a scene from the outputs, and which
  // dialog of the outputs' table offers it.
  const QString suffix = QFileInfo(FromUtf8(suggested)).suffix();
  const std::optional<imagefile::OutputFormatRow> output = imagefile::OutputFormatOfName(suggested);
  const auto text = [](std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
  const QString title = output ? text(imagefile::DialogTitle(output->dialog)) : QStringLiteral("Save scene");
  const QString filter =
      output ? text(imagefile::DialogFilter(output->dialog)) : QStringLiteral("Scenes (*.tess)");
  // Qt's own dialog: the same on every desktop, and one tests can answer.
  QFileDialog dialog(nullptr, title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(suffix);
  dialog.selectFile(FromUtf8(suggested));
  const ShapeRow shapeRow = shape ? AddShapeRow(dialog, *shape) : ShapeRow{};
  SizeFileDialog(dialog);
  if (onFileDialog) onFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  if (shape) {
    shape->width = shapeRow.width->value();
    shape->height = shapeRow.height->value();
    shape->antialias = shapeRow.antialias->value();
  }
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

std::optional<std::string> QtPresenter::AskOpenName(const std::string& near) {
  QFileDialog dialog(nullptr, QStringLiteral("Open scene"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("Scenes and Tessaline pictures (*.tess *.png *.pdf *.svg)"),
                         QStringLiteral("All files (*)")});
  if (!near.empty()) dialog.selectFile(FromUtf8(near));
  SizeFileDialog(dialog);
  if (onFileDialog) onFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

std::optional<forms::AnimationAsk> QtPresenter::AskAnimation(forms::TForm& owner,
                                                          const forms::AnimationAsk& proposed) {
  QDialog dialog(WidgetOf(owner));
  dialog.setWindowTitle(QStringLiteral("Animate"));
  auto* form = new QFormLayout(&dialog);
  auto* parameter = new QComboBox(&dialog);
  for (const std::string& name : proposed.parameters) parameter->addItem(FromUtf8(name));
  parameter->setCurrentIndex(proposed.parameter);
  auto* from = new QLineEdit(FromUtf8(proposed.from), &dialog);
  auto* to = new QLineEdit(FromUtf8(proposed.to), &dialog);
  auto* frames = new QSpinBox(&dialog);
  frames->setRange(proposed.minFrames, proposed.maxFrames);
  frames->setValue(proposed.frames);
  auto* path = new QLineEdit(FromUtf8(proposed.path), &dialog);
  auto* browse = new QPushButton(QString::fromUtf8("Browse\xE2\x80\xA6"), &dialog);
  QObject::connect(browse, &QPushButton::clicked, &dialog, [this, path] {
    if (const auto chosen = AskSaveName(QFile::encodeName(path->text()).toStdString()))
      path->setText(QFile::decodeName(QByteArray::fromStdString(*chosen)));
  });
  auto* file = new QHBoxLayout;
  file->addWidget(path, 1);
  file->addWidget(browse);
  parameter->setObjectName(QStringLiteral("parameter"));
  from->setObjectName(QStringLiteral("from"));
  to->setObjectName(QStringLiteral("to"));
  frames->setObjectName(QStringLiteral("frames"));
  path->setObjectName(QStringLiteral("path"));
  form->addRow(QStringLiteral("Parameter"), parameter);
  form->addRow(QStringLiteral("From"), from);
  form->addRow(QStringLiteral("To"), to);
  form->addRow(QStringLiteral("Frames"), frames);
  form->addRow(QStringLiteral("File"), file);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  dialog.setMinimumWidth(kProgressWidth);
  if (onAnimationDialog) onAnimationDialog(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  forms::AnimationAsk answer = proposed;
  answer.parameter = parameter->currentIndex();
  answer.from = from->text().toStdString();
  answer.to = to->text().toStdString();
  answer.frames = frames->value();
  answer.path = QFile::encodeName(path->text()).toStdString();
  return answer;
}

std::unique_ptr<forms::ProgressView> QtPresenter::ShowProgress(forms::TForm& owner,
                                                            const std::string& title, int total,
                                                            std::function<void()> cancel) {
  QWidget* window = WidgetOf(owner);
  auto progress = std::make_unique<ProgressDialog>(window, FromUtf8(title), total, std::move(cancel));
  if (onProgressDialog) onProgressDialog(progress->Dialog());
  return progress;
}

void QtPresenter::CopyPicture(const image::TBitmap& picture) {
  const QImage rows(picture.ScanLine(0), picture.Width(), picture.Height(), picture.Stride(),
                    QImage::Format_BGR888);
  QApplication::clipboard()->setImage(rows.copy());
}

void QtPresenter::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
}

void QtPresenter::PostLater(std::chrono::milliseconds delay, std::function<void()> task) {
  QTimer::singleShot(delay, qApp, std::move(task));
}

std::unique_ptr<forms::Worker> QtPresenter::NewWorker() { return std::make_unique<ThreadWorker>(); }

int QtPresenter::Run() { return QApplication::exec(); }

void QtPresenter::Quit() { QApplication::quit(); }

void QtPresenter::Halt(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

QWidget* QtPresenter::WidgetOf(const forms::TControl& control) const {
  const auto found = views_.find(&control);
  return found == views_.end() ? nullptr : found->second.widget;
}

}  // namespace qt
