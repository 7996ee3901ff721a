/*
 * Checks, before Qt starts, that a graphical display can be reached, and gives a message for the
 * user when none can. ChooseDisplay obeys QT_QPA_PLATFORM when it is set. Otherwise it tries
 * DISPLAY over X11 first, then WAYLAND_DISPLAY, and writes the platform that answered into
 * QT_QPA_PLATFORM. Wayland is checked by connecting to its socket and by finding Qt's wayland
 * plugin; X11 is checked by an xcb connection when built with xcb. Each problem comes back as
 * text, and nothing means Qt may start.
 */
#include "app/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#ifdef MONEYFALL_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace mf {

namespace {

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

std::string NoAnswer(std::string_view kind, std::string_view name) {
  return "Moneyfall Simulator needs a graphical display to show its window, and the " +
         std::string(kind) + "\"" + std::string(name) +
         "\" does not answer. Start it from a desktop session.";
}

bool ConnectsToUnixSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;  // cannot tell: let the toolkit try
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path too long for sun_path cannot be reached, so it counts as no answer rather than being
  // cut short; the >= check also leaves the zeroed terminator in place.
  if (path.size() >= sizeof(address.sun_path)) {
    ::close(fd);
    return false;
  }
  std::memcpy(address.sun_path, path.data(), path.size());
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}

// A Wayland display is a socket name under $XDG_RUNTIME_DIR, or an absolute path.
bool WaylandDisplayAnswers(std::string_view name) {
  if (name.starts_with('/')) return ConnectsToUnixSocket(std::string(name));
  const std::string_view runtime = Env("XDG_RUNTIME_DIR");
  // Without XDG_RUNTIME_DIR a relative socket name cannot be found, so it counts as not answering.
  if (runtime.empty()) return false;
  return ConnectsToUnixSocket(std::string(runtime) + "/" + std::string(name));
}

// Whether Qt has a platform plugin of this name: one whose keys name it, in the folders Qt
// looks in, read without loading it. Qt aborts at start when it finds none (the Wayland
// platform, for one, is a separate package).
bool PlatformInstalled(const QString& name) {
  QStringList folders =
      qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(':', Qt::SkipEmptyParts);
  for (const QString& extra : qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts))
    folders << extra + "/platforms";
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
  for (const QString& folder : folders)
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.so"}, QDir::Files)) {
      // Reads the plugin's embedded JSON without loading it; its MetaData.Keys lists the platform
      // names the plugin provides, and they are compared without regard to case.
      const QJsonArray keys = QPluginLoader(file.filePath())
                                  .metaData()
                                  .value("MetaData")
                                  .toObject()
                                  .value("Keys")
                                  .toArray();
      for (const QJsonValue& key : keys)
        if (key.toString().compare(name, Qt::CaseInsensitive) == 0) return true;
    }
  return false;
}

// A platform the user chose that is neither X11 nor Wayland (offscreen for tests, vnc...): Qt
// tries the names of a ';' list in turn, each maybe followed by ':' and its arguments.
std::optional<std::string> OtherPlatformProblem(std::string_view platform) {
  const QString chosen = QString::fromLocal8Bit(platform.data(), qsizetype(platform.size()));
  for (const QString& entry : chosen.split(';', Qt::SkipEmptyParts))
    if (PlatformInstalled(entry.section(':', 0, 0))) return std::nullopt;
  return "Moneyfall Simulator needs a graphical display to show its window, and Qt has no "
         "platform \"" +
         std::string(platform) +
         "\" (QT_QPA_PLATFORM) to reach one. Unset QT_QPA_PLATFORM or choose xcb or wayland.";
}

std::optional<std::string> WaylandProblem(std::string_view wayland) {
  if (!WaylandDisplayAnswers(wayland)) return NoAnswer("Wayland display ", wayland);
  if (!PlatformInstalled("wayland"))
    return "Moneyfall Simulator cannot open its window on the Wayland display \"" +
           std::string(wayland) +
           "\" because Qt's Wayland support (package qt6-wayland) is not installed.";
  return std::nullopt;
}

}  // namespace

bool X11DisplayAnswers(const std::string& display) {
#ifdef MONEYFALL_HAS_XCB
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
  bool ok = xcb_connection_has_error(connection) == 0;
  // A connection alone is not enough: the screen number from the display name must be one the
  // server has, so ":0.1" on a one-screen server fails, because 1 < 1 is false.
  if (ok) ok = screen >= 0 && screen < xcb_setup_roots_length(xcb_get_setup(connection));
  xcb_disconnect(connection);
  return ok;
#else
  // Without xcb the check can only tell that a display name is set.
  return !display.empty();
#endif
}

std::optional<std::string> ChooseDisplay() {
  // Qt reads the platform's name whatever its case.
  std::string platform(Env("QT_QPA_PLATFORM"));
  std::transform(platform.begin(), platform.end(), platform.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string_view display = Env("DISPLAY");
  const std::string_view wayland = Env("WAYLAND_DISPLAY");
  const std::string none =
      "Moneyfall Simulator needs a graphical display to show its window, and none was found "
      "(neither DISPLAY nor WAYLAND_DISPLAY is set). Start it from a desktop session.";

  // starts_with also accepts a platform given with arguments, such as "xcb:…"; an unset
  // WAYLAND_DISPLAY under the wayland platform is tried as "wayland-0".
  if (platform.starts_with("xcb")) {
    if (display.empty()) return none;
    if (!X11DisplayAnswers(std::string(display))) return NoAnswer("display ", display);
    return std::nullopt;
  }
  if (platform.starts_with("wayland"))
    return WaylandProblem(wayland.empty() ? std::string_view("wayland-0") : wayland);
  if (!platform.empty()) return OtherPlatformProblem(platform);

  // With no platform chosen, X11 wins whenever it answers, and the choice is written to
  // QT_QPA_PLATFORM so Qt starts on the display that was checked.
  if (!display.empty() && X11DisplayAnswers(std::string(display))) {
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    return std::nullopt;
  }
  if (!wayland.empty()) {
    auto problem = WaylandProblem(wayland);
    if (!problem) {
      ::setenv("QT_QPA_PLATFORM", "wayland", 1);
      return std::nullopt;
    }
    // When Wayland fails but DISPLAY is set, the message is about the X11 display: with DISPLAY=:0
    // silent and no wayland-1 socket, the user reads that display ":0" does not answer.
    if (display.empty()) return problem;
  }
  if (!display.empty()) return NoAnswer("display ", display);
  return none;
}

}  // namespace mf
