#include "app/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QLibraryInfo>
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
  if (runtime.empty()) return false;
  return ConnectsToUnixSocket(std::string(runtime) + "/" + std::string(name));
}

// Qt's Wayland platform is a separate package; without it Qt aborts at start.
bool WaylandPluginInstalled() {
  QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
  for (const QString& extra : qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts))
    folders << extra;
  for (const QString& folder : folders)
    if (!QDir(folder + "/platforms").entryList({"libqwayland*"}, QDir::Files).isEmpty())
      return true;
  return false;
}

std::optional<std::string> WaylandProblem(std::string_view wayland) {
  if (!WaylandDisplayAnswers(wayland)) return NoAnswer("Wayland display ", wayland);
  if (!WaylandPluginInstalled())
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
  if (ok) ok = screen >= 0 && screen < xcb_setup_roots_length(xcb_get_setup(connection));
  xcb_disconnect(connection);
  return ok;
#else
  return !display.empty();
#endif
}

std::optional<std::string> ChooseDisplay() {
  const std::string_view platform = Env("QT_QPA_PLATFORM");
  const std::string_view display = Env("DISPLAY");
  const std::string_view wayland = Env("WAYLAND_DISPLAY");
  const std::string none =
      "Moneyfall Simulator needs a graphical display to show its window, and none was found "
      "(neither DISPLAY nor WAYLAND_DISPLAY is set). Start it from a desktop session.";

  if (platform.starts_with("xcb")) {
    if (display.empty()) return none;
    if (!X11DisplayAnswers(std::string(display))) return NoAnswer("display ", display);
    return std::nullopt;
  }
  if (platform.starts_with("wayland"))
    return WaylandProblem(wayland.empty() ? std::string_view("wayland-0") : wayland);
  if (!platform.empty()) return std::nullopt;  // offscreen, vnc...: the user's choice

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
    if (display.empty()) return problem;
  }
  if (!display.empty()) return NoAnswer("display ", display);
  return none;
}

}  // namespace mf
