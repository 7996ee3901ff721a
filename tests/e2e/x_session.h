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

// A private X server with the real program on it, driven as a player would: xdotool for
// the mouse and keys, screenshots of the whole screen to see what the face shows.
class XSession {
 public:
  static constexpr int kScreenWidth = 1280;
  static constexpr int kScreenHeight = 800;

  // Why end-to-end runs are impossible here (no Xvfb, xdotool or import), if they are.
  static std::optional<QString> Missing();

  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Started() const { return server_ != nullptr; }

  // The program's private config folder ($XDG_CONFIG_HOME), to prepare stored files in.
  const QString& ConfigHome() const { return config_home_; }

  // Starts the program from `directory`, with a private config home.
  bool StartProgram(const QString& program, const QString& directory,
                    const QStringList& extra_env = {});
  bool ProgramRunning() const;
  // Waits for the program to end by itself; true when it did.
  bool WaitForProgramEnd(int ms);

  // The geometry of the visible window with this exact title (and this size, if given),
  // waiting up to `ms` for it.
  std::optional<QRect> WindowRect(const QString& title, int ms = 15000, QSize size = {}) const;

  // Every visible window with this exact title, as it stands now.
  std::vector<QRect> WindowRects(const QString& title) const;

  void Xdotool(const QStringList& args) const;
  void MoveMouse(QPoint screen) const;
  void Click(QPoint screen, int button = 1) const;
  void Key(const QString& key) const;
  void KeyDown(const QString& key) const;
  void KeyUp(const QString& key) const;

  QImage Screenshot() const;

  // Presses PLAY on the splash window and waits for the face to come on screen: where it
  // stands, or nothing when either window did not show.
  std::optional<QPoint> PressPlay() const;
  // A left click in the middle of an element of the face standing at `face`.
  void ClickElement(QPoint face, El element) const;

 private:
  QString display_;
  std::unique_ptr<QProcess> server_;
  std::unique_ptr<QProcess> program_;
  QString config_home_;
};

// The middle of an element, in the face's own pixels.
QPoint ElementCentre(El element);

// Reads the face off a screenshot: whether an element is drawn, by its own black pixels.
class FaceReader {
 public:
  FaceReader(const QImage& screen, QPoint face_origin) : screen_(screen), origin_(face_origin) {}
  // Share of the element's black pixels that are black on the screen.
  double Coverage(El element) const;
  bool Shown(El element) const { return Coverage(element) > 0.9; }
  bool Hidden(El element) const { return Coverage(element) < 0.5; }
  // The digit a digit position shows, -1 when blank, -2 when unreadable.
  int DigitAt(El position) const;

 private:
  QImage screen_;
  QPoint origin_;
};

}  // namespace mf::e2e
