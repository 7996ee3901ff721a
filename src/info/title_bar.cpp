#include "info/title_bar.h"

#include <QWidget>

#ifdef MONEYFALL_HAS_XCB
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace mf {

#ifdef MONEYFALL_HAS_XCB
namespace {

// The Motif window manager hints: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;

// WM_NORMAL_HINTS: a flags word, then fields up to the window gravity, the 18th word.
constexpr std::uint32_t kWinGravityFlag = 1u << 9;
constexpr std::uint32_t kGravityWord = 17;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Up to `count` 32-bit words of a window property; fewer when it is shorter or missing.
std::vector<std::uint32_t> Words(xcb_connection_t* connection, xcb_window_t window,
                                 xcb_atom_t property, xcb_atom_t type, std::uint32_t count) {
  const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, count);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  std::vector<std::uint32_t> words;
  if (reply && reply->format == 32) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    words.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return words;
}

}  // namespace
#endif

void WithoutTitleBarButtons(QWidget& window) {
#ifdef MONEYFALL_HAS_XCB
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  const xcb_atom_t hints_atom = Atom(connection, "_MOTIF_WM_HINTS");
  if (hints_atom == XCB_ATOM_NONE) return;
  const std::array<std::uint32_t, 5> hints{kHintsFunctions | kHintsDecorations, kFunctionMove,
                                           kDecorationBorder | kDecorationTitle, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      hints_atom, hints_atom, 32, static_cast<std::uint32_t>(hints.size()),
                      hints.data());
  xcb_flush(connection);
#else
  (void)window;
#endif
}

std::optional<QMargins> FrameExtents(QWidget& window) {
#ifdef MONEYFALL_HAS_XCB
  xcb_connection_t* connection = X11Connection();
  if (!connection) return std::nullopt;
  const xcb_atom_t extents_atom = Atom(connection, "_NET_FRAME_EXTENTS");
  if (extents_atom == XCB_ATOM_NONE) return std::nullopt;
  // left, right, top, bottom
  const auto e = Words(connection, static_cast<xcb_window_t>(window.winId()), extents_atom,
                       XCB_ATOM_CARDINAL, 4);
  if (e.size() != 4) return std::nullopt;
  // The manager counts in the screen's pixels, the window in its own (scaled) ones.
  const qreal ratio = window.devicePixelRatioF();
  const auto scaled = [ratio](std::uint32_t pixels) { return qRound(pixels / ratio); };
  return QMargins(scaled(e[0]), scaled(e[2]), scaled(e[1]), scaled(e[3]));
#else
  (void)window;
  return std::nullopt;
#endif
}

void PlaceFrameAt(QWidget& window, QPoint frame_top_left, const QMargins& extents) {
#ifdef MONEYFALL_HAS_XCB
  if (xcb_connection_t* connection = X11Connection()) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto hints =
        Words(connection, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, kGravityWord + 1);
    const bool static_gravity = hints.size() > kGravityWord && (hints[0] & kWinGravityFlag) &&
                                hints[kGravityWord] == XCB_GRAVITY_STATIC;
    // North-west gravity (the default) places the frame's corner, static the window's own.
    const QPoint at =
        static_gravity ? frame_top_left + QPoint(extents.left(), extents.top()) : frame_top_left;
    // The request is in the screen's pixels, the point in the window's own (scaled) ones.
    const QPoint native = at * window.devicePixelRatioF();
    const std::array<std::uint32_t, 2> place{static_cast<std::uint32_t>(native.x()),
                                             static_cast<std::uint32_t>(native.y())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place.data());
    xcb_flush(connection);
    return;
  }
#endif
  (void)extents;
  window.move(frame_top_left);
}

}  // namespace mf
