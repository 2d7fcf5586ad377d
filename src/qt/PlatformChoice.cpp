// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PlatformChoice.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qt {
namespace {

// An unset variable reads as an empty one, so callers treat both alike; a null pointer must not
// reach std::string.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool XDisplayAnswers() {
  // A null name makes xcb read DISPLAY. Even a failed connect returns an object, never null, so
  // the error is asked of it and it is disconnected either way.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

// The socket a Wayland client connects to, as the Wayland library finds it.
std::string WaylandSocket() {
  std::string name = Variable("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";
  // An absolute name is the whole path and needs no XDG_RUNTIME_DIR. Otherwise "wayland-0" with
  // the folder /run/user/1000 gives /run/user/1000/wayland-0, and without a folder the result is
  // empty.
  if (name[0] == '/') return name;
  const std::string folder = Variable("XDG_RUNTIME_DIR");
  return folder.empty() ? "" : folder + "/" + name;
}

bool WaylandAnswers() {
  const std::string path = WaylandSocket();
  sockaddr_un address{};
  // The >= leaves room for the closing zero byte, which the copy below takes along with the path.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Connecting proves that something listens; a socket file left behind by an ended compositor
  // would still exist but refuse.
  const bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

// The keys of the platform plugins in the folders Qt loads them from, read
// from each plugin's metadata without loading it.
QStringList PlatformKeys() {
  QStringList folders = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"))
                            .split(':', Qt::SkipEmptyParts);
  for (const QString& path :
       QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(':', Qt::SkipEmptyParts))
    folders << path + "/platforms";
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
  QStringList keys;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      // A file that is no Qt plugin has empty metadata and so adds no keys.
      const QJsonObject meta =
          QPluginLoader(dir.filePath(file)).metaData().value("MetaData").toObject();
      for (const auto& key : meta.value("Keys").toArray()) keys << key.toString().toLower();
    }
  }
  // The same plugin may lie in several folders; the sorting gives the message that lists the keys
  // a steady order.
  keys.removeDuplicates();
  keys.sort();
  return keys;
}

// Why `name` cannot start, or empty when it can. A window system that
// does not answer is named first: it is the cause the user can mend.
std::string PlatformProblem(const std::string& name, const QStringList& keys) {
  if (name == "xcb" && !XDisplayAnswers()) {
    const std::string display = Variable("DISPLAY");
    return display.empty() ? "the Qt platform 'xcb' needs DISPLAY"
                           : "the display '" + display + "' does not answer";
  }
  // Matches the beginning only, so that variants such as "wayland-egl" are checked against the
  // socket too.
  if (name.rfind("wayland", 0) == 0 && !WaylandAnswers()) {
    const std::string socket = WaylandSocket();
    return socket.empty() ? "the Wayland display needs XDG_RUNTIME_DIR"
                          : "the Wayland display '" + socket + "' does not answer";
  }
  // Platforms without a display check above, such as "offscreen", need only their plugin. Both
  // sides are in lower case, so the case of the name does not matter.
  if (!keys.contains(QString::fromStdString(name).toLower()))
    return "the Qt platform '" + name + "' is not available; available: " +
           keys.join(", ").toStdString();
  return "";
}

}  // namespace

// Each return fills exactly one of the two fields, which is how the caller tells a choice from a
// failure.
PlatformChoice ChoosePlatform() {
  const QStringList keys = PlatformKeys();
  const std::string asked = Variable("QT_QPA_PLATFORM");
  if (!asked.empty()) {
    // Qt tries each entry in turn; "name:options" passes options to it.
    std::string problem;
    for (const QString& entry : QString::fromStdString(asked).split(';', Qt::SkipEmptyParts)) {
      const std::string said = PlatformProblem(entry.section(':', 0, 0).toStdString(), keys);
      // One entry that can start is enough, and the whole list is returned, so Qt still gets its
      // order and options.
      if (said.empty()) return {asked, ""};
      // The first entry's problem is kept, as that is the platform asked for before the others.
      if (problem.empty()) problem = said;
    }
    // A value of only ";" splits into no entries and leaves `problem` empty.
    return {"", problem.empty() ? "QT_QPA_PLATFORM names no platform" : problem};
  }
  const bool waylandSession = Variable("XDG_SESSION_TYPE") == "wayland";
  // The variable must be set here, since WaylandSocket would otherwise try "wayland-0" unasked.
  const bool waylandAnswers = !Variable("WAYLAND_DISPLAY").empty() &&
                              PlatformProblem("wayland", keys).empty();
  if (waylandSession && waylandAnswers) return {"wayland", ""};
  if (!Variable("DISPLAY").empty()) {
    const std::string problem = PlatformProblem("xcb", keys);
    if (problem.empty()) return {"xcb", ""};
    // A failing X display ends the choice only when Wayland does not answer either; otherwise
    // control falls through to the Wayland return below.
    if (!waylandAnswers) return {"", problem};
  }
  if (waylandAnswers) return {"wayland", ""};
  if (!Variable("WAYLAND_DISPLAY").empty())
    return {"", PlatformProblem("wayland", keys) +
                    "; set DISPLAY to an X display, or run it under xvfb-run"};
  return {"", "no display found; set DISPLAY (or WAYLAND_DISPLAY), or run it under xvfb-run"};
}

}  // namespace qt
