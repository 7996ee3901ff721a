#include "app/face_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>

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
  handheld_.SetFaceListener([this](El e) { update(RectOf(e)); });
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
}

std::optional<El> FaceWindow::ElementAt(QPoint point) const {
  return face_.ElementAt(point.x(), point.y());
}

void FaceWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  for (const auto& info : kElementTable) {
    const QRect rect = RectOf(info.id);
    if (!face_.Visible(info.id) || !rect.intersects(event->rect())) continue;
    if (const auto picture = face_.PictureOf(info.id)) {
      const QPixmap& pixmap = pictures_.Get(*picture);
      if (!pixmap.isNull()) painter.drawPixmap(pictures_.Place(info.id), pixmap);
    }
  }
}

QPoint FaceWindow::MovePoint(QPointF global) const {
  return global.toPoint() - pos();
}

void FaceWindow::mousePressEvent(QMouseEvent* event) {
  Press(event, PressKind::Single);
}

void FaceWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  Press(event, PressKind::SecondOfDouble);
}

void FaceWindow::Press(QMouseEvent* event, PressKind kind) {
  const QPoint point = event->position().toPoint();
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
  if (!handheld_.Pointer().captured) UpdateCursor(event->position().toPoint());
  const QPoint point = MovePoint(event->globalPosition()) + press_shift_;
  const PointerOutcome out =
      handheld_.PointerMove(point.x(), point.y(), event->buttons() & Qt::LeftButton);
  if (!out.move_window || CompositorPlacesWindows()) return;
  // Top first, then left; each assignment moves the window at once.
  move(x(), y() + out.dy);
  move(x() + out.dx, y());
}

void FaceWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (!handheld_.Pointer().captured) return;
  const QPoint point = event->position().toPoint();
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
  if (devicePixelRatioF() == pictures_.Scale()) return;
  pictures_.SetScale(devicePixelRatioF());
  update();
}

bool FaceWindow::event(QEvent* event) {
  if (MayChangePixelRatio(*event)) FollowPixelRatio();
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const auto e = ElementAt(help->pos());
    if (e && !Info(*e).hint.empty()) {
      const auto hint = Info(*e).hint;
      QToolTip::showText(help->globalPos(),
                         QString::fromUtf8(hint.data(), static_cast<int>(hint.size())), this,
                         RectOf(*e));
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace mf
