#include "app/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace mf {

namespace {

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

bool ConnectsToUnixSocket(const std::string& path, bool abstract) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return true;  // cannot tell: let the toolkit try
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  if (path.size() + offset >= sizeof(address.sun_path)) {
    ::close(fd);
    return true;
  }
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
  ::close(fd);
  return ok;
}

// A local X display (":N" or ":N.S") answers on its socket; remote ones are left to Qt.
bool LocalX11DisplayAnswers(std::string_view display) {
  if (display.empty() || display.front() != ':') return true;
  std::string number(display.substr(1));
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return true;
  const std::string path = "/tmp/.X11-unix/X" + number;
  return ConnectsToUnixSocket(path, false) || ConnectsToUnixSocket(path, true);
}

}  // namespace

std::optional<std::string> DisplayProblem() {
  const std::string_view platform = Env("QT_QPA_PLATFORM");
  const bool x11_or_default = platform.empty() || platform.starts_with("xcb");
  const bool wayland_chosen = platform.starts_with("wayland");
  if (!x11_or_default && !wayland_chosen)
    return std::nullopt;  // offscreen, vnc...: the user's choice

  const std::string_view display = Env("DISPLAY");
  const std::string_view wayland = Env("WAYLAND_DISPLAY");
  if (display.empty() && wayland.empty())
    return "Moneyfall Simulator needs a graphical display to show its window, and none was "
           "found (neither DISPLAY nor WAYLAND_DISPLAY is set). Start it from a desktop session.";
  if (x11_or_default && wayland.empty() && !LocalX11DisplayAnswers(display))
    return "Moneyfall Simulator needs a graphical display to show its window, and the display \"" +
           std::string(display) + "\" does not answer. Start it from a desktop session.";
  return std::nullopt;
}

void PreferX11InWaylandSession() {
  if (!Env("QT_QPA_PLATFORM").empty()) return;
  if (!Env("WAYLAND_DISPLAY").empty() && !Env("DISPLAY").empty())
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

}  // namespace mf
