#include "app/face_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>

#include "app/device_keys.h"
#include "game/pictured_buttons.h"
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

FaceWindow::FaceWindow(TForm1& device, FacePictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), device_(device), pictures_(pictures) {
  setObjectName("Form1");
  setWindowTitle("Moneyfall Simulator");
  setFixedSize(kFaceWidth, kFaceHeight);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Only the changed element's rectangle is drawn again, in the full drawing order.
  device_.Face().SetListener([this](El e) { update(RectOf(e)); });
}

std::optional<El> FaceWindow::ElementAt(QPoint point) const {
  return device_.Face().ElementAt(point.x(), point.y());
}

void FaceWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  const FaceState& face = device_.Face();
  for (const auto& info : kElementTable) {
    const QRect rect = RectOf(info.id);
    if (!face.Visible(info.id) || !rect.intersects(event->rect())) continue;
    if (const auto picture = face.PictureOf(info.id)) {
      const QPixmap& pixmap = pictures_.Get(*picture);
      if (!pixmap.isNull()) painter.drawPixmap(pictures_.Place(info.id), pixmap);
    }
  }
}

void FaceWindow::Guarded(const std::function<void()>& handler) {
  RunGuarded(device_.Errors(), handler);
}

QPoint FaceWindow::LocalTo(El element, QPointF global) const {
  // Taken from the screen point and the window's own idea of where it is, so a drag stays
  // exact even while the window system is still catching up with the last move.
  return global.toPoint() - pos() - RectOf(element).topLeft();
}

void FaceWindow::mousePressEvent(QMouseEvent* event) {
  Press(event, false);
}

void FaceWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  Press(event, true);
}

void FaceWindow::Press(QMouseEvent* event, bool second_of_double_click) {
  if (!captured_) captured_ = ElementAt(event->position().toPoint());
  if (!captured_) return;
  const El e = *captured_;
  const MouseButton button = DeviceButton(event->button());
  if (event->button() == Qt::LeftButton) click_armed_ = !second_of_double_click;
  if (const PicturedButton* own = PicturedButtonOf(e)) {
    if (own->mouse_down) Guarded([&] { (device_.*own->mouse_down)(button); });
    return;
  }
  Im_BaseMouseDown(LocalTo(e, event->globalPosition()));
  // The compositor takes the pointer for its move: no moves or release follow here.
  if (event->button() == Qt::LeftButton && StartCompositorMove()) captured_.reset();
}

bool FaceWindow::StartCompositorMove() {
  return CompositorPlacesWindows() && windowHandle() && windowHandle()->startSystemMove();
}

void FaceWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!captured_) {
    UpdateCursor(event->position().toPoint());
    if (const auto e = ElementAt(event->position().toPoint());
        e && Info(*e).mouse == MouseRole::Drag)
      Im_BaseMouseMove(event->buttons(), LocalTo(*e, event->globalPosition()));
    return;
  }
  if (Info(*captured_).mouse == MouseRole::Drag)
    Im_BaseMouseMove(event->buttons(), LocalTo(*captured_, event->globalPosition()));
}

void FaceWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (!captured_) return;
  const El e = *captured_;
  const MouseButton button = DeviceButton(event->button());
  if (event->buttons() == Qt::NoButton) captured_.reset();
  if (const PicturedButton* own = PicturedButtonOf(e)) {
    if (own->mouse_up) Guarded([&] { (device_.*own->mouse_up)(button); });
    // A click: a left press and release on the same picture, the release over it.
    if (own->click && event->button() == Qt::LeftButton && click_armed_ &&
        RectOf(e).contains(event->position().toPoint()))
      Guarded([&] { (device_.*own->click)(); });
  }
  if (event->button() == Qt::LeftButton) click_armed_ = false;
  UpdateCursor(event->position().toPoint());
  if (event->button() == Qt::RightButton && popup_)
    popup_->Popup(event->globalPosition().toPoint());
}

void FaceWindow::Im_BaseMouseDown(QPoint local) {
  Drag_X = local.x();
  Drag_Y = local.y();
}

void FaceWindow::Im_BaseMouseMove(Qt::MouseButtons held, QPoint local) {
  if (!(held & Qt::LeftButton) || CompositorPlacesWindows()) return;
  // Top first, then left; each assignment moves the window at once.
  move(x(), y() + local.y() - Drag_Y);
  move(x() + local.x() - Drag_X, y());
}

void FaceWindow::UpdateCursor(QPoint point) {
  const auto e = ElementAt(point);
  setCursor(QtCursor(e ? Info(*e).cursor : CursorShape::Default));
}

void FaceWindow::keyPressEvent(QKeyEvent* event) {
  if (popup_ && isActiveWindow() && popup_->MatchShortcut(*event)) return;
  const Key key = DeviceKey(*event);
  Guarded([&] { device_.FormKeyDown(key); });
}

void FaceWindow::keyReleaseEvent(QKeyEvent* event) {
  // The device expects a held key to repeat key-downs only; X11 sends each repeat as a
  // release and a press, and those releases must not clear the latch.
  if (event->isAutoRepeat()) return;
  const Key key = DeviceKey(*event);
  Guarded([&] { device_.FormKeyUp(key); });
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
