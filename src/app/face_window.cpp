#include "app/face_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/device_keys.h"
#include "info/screen_place.h"
#include "pictures/pixel_grid.h"

namespace mf {

namespace {

QRect RectOf(El e) {
  const auto& info = Info(e);
  return {info.left, info.top, info.width, info.height};
}

// Middle, back, forward and every extra button are neither left nor right to the device.
MouseButton DeviceButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    default:
      return MouseButton::Other;
  }
}

Qt::CursorShape QtCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::HandPoint:
      return Qt::PointingHandCursor;
    case CursorShape::Help:
      return Qt::WhatsThisCursor;
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

FaceWindow::FaceWindow(Handheld& handheld, FacePictures& pictures, QWidget* parent)
    : FaceWindow(handheld, handheld.Face(), pictures, parent) {
  // Only the changed element's rectangle is drawn again, in the full drawing order.
  handheld_.SetFaceListener([this](El e) { update(DrawnRect(e)); });
}

FaceWindow::FaceWindow(Handheld& handheld, const FaceState& face, FacePictures& pictures,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      handheld_(handheld),
      face_(face),
      pictures_(pictures) {
  setObjectName("Form1");
  ShowPaused(false);
  setFixedSize(kFaceWidth, kFaceHeight);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

void FaceWindow::ShowPaused(bool paused) {
  setWindowTitle(paused ? QStringLiteral("Moneyfall Simulator (paused)")
                        : QStringLiteral("Moneyfall Simulator"));
  message_.SetLasting(paused ? QStringLiteral("Paused") : QString());
}

void FaceWindow::MessageChanged() {
  update(message_drawn_);
  message_drawn_ = message_.Place(WindowRect({0, 0, kFaceWidth, kFaceHeight}), zoom_);
  update(message_drawn_);
}

std::optional<El> FaceWindow::ElementAt(QPoint point) const {
  return face_.ElementAt(point.x(), point.y());
}

void FaceWindow::SetZoom(qreal zoom) {
  if (zoom <= 0 || zoom == zoom_) return;
  zoom_ = zoom;
  FollowPixelRatio();
  update();
}

QSize FaceWindow::FaceSizeAt(qreal zoom) {
  return DeviceSize({kFaceWidth, kFaceHeight}, zoom);
}

QPointF FaceWindow::FaceOrigin() const {
  const qreal ratio = devicePixelRatioF();
  const QSize spare = DeviceSize(size(), ratio) - FaceSizeAt(zoom_ * ratio);
  return QPointF(std::max(0, spare.width() / 2), std::max(0, spare.height() / 2)) / ratio;
}

QPoint FaceWindow::FacePoint(QPointF window_point) const {
  const QPointF face = (window_point - FaceOrigin()) / zoom_;
  return {static_cast<int>(std::floor(face.x())), static_cast<int>(std::floor(face.y()))};
}

QRect FaceWindow::WindowRect(const QRect& face_rect) const {
  return QRectF(FaceOrigin() + QPointF(face_rect.topLeft()) * zoom_,
                QSizeF(face_rect.size()) * zoom_)
      .toAlignedRect();
}

QRect FaceWindow::DrawnRect(El element) const {
  return WindowRect(RectOf(element)).adjusted(0, 0, 1, 1);
}

void FaceWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // In full screen the face stands on black; in a window it fills the window.
  painter.fillRect(event->rect(), isFullScreen() ? Qt::black : Qt::white);
  const QRect face = WindowRect({0, 0, kFaceWidth, kFaceHeight});
  painter.fillRect(face & event->rect(), Qt::white);
  PaintFace(painter, FaceOrigin(), event->rect());
  if (message_.Place(face, zoom_).intersects(event->rect())) message_.Paint(painter, face, zoom_);
}

void FaceWindow::PaintFace(QPainter& painter, QPointF origin, const QRect& area) const {
  // The pictures are made for the zoom times the screen's ratio: each is copied pixel for
  // pixel to its place on the device pixels, never scaled on the way.
  // The ratio of the device painted on: the window's screen, or the picture the window is
  // rendered into.
  painter.save();
  const qreal ratio = painter.deviceTransform().m11();
  painter.scale(1 / ratio, 1 / ratio);
  const QPoint corner_of_face = (origin * ratio).toPoint();
  for (const auto& info : kElementTable) {
    if (!face_.Visible(info.id) || (!area.isNull() && !DrawnRect(info.id).intersects(area)))
      continue;
    if (const auto picture = face_.PictureOf(info.id)) {
      const QPixmap& pixmap = pictures_.Get(*picture);
      const QPoint corner = corner_of_face + pictures_.Corner(info.id);
      if (!pixmap.isNull()) painter.drawPixmap(QRectF(corner, pixmap.size()), pixmap, pixmap.rect());
    }
  }
  painter.restore();
}

QImage FaceWindow::FacePicture() const {
  const qreal ratio = devicePixelRatioF();
  QImage picture(FaceSizeAt(zoom_ * ratio), QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setDevicePixelRatio(ratio);
  QPainter painter(&picture);
  PaintFace(painter, {0, 0}, {});
  painter.end();
  picture.setDevicePixelRatio(1);
  return picture;
}

QPoint FaceWindow::MovePoint(QPointF global) const {
  return FacePoint(global - QPointF(pos()));
}

void FaceWindow::mousePressEvent(QMouseEvent* event) {
  Press(event, PressKind::Single);
}

void FaceWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  Press(event, PressKind::SecondOfDouble);
}

void FaceWindow::Press(QMouseEvent* event, PressKind kind) {
  const QPoint point = FacePoint(event->position());
  press_shift_ = point - MovePoint(event->globalPosition());
  const PointerOutcome out =
      handheld_.PointerDown(point.x(), point.y(), DeviceButton(event->button()), kind);
  // The compositor takes the pointer for its move: no moves or release follow here.
  if (out.drag_started && StartCompositorMove()) handheld_.PointerLost();
}

bool FaceWindow::StartCompositorMove() {
  return CompositorPlacesWindows() && windowHandle() && windowHandle()->startSystemMove();
}

void FaceWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!handheld_.Pointer().captured) UpdateCursor(FacePoint(event->position()));
  const QPoint point = MovePoint(event->globalPosition()) + press_shift_;
  const PointerOutcome out =
      handheld_.PointerMove(point.x(), point.y(), event->buttons() & Qt::LeftButton);
  if (!out.move_window || CompositorPlacesWindows() || isFullScreen()) return;
  // Top first, then left; each assignment moves the window at once. The move is in the face's
  // points, so many of the window's at a zoom.
  move(x(), y() + qRound(out.dy * zoom_));
  move(x() + qRound(out.dx * zoom_), y());
}

void FaceWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (!handheld_.Pointer().captured) return;
  const QPoint point = FacePoint(event->position());
  const PointerOutcome out = handheld_.PointerUp(point.x(), point.y(), DeviceButton(event->button()),
                                                 event->buttons() != Qt::NoButton);
  UpdateCursor(point);
  if (out.open_menu && popup_) popup_->Popup(event->globalPosition().toPoint());
}

void FaceWindow::UpdateCursor(QPoint point) {
  const auto e = ElementAt(point);
  setCursor(QtCursor(e ? Info(*e).cursor : CursorShape::Default));
}

void FaceWindow::keyPressEvent(QKeyEvent* event) {
  if (popup_ && isActiveWindow() && popup_->MatchShortcut(*event)) return;
  handheld_.KeyDown(DeviceKey(*event));
}

void FaceWindow::keyReleaseEvent(QKeyEvent* event) {
  // The device expects a held key to repeat key-downs only; X11 sends each repeat as a
  // release and a press, and those releases must not clear the latch.
  if (event->isAutoRepeat()) return;
  handheld_.KeyUp(DeviceKey(*event));
}

void FaceWindow::closeEvent(QCloseEvent* event) {
  // Closing the face ends the program, whatever else is open.
  event->accept();
  QCoreApplication::quit();
}

void FaceWindow::FollowPixelRatio() {
  if (devicePixelRatioF() * zoom_ == pictures_.Scale()) return;
  pictures_.SetScale(devicePixelRatioF() * zoom_);
  update();
}

bool FaceWindow::event(QEvent* event) {
  if (MayChangePixelRatio(*event)) FollowPixelRatio();
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const auto e = ElementAt(FacePoint(help->pos()));
    if (e && !Info(*e).hint.empty()) {
      const auto hint = Info(*e).hint;
      QToolTip::showText(help->globalPos(),
                         QString::fromUtf8(hint.data(), static_cast<int>(hint.size())), this,
                         WindowRect(RectOf(*e)));
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace mf
