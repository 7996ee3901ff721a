#include "app/face_view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/zoom_rule.h"
#include "info/screen_place.h"

namespace mf {

namespace {

QScreen* ScreenOf(const QWidget& window) {
  return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

QRect WholeScreen(const QScreen* screen) {
  return screen ? screen->geometry() : PrimaryScreenGeometry();
}

QRect FreeArea(const QScreen* screen) {
  return screen ? screen->availableGeometry() : PrimaryScreenGeometry();
}

// A window of `size` with its middle where `around`'s was, moved inside `area` as far as it
// fits there.
QPoint KeepMiddle(const QRect& around, const QSize& size, const QRect& area) {
  // Half the change each side, rounded alike both ways: zooming in and out again comes back.
  QPoint corner = around.topLeft() + QPoint((around.width() - size.width()) / 2,
                                            (around.height() - size.height()) / 2);
  corner.setX(
      std::clamp(corner.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
  corner.setY(
      std::clamp(corner.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
  return corner;
}

QString ZoomMessage(ZoomStep step) {
  if (step == ZoomStep::Fit) return QStringLiteral("Zoom to fit");
  const std::string_view name = ZoomStepText(step);
  return QStringLiteral("Zoom %1x")
      .arg(QLatin1String(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace

FaceView::FaceView(FaceWindow& face, ViewState start, std::ostream& err)
    : QObject(&face), face_(face), state_(start), err_(err) {
  face_.installEventFilter(this);
  KeepOnTop();
  Show();
}

qreal FaceView::FitZoom(const QSize& area, qreal ratio) {
  const double device =
      std::min(area.width() * ratio / kFaceWidth, area.height() * ratio / kFaceHeight);
  return std::floor(device * 1000) / 1000 / ratio;
}

qreal FaceView::ZoomOn(const ViewState& state, const QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  const qreal ratio = screen ? screen->devicePixelRatio() : 1;
  if (state.full_screen) return FitZoom(WholeScreen(screen).size(), ratio);
  return WholeWindowZoom(StepZoom(state.zoom, FitZoom(FreeArea(screen).size(), ratio)), ratio,
                         kFaceWidth, kFaceHeight);
}

QSize FaceView::WindowSizeAt(qreal zoom, qreal ratio) {
  const QSize face = FaceWindow::FaceSizeAt(zoom * ratio);
  const QSize fallback = FaceWindow::FaceSizeAt(zoom);
  return {WindowSide(face.width(), ratio).value_or(fallback.width()),
          WindowSide(face.height(), ratio).value_or(fallback.height())};
}

void FaceView::Act(ViewAction action) {
  ViewState next = state_;
  const qreal fit = FitZoom(FreeArea(ScreenOf(face_)).size(), face_.devicePixelRatioF());
  switch (action) {
    case ViewAction::ZoomIn:
      next.zoom = ZoomIn(state_.zoom, fit);
      break;
    case ViewAction::ZoomOut:
      next.zoom = ZoomOut(state_.zoom, fit);
      break;
    case ViewAction::ActualSize:
      next.zoom = ZoomStep::X1;
      break;
    case ViewAction::FullScreen:
      next.full_screen = !state_.full_screen;
      break;
    case ViewAction::OnTop:
      next.on_top = !state_.on_top;
      break;
    case ViewAction::VolumeUp:
    case ViewAction::VolumeDown:
      if (volume_) action == ViewAction::VolumeUp ? volume_->Up() : volume_->Down();
      return;
  }
  SetView(next);
}

void FaceView::SetView(const ViewState& next) {
  if (next == state_) return;
  const ViewChoices changed = Changes(state_, next);
  state_ = next;
  KeepOnTop();
  Show();
  if (changed.zoom) face_.ShowMessage(ZoomMessage(*changed.zoom));
  RememberView(changed, err_);
}

void FaceView::Show() {
  if (state_.full_screen)
    ShowFullScreen();
  else
    ShowInWindow();
}

void FaceView::ShowInWindow() {
  const QScreen* screen = ScreenOf(face_);
  const QRect area = FreeArea(screen);
  const QRect before = !face_.isFullScreen() ? face_.geometry()
                       : windowed_           ? *windowed_
                                             : QRect(area.center(), QSize(0, 0));
  if (face_.isFullScreen()) face_.setWindowState(face_.windowState() & ~Qt::WindowFullScreen);
  const qreal zoom = ZoomOn(state_, screen);
  const QSize size = WindowSizeAt(zoom, screen ? screen->devicePixelRatio() : 1);
  face_.SetZoom(zoom);
  face_.setFixedSize(size);
  // Before PLAY shows the face, PLAY places it; where the window system places windows, it
  // does.
  if (face_.isVisible() && !CompositorPlacesWindows()) face_.move(KeepMiddle(before, size, area));
  face_.update();
}

void FaceView::ShowFullScreen() {
  const QRect screen = WholeScreen(ScreenOf(face_));
  // Only a place the window was shown at is one to come back to.
  if (!face_.isFullScreen() && face_.isVisible()) windowed_ = face_.geometry();
  face_.SetZoom(ZoomOn(state_, ScreenOf(face_)));
  // Sized and placed first, for a move or a resize takes a window out of full screen. A window
  // manager puts a full-screen window over the whole screen; without one the window goes
  // there itself.
  face_.setFixedSize(screen.size());
  if (!CompositorPlacesWindows()) face_.move(screen.topLeft());
  face_.setWindowState(face_.windowState() | Qt::WindowFullScreen);
  face_.update();
}

void FaceView::KeepOnTop() {
  const Qt::WindowFlags flags =
      face_.windowFlags().setFlag(Qt::WindowStaysOnTopHint, state_.on_top);
  if (flags == face_.windowFlags()) return;
  QWindow* native = face_.windowHandle();
  if (!native) {
    face_.setWindowFlags(flags);
    return;
  }
  // QWidget::setWindowFlags makes a shown window anew (a taskbar entry goes and comes back):
  // the window system is told through the native window instead (on X11 the window
  // manager's "above" state), and the widget keeps the flags it would make a window with.
  face_.overrideWindowFlags(flags);
  native->setFlags(flags);
}

bool FaceView::eventFilter(QObject*, QEvent* event) {
  // Shown by PLAY at its place: full screen goes over the whole screen from there.
  if (event->type() == QEvent::Show && state_.full_screen) ShowFullScreen();
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Full screen is the program's own: its Esc leaves it, as players and browsers do, and the
  // game runs on.
  if (state_.full_screen && key->key() == Qt::Key_Escape &&
      (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier) {
    if (!key->isAutoRepeat()) Act(ViewAction::FullScreen);
    return true;
  }
  const std::optional<ViewAction> action = ViewActionFor(*key);
  if (!action) return false;
  // Held, the zoom and volume keys step on; the switches act once per press.
  const bool steps = *action == ViewAction::ZoomIn || *action == ViewAction::ZoomOut ||
                     *action == ViewAction::VolumeUp || *action == ViewAction::VolumeDown;
  if (!key->isAutoRepeat() || steps) Act(*action);
  return true;
}

}  // namespace mf
