#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "face/elements.h"

namespace mf::e2e {

// The desktop the program meets: a bare X server, or one with a window manager that frames,
// places and closes windows.
enum class WindowManager { None, Openbox };

// A private X server with the real program on it, driven as a player would: xdotool for
// the mouse and keys, screenshots of the whole screen to see what the face shows.
class XSession {
 public:
  static constexpr int kScreenWidth = 1280;
  static constexpr int kScreenHeight = 800;

  // Why end-to-end runs are impossible here (no Xvfb, xdotool, xwininfo or import, or the
  // window manager asked for), if they are.
  static std::optional<QString> Missing(WindowManager wm = WindowManager::None);

  // Starts the server (black root window, `screen` pixels large) and the window manager, if
  // any, and waits until the manager has taken the screen.
  explicit XSession(WindowManager wm = WindowManager::None,
                    QSize screen = {kScreenWidth, kScreenHeight});
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Started() const { return server_ != nullptr; }
  // The display's name, as in $DISPLAY.
  const QString& Display() const { return display_; }

  // The program's private config folder ($XDG_CONFIG_HOME), to prepare stored files in; its
  // cache folder ($XDG_CACHE_HOME) is the folder cache in it.
  const QString& ConfigHome() const { return config_home_; }

  // Writes the program's stored settings (INI text) into its private config folder.
  bool StoreSettings(const QByteArray& ini) const;

  // Starts the program from `directory`, with a private config home.
  bool StartProgram(const QString& program, const QString& directory,
                    const QStringList& extra_env = {}, const QStringList& args = {});
  bool ProgramRunning() const;
  // Waits for the program to end by itself; true when it did.
  bool WaitForProgramEnd(int ms);

  // The geometry of the visible window with this exact title (and this size, if given),
  // waiting up to `ms` for it.
  std::optional<QRect> WindowRect(const QString& title, int ms = 15000, QSize size = {}) const;

  // Every visible window with this exact title, as it stands now: its client area on the
  // screen.
  std::vector<QRect> WindowRects(const QString& title) const;
  // The whole window with this exact title, the window manager's frame included, waiting up
  // to `ms` for it.
  std::optional<QRect> FrameRect(const QString& title, int ms = 15000) const;

  // The sizes of the pictures in the window icon of the window with this title, in device
  // pixels, as the window system holds them; empty when it has none (yet).
  QList<QSize> IconSizes(const QString& title) const;

  // Asks the window manager to close the window with this title, as its close box does.
  void CloseWithWindowManager(const QString& title) const;

  void Xdotool(const QStringList& args) const;
  void MoveMouse(QPoint screen) const;
  void Click(QPoint screen, int button = 1) const;
  void Key(const QString& key) const;
  void KeyDown(const QString& key) const;
  void KeyUp(const QString& key) const;

  // The whole screen as the X server has it. A capture that fails is reported as a test
  // failure naming the cause, and gives a null image.
  QImage Screenshot() const;

  // Presses PLAY on the splash window and waits for the face to come on screen: where it
  // stands, or nothing when either window did not show.
  std::optional<QPoint> PressPlay() const;
  // The two halves of PressPlay, for a test that answers what PLAY brings before the face.
  bool ClickPlay() const;
  std::optional<QPoint> WaitForFace() const;
  // A left click in the middle of an element of the face standing at `face`.
  void ClickElement(QPoint face, El element) const;

 private:
  QStringList WindowIds(const QString& title) const;

  QString display_;
  std::unique_ptr<QProcess> server_;
  std::unique_ptr<QProcess> window_manager_;
  std::unique_ptr<QProcess> program_;
  QString config_home_;
};

// The middle of an element, in the face's own pixels.
QPoint ElementCentre(El element);

// Reads the face off a screenshot: whether an element is drawn, by its own black pixels. At a
// device pixel ratio other than 1 the screenshot is in device pixels and the face's origin is
// where its first device pixel stands.
class FaceReader {
 public:
  FaceReader(const QImage& screen, QPoint face_origin, qreal scale = 1)
      : screen_(screen), origin_(face_origin), scale_(scale) {}
  // Share of the element's black pixels that are black on the screen.
  double Coverage(El element) const;
  bool Shown(El element) const { return Coverage(element) > 0.9; }
  bool Hidden(El element) const { return Coverage(element) < 0.5; }
  // The digit a digit position shows, -1 when blank, -2 when unreadable.
  int DigitAt(El position) const;

 private:
  // An element's rectangle on the screenshot, and a picture drawn for it as the program does.
  QRect Place(El element) const;
  QImage Picture(El owner) const;

  QImage screen_;
  QPoint origin_;
  qreal scale_;
};

}  // namespace mf::e2e
