#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "info/face_popup.h"
#include "info/info_picture.h"
#include "info/shell_open.h"

class QLabel;
class QMenu;
class QMouseEvent;

namespace mf {

class TAboutForm;

// What the splash window's handlers do outside the program: open a link or a file with the
// desktop, end the program, and show why a file could not be opened.
struct SplashPorts {
  UrlOpener open = &OpenWithDesktop;
  // Ends the message loop at once: no question, nothing written.
  std::function<void()> exit_program = &SplashPorts::ExitNow;
  FileOpener open_file = &OpenFileWithDesktop;
  std::function<void(const QString&)> show_problem = &ShowProblemBox;
  // Opens the program's settings window; none where there is no such window.
  std::function<void()> open_settings = nullptr;

  static void ExitNow();
};

// Whether the key is a shortcut of the popup menu (F1, F2, F3, F4, Esc, without modifiers).
bool IsMenuShortcut(int key, Qt::KeyboardModifiers modifiers);

// The splash window (`SplashForm`): the box photo, the title, the author's links and PLAY on
// black, in a fixed frame with a title bar and no buttons in it. It owns the popup menu
// `PM_Menu` that the device face opens on a right click and whose shortcuts F1 to F4 and
// Esc act while the face is the active window; its handlers run for the face too.
class TSplashForm : public QWidget, public FacePopup {
 public:
  static constexpr int kClientWidth = 285;
  static constexpr int kClientHeight = 300;

  // Windows the splash window brings up, asked for when they are first needed, so that they
  // may be made only then; a null window is not brought.
  using FaceOnDemand = std::function<QWidget*()>;
  using AboutOnDemand = std::function<TAboutForm*()>;

  // `face` is the device face that PLAY brings on screen, asked for at PLAY; `about` is the
  // About window that the About item shows, asked for at each showing. Both outlive the
  // splash window.
  //
  // `first_frame` is a picture of the whole window as an earlier start drew it, for the
  // primary screen's pixel ratio. Given one, the window shows that picture and makes its
  // controls only when BuildControls() is called, after its first frame: the controls' text
  // needs the fonts, and loading them is most of what the window costs before it is seen.
  TSplashForm(FaceOnDemand face, AboutOnDemand about, SplashPorts ports = {},
              const InfoPictureLoader& pictures = &LoadEmbeddedInfoPicture, QImage first_frame = {},
              QWidget* parent = nullptr);
  TSplashForm(QWidget* face, TAboutForm* about, SplashPorts ports = {},
              const InfoPictureLoader& pictures = &LoadEmbeddedInfoPicture,
              QWidget* parent = nullptr);

  // Makes the photo, the labels and PLAY where the first frame's picture showed them; nothing
  // when they exist.
  void BuildControls();
  bool HasControls() const { return first_frame_.isNull(); }
  // The picture shown until then; null once the controls exist.
  const QImage& FirstFrame() const { return first_frame_; }

  // Shows the window centred on the primary screen, in front and active. Once a window
  // manager has framed it, it is centred again by its frame.
  void ShowCentred();

  bool MatchShortcut(const QKeyEvent& key) override;
  void Popup(const QPoint& global_pos) override;

  // The menu is made when it is first needed: its shortcuts are matched without it.
  QMenu& PM_Menu();

  // The handlers of the links, the menu items and PLAY.
  void La_EmailClick();
  void La_HttpClick();
  void PM_1AboutClick();
  void PM_3ReadmeClick();
  void PM_4WhatsnewClick();
  void PM_SettingsClick();
  void PM_6ExitClick();
  void Puls_PlayClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Hands the named file of the current folder to the desktop's viewer; a failure is shown
  // in a box naming the file and the reason.
  void ViewTextFile(const QString& file_name);
  void MakeControls();
  void BuildMenu();
  void CentreByFrame();
  void WatchForFrame();

  // Hands a mouse event meant for a control on to it, in its own coordinates.
  void Forward(QWidget& control, const QMouseEvent& event);

  FaceOnDemand face_;
  AboutOnDemand about_;
  SplashPorts ports_;
  InfoPictureLoader pictures_;
  QImage first_frame_;  // shown until the controls are made; null once they are
  // The control that a press made before the controls existed was meant for: it gets the
  // moves and the release of that press too.
  QPointer<QWidget> pressed_;
  QLabel* email_ = nullptr;
  QLabel* http_ = nullptr;
  QMenu* menu_ = nullptr;
  static constexpr int kFrameCheckMs = 50;
  static constexpr int kFrameChecks = 100;  // five seconds
  QSize centred_size_;                      // the outer size the window was last centred with
  QTimer frame_watch_;
  int frame_checks_ = 0;
};

}  // namespace mf
