#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "app/face_message.h"
#include "pictures/face_pictures.h"
#include "info/face_popup.h"
#include "handheld/handheld.h"

namespace mf {

// The device face on screen (`Form1`): a frameless window exactly the size of the face photo.
// It paints the handheld's face in drawing order, hands it key presses and releases and the
// mouse, and does what the handheld's pointer rule asks of the window: moves itself on a
// drag, opens the menu. The face can be drawn larger (a zoom), each picture made for the
// ratio it is drawn at; the mouse is then told to the handheld in the face's own points. In
// full screen the face stands in the middle of the window, on black, and is not dragged.
class FaceWindow : public QWidget {
 public:
  FaceWindow(Handheld& handheld, FacePictures& pictures, QWidget* parent = nullptr);
  // Paints `face` (one the tests change at will) and hands the input to the handheld.
  FaceWindow(Handheld& handheld, const FaceState& face, FacePictures& pictures,
             QWidget* parent = nullptr);

  void SetPopup(FacePopup* popup) { popup_ = popup; }
  // Says whether the handheld is paused: "Paused" over the face while it is, and in the
  // window's title; the face itself stays as the device left it.
  void ShowPaused(bool paused);
  // A short message over the face that fades by itself (see FaceMessage).
  void ShowMessage(const QString& text) { message_.Show(text); }
  const FaceMessage& Message() const { return message_; }

  // The face as it is shown, in the window's device pixels at the zoom, without what is drawn
  // over it (a message) or around it (full screen's black).
  QImage FacePicture() const;

  // The topmost visible element that takes the mouse at a point of the face, if any.
  std::optional<El> ElementAt(QPoint point) const;

  // Draws the face `zoom` times its own size, in the middle of the window; the window's size
  // is the caller's to set (FaceSizeAt gives the face's).
  void SetZoom(qreal zoom);
  qreal Zoom() const { return zoom_; }
  // The face's size in the window's pixels at a zoom.
  static QSize FaceSizeAt(qreal zoom);
  // The point of the face under a point of the window, and where a rectangle of the face
  // lies in the window (on whole pixels, covering it).
  QPoint FacePoint(QPointF window_point) const;
  QRect WindowRect(const QRect& face_rect) const;
  // Where an element's picture is drawn in the window. A digit position shows a copy of a
  // digit's picture made for the digit's own place: at a fractional ratio the two places
  // round to sizes a device pixel apart, so the copy may reach one pixel right of and below
  // the position's rectangle.
  QRect DrawnRect(El element) const;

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
  void Press(QMouseEvent* event, PressKind kind);
  // Where the window system moves windows itself, a left drag is handed to it.
  bool StartCompositorMove();
  // Where a move is on the face, for the drag: taken from the screen point and the window's
  // own idea of where it is, so a drag stays exact while the window system is still catching
  // up with the last move.
  QPoint MovePoint(QPointF global) const;
  void UpdateCursor(QPoint point);
  // Draws the pictures for the pixel ratio of the screen the window is on now, at the zoom.
  void FollowPixelRatio();
  // The face's top-left corner in the window: on a whole device pixel, the face centred.
  QPointF FaceOrigin() const;
  // Draws the face's elements that meet `area` (in the window's points, or all when null)
  // with the face's corner at `origin`, each picture copied pixel for pixel to the device.
  void PaintFace(QPainter& painter, QPointF origin, const QRect& area) const;
  // The message's place changed: its old place and its new one are drawn again.
  void MessageChanged();

  Handheld& handheld_;
  const FaceState& face_;
  FacePictures& pictures_;
  FacePopup* popup_ = nullptr;
  qreal zoom_ = 1;
  // The press point as the event told it, less the same point taken as MovePoint takes a
  // move's: moves are told in the press's terms, however the two round.
  QPoint press_shift_;
  FaceMessage message_{[this] { MessageChanged(); }};
  QRect message_drawn_;
};

}  // namespace mf
