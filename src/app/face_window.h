#pragma once

#include <QWidget>
#include <optional>

#include "pictures/face_pictures.h"
#include "info/face_popup.h"
#include "game/tform1.h"

namespace mf {

// The device face on screen (`Form1`): a frameless window exactly the size of the face photo.
// It paints the face state in drawing order, hands key presses and releases and the four
// pictured buttons to the device, and moves itself when dragged by any other picture.
class FaceWindow : public QWidget {
 public:
  FaceWindow(TForm1& device, FacePictures& pictures, QWidget* parent = nullptr);

  void SetPopup(FacePopup* popup) { popup_ = popup; }

  // The topmost visible element that takes the mouse at a point of the face, if any.
  std::optional<El> ElementAt(QPoint point) const;

  // The drag anchor: where the last press landed, relative to the pressed picture.
  int Drag_X = 0;
  int Drag_Y = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Press(QMouseEvent* event, bool second_of_double_click);
  // The drag handlers of the fifty drag pictures.
  void Im_BaseMouseDown(QPoint local);
  void Im_BaseMouseMove(Qt::MouseButtons held, QPoint local);
  // Where the window system moves windows itself, a left drag is handed to it.
  bool StartCompositorMove();
  // A point of the screen relative to an element, wherever the window is now.
  QPoint LocalTo(El element, QPointF global) const;
  void Guarded(const std::function<void()>& handler);
  void UpdateCursor(QPoint point);
  // Draws the pictures for the pixel ratio of the screen the window is on now.
  void FollowPixelRatio();

  TForm1& device_;
  FacePictures& pictures_;
  FacePopup* popup_ = nullptr;
  std::optional<El> captured_;  // the element that took the press keeps the mouse
  bool click_armed_ = false;    // a left press on a sound switch picture may become a click
};

}  // namespace mf
