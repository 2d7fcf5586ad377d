// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/KeptState.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "scenefile/RecentScenes.h"
#include "terminal/ShownText.h"

namespace qt {
namespace {

// Only `problem` goes through terminal::Shown; `what` is printed as it stands, so callers pass
// fixed wording of their own there.
void Tell(const std::string& what, const std::string& problem) {
  std::fprintf(stderr, "tessaline: %s: %s\n", what.c_str(), terminal::Shown(problem).c_str());
}

scenefile::TWindowPlace PlaceOf(const forms::TForm& form) {
  return {form.Left(), form.Top(), form.Width(), form.Height()};
}

void Place(forms::TForm& form, const std::optional<scenefile::TWindowPlace>& place) {
  // With no kept place the window stays where its form put it.
  if (!place) return;
  const scenefile::TWindowPlace within = WithinScreens(*place);
  form.SetBounds(within[0], within[1], within[2], within[3]);
}

// The screen's free area holding the place's top left corner, else the first.
QRect ScreenAround(std::int64_t left, std::int64_t top) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return {};
  for (const QScreen* screen : screens) {
    const QRect area = screen->availableGeometry();
    // QRect's right() and bottom() are the last pixels inside, hence <=: an area from 0, 1920
    // wide, ends at 1919, and 1920 belongs to the next screen.
    if (left >= area.left() && left <= area.right() && top >= area.top() && top <= area.bottom())
      return area;
  }
  return screens.front()->availableGeometry();
}

// [from, from + length) within [start, start + room): 64 bits, since the
// kept numbers may be anything an int holds.
std::int64_t Within(std::int64_t from, std::int64_t length, std::int64_t start, std::int64_t room) {
  // The max keeps the upper bound from falling below the lower, which std::clamp requires. A
  // length of 800 from 1500 in a room of 1920 starting at 0 has the upper bound 1120 and moves
  // there.
  return std::clamp(from, start, start + std::max<std::int64_t>(room - length, 0));
}

}  // namespace

scenefile::TWindowPlace WithinScreens(const scenefile::TWindowPlace& place) {
  const QRect area = ScreenAround(place[0], place[1]);
  // Without a screen the area is empty and there is nothing to fit into.
  if (area.isEmpty()) return place;
  // The sizes are cut first, since the moves below need lengths that fit the area.
  const std::int64_t width = std::min<std::int64_t>(place[2], area.width());
  const std::int64_t height = std::min<std::int64_t>(place[3], area.height());
  return {static_cast<int>(Within(place[0], width, area.left(), area.width())),
          static_cast<int>(Within(place[1], height, area.top(), area.height())),
          static_cast<int>(width), static_cast<int>(height)};
}

StartState ReadStartState(panel::TControl_Panel& panel) {
  StartState start{scenefile::ReadLastState()};
  for (const std::string& problem : start.last.problems)
    Tell("the last state was not read; it is left as it is", problem);
  scenefile::TRecentRead recent = scenefile::ReadRecentScenes();
  start.recentUnread = !recent.problem.empty();
  if (start.recentUnread) Tell("the recent scenes were not read; they are left as they are", recent.problem);
  panel.SetRecentScenes(std::move(recent.list));
  // Left unset after a failed read, so that later changes of the list do not overwrite the unread
  // file through it.
  if (!start.recentUnread)
    panel.OnRecentScenes = [](const scenefile::TRecentScenes& list) {
      const std::string failure = scenefile::KeepRecentScenes(list);
      if (!failure.empty()) Tell("the recent scenes were not kept", failure);
    };
  return start;
}

void Restore(const StartState& start, panel::TControl_Panel& panel, forms::TForm& view) {
  const std::optional<scenefile::TLastState>& last = start.last.state;
  if (!last) return;
  // Places and the fit option go in before BeginWith, so the painting it starts finds them set.
  Place(panel, last->panel);
  Place(view, last->view);
  panel.SetFitNewSurfaces(last->fitNewSurfaces);
  panel.BeginWith(last->texts, last->options);
}

void KeepState(const StartState& start, const panel::TControl_Panel& panel, const forms::TForm& view) {
  // Texts, options and places are read at the moment of the call, so a second call stores the
  // newer ones; `start` only tells what could not be read.
  const std::string failure = scenefile::KeepLastState(
      {panel.Texts(), panel.DrawOptions(), PlaceOf(panel), PlaceOf(view), panel.FitsNewSurfaces()},
      start.last.unread);
  if (!failure.empty()) Tell("the last state was not kept", failure);
}

}  // namespace qt
