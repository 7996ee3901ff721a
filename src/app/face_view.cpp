#include "app/face_view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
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
  corner.setX(std::clamp(corner.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
  corner.setY(std::clamp(corner.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
  return corner;
}

QString ZoomMessage(ZoomStep step) {
  if (step == ZoomStep::Fit) return QStringLiteral("Zoom to fit");
  const std::string_view name = ZoomStepText(step);
  return QStringLiteral("Zoom %1x").arg(QLatin1String(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace

FaceView::FaceView(FaceWindow& face, ViewState start, std::ostream& err)
    : QObject(&face), face_(face), state_(start), err_(err) {
  face_.installEventFilter(this);
  KeepOnTop();
  Show();
}

qreal FaceView::FitZoom(const QSize& area, qreal ratio) {
  const double device = std::min(area.width() * ratio / kFaceWidth, area.height() * ratio / kFaceHeight);
  return std::floor(device * 1000) / 1000 / ratio;
}

qreal FaceView::ZoomOn(const ViewState& state, const QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  const qreal ratio = screen ? screen->devicePixelRatio() : 1;
  if (state.full_screen) return FitZoom(WholeScreen(screen).size(), ratio);
  return StepZoom(state.zoom, FitZoom(FreeArea(screen).size(), ratio));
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
  }
  if (next == state_) return;
  ViewChoices changed;
  if (next.zoom != state_.zoom) changed.zoom = next.zoom;
  if (next.full_screen != state_.full_screen) changed.full_screen = next.full_screen;
  if (next.on_top != state_.on_top) changed.on_top = next.on_top;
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
  const QRect before = face_.isFullScreen() ? windowed_ : face_.geometry();
  if (face_.isFullScreen()) face_.setWindowState(face_.windowState() & ~Qt::WindowFullScreen);
  const QRect area = FreeArea(ScreenOf(face_));
  const qreal zoom = ZoomOn(state_, ScreenOf(face_));
  const QSize size = FaceWindow::FaceSizeAt(zoom);
  face_.SetZoom(zoom);
  face_.setFixedSize(size);
  // Before PLAY shows the face, PLAY places it; where the window system places windows, it
  // does.
  if (face_.isVisible() && !CompositorPlacesWindows()) face_.move(KeepMiddle(before, size, area));
  face_.update();
}

void FaceView::ShowFullScreen() {
  const QRect screen = WholeScreen(ScreenOf(face_));
  if (!face_.isFullScreen()) windowed_ = face_.geometry();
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
  if (face_.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == state_.on_top) return;
  const bool shown = face_.isVisible();
  const QPoint at = face_.pos();
  // A window's flags change by making its window anew, hidden: shown again where it was.
  face_.setWindowFlag(Qt::WindowStaysOnTopHint, state_.on_top);
  if (shown) {
    face_.move(at);
    face_.show();
    face_.activateWindow();
  }
}

bool FaceView::eventFilter(QObject*, QEvent* event) {
  // Shown by PLAY at its place: full screen goes over the whole screen from there.
  if (event->type() == QEvent::Show && state_.full_screen) ShowFullScreen();
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const std::optional<ViewAction> action = ViewActionFor(*key);
  if (!action) return false;
  if (!key->isAutoRepeat() || *action == ViewAction::ZoomIn || *action == ViewAction::ZoomOut)
    Act(*action);
  return true;
}

}  // namespace mf
