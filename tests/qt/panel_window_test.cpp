// SPDX-License-Identifier: GPL-3.0-or-later
// The two windows as the user first sees them: the panel's 37 controls with
// their defaults, legible, and the view window beside it.

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <utility>

#include "panel/PanelDesign.h"
#include "qt/Widgets.h"
#include "qt/desktop_fixture.h"

namespace qt_test {
namespace {

// The kind of control a widget stands for and the text it shows.
std::pair<forms::ControlKind, QString> Shown(QWidget& widget) {
  if (auto* button = qobject_cast<QPushButton*>(&widget))
    return {forms::ControlKind::Button, button->text()};
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) return {forms::ControlKind::Edit, edit->text()};
  if (auto* label = qobject_cast<QLabel*>(&widget))
    return {forms::ControlKind::StaticText, label->text()};
  return {forms::ControlKind::Form, {}};
}

// The area in which the widget's style lets its text show.
QRect TextRoom(QWidget& widget) {
  QStyle& style = *widget.style();
  if (auto* button = qobject_cast<QPushButton*>(&widget)) {
    QStyleOptionButton option;
    // The style works out the contents from the option, not from the widget, so the option first
    // takes over the widget's rectangle, state and font metrics.
    option.initFrom(button);
    return style.subElementRect(QStyle::SE_PushButtonContents, &option, button);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    // initFrom leaves the line width at 0; without the style's own frame width the room would come
    // out too large by the frame on each side.
    option.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    // QLineEdit keeps two pixels either side of its text and one above and below.
    return style.subElementRect(QStyle::SE_LineEditContents, &option, edit).adjusted(2, 1, -2, -1);
  }
  return widget.contentsRect();
}

// A string_view need not end in a zero byte, so the length goes along.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

TEST_F(DesktopTest, PanelShowsEveryControlWithItsDefault) {
  QWidget& window = PanelWindow();
  // The design's 37, then the row of parameters: its caption and K, N, T;
  // then the sliders' strip, hidden: a label, from, slider and to for each,
  // and the declared names with their label.
  EXPECT_EQ(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 37 + 7 + 14);
  for (const panel::ControlDesign& design : panel::kPanelDesign) {
    SCOPED_TRACE(std::string(design.name));
    const forms::TControl* control = Panel().FindControl(std::string(design.name));
    ASSERT_NE(control, nullptr);
    QWidget& widget = Widget(*control);
    EXPECT_EQ(widget.parentWidget(), &window);
    EXPECT_EQ(Shown(widget), std::make_pair(design.kind, Utf8(design.text)));
    EXPECT_EQ(widget.geometry(), QRect(design.left, design.top, design.width, design.height));
    EXPECT_TRUE(widget.isVisible());
    EXPECT_EQ(widget.isEnabled(), control->Enabled());
  }
  EXPECT_FALSE(Widget(*Panel().EditY2).isEnabled());
}

TEST_F(DesktopTest, EveryTextFitsItsControl) {
  for (const panel::ControlDesign& design : panel::kPanelDesign) {
    SCOPED_TRACE(std::string(design.name));
    QWidget& widget = Widget(*Panel().FindControl(std::string(design.name)));
    const QFontMetrics metrics(widget.font());
    const QRect room = TextRoom(widget);
    // Text widths depend on the font, so the measurements below mean something only with the
    // family fixed.
    EXPECT_EQ(widget.font().family(), "DejaVu Sans");
    EXPECT_LE(metrics.horizontalAdvance(Utf8(design.text)), room.width());
    EXPECT_LE(metrics.height(), room.height());
  }
}

// The row of parameters under the formulas: shown, legible and clear of
// every control of the design.
TEST_F(DesktopTest, TheParameterRowShowsLegiblyBesideTheDesign) {
  QWidget& window = PanelWindow();
  for (const char* name :
       {"StaticTextParameters", "StaticTextK", "EditK", "StaticTextN", "EditN", "StaticTextT", "EditT"}) {
    SCOPED_TRACE(name);
    const forms::TControl* control = Panel().FindControl(name);
    ASSERT_NE(control, nullptr);
    QWidget& widget = Widget(*control);
    EXPECT_TRUE(widget.isVisible());
    const QString text = Shown(widget).second;
    EXPECT_EQ(text, std::string(name).starts_with("Edit") ? "0" : text);
    EXPECT_LE(QFontMetrics(widget.font()).horizontalAdvance(text), TextRoom(widget).width());
    EXPECT_TRUE(window.rect().contains(widget.geometry()));
    for (const panel::ControlDesign& design : panel::kPanelDesign)
      EXPECT_FALSE(widget.geometry().intersects(
          QRect(design.left, design.top, design.width, design.height)))
          << design.name;
  }
}

TEST_F(DesktopTest, WindowsTakeTheirPlacesSizesAndCaptions) {
  struct Case {
    QWidget* window;
    QString title;
    QPoint position;
    QSize clientSize;
  };
  const Case cases[] = {
      {&PanelWindow(), "Control Panel", {18, 44}, {398, 222}},
      {&ViewWindow(), "Tessaline", {430, 40}, {500, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    EXPECT_TRUE(c.window->isWindow());
    EXPECT_TRUE(c.window->isVisible());
    EXPECT_EQ(c.window->windowTitle(), c.title);
    EXPECT_EQ(c.window->pos(), c.position);
    const int bar = static_cast<qt::FormWindow*>(c.window)->BarHeight();
    EXPECT_EQ(c.window->size(), c.clientSize + QSize(0, bar));
  }
  EXPECT_EQ(static_cast<qt::FormWindow&>(PanelWindow()).MenuBar(), nullptr);
}

TEST_F(DesktopTest, ViewWindowShowsThePictureAndHidesTheMarkerPicture) {
  const panel::TDraw3D& view = *panel::Draw3D;
  // The client area begins below the menu bar.
  EXPECT_EQ(Widget(*view.Panel).geometry(), QRect(0, ViewClient().top(), 500, 500));
  EXPECT_EQ(Widget(*view.Image).geometry(), QRect(1, 1, 500, 500));
  EXPECT_EQ(Widget(*view.Image).parentWidget(), &Widget(*view.Panel));
  EXPECT_TRUE(Widget(*view.Image).isVisible());
  EXPECT_FALSE(Widget(*view.MemoryImage).isVisible());
}

TEST_F(DesktopTest, ResizingTheViewWindowResizesItsClientArea) {
  ResizeViewClient(300, 200);
  EXPECT_EQ(panel::Draw3D->ClientWidth(), 300);
  EXPECT_EQ(panel::Draw3D->ClientHeight(), 200);
  EXPECT_EQ(ViewClient().size(), QSize(300, 200));
}

}  // namespace
}  // namespace qt_test
