#pragma once

#include <QObject>
#include <QRect>
#include <iosfwd>
#include <optional>

class QScreen;

#include "app/face_window.h"
#include "app/view_keys.h"
#include "app/view_memory.h"
#include "app/volume_control.h"

namespace mf {

// The face window's size, full screen and place above other windows. It starts as `start`
// says, answers the view's keys on the face (kViewKeys) and remembers every change in the
// settings file. In a window the face is drawn at the zoom step, never larger than the
// screen's free area; a zoom keeps the window's middle where it was, inside that area. In
// full screen the face is as large as the whole screen allows, in its middle on black; the
// zoom keys then choose the size for when full screen is left, and Esc leaves it (the menu's
// Esc is the window's again). The volume keys move `volume`, once it is given.
class FaceView : public QObject {
 public:
  FaceView(FaceWindow& face, ViewState start, std::ostream& err);

  const ViewState& State() const { return state_; }
  // What a view key does; the change is shown at once and remembered.
  void Act(ViewAction action);
  // Shows the face as `next` says, and remembers what changed.
  void SetView(const ViewState& next);
  void SetVolumeControl(VolumeControl* volume) { volume_ = volume; }

  // The largest zoom at which the face fits an area of the window's pixels at a device pixel
  // ratio: a whole number of thousandths of a device pixel per face pixel, so each such
  // size is drawn, and kept in the picture cache, as its own.
  static qreal FitZoom(const QSize& area, qreal ratio);
  // The zoom the face is drawn at in `state` on a screen (the primary one when null): in a
  // window, one at which the face fills the window to its last device pixel.
  static qreal ZoomOn(const ViewState& state, const QScreen* screen);
  // The window's size, in its own pixels, around the face drawn at a zoom that ZoomOn gave
  // at a device pixel ratio: exactly the face's device pixels.
  static QSize WindowSizeAt(qreal zoom, qreal ratio);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Sizes, draws and places the window as the state says.
  void Show();
  void ShowInWindow();
  void ShowFullScreen();
  void KeepOnTop();

  FaceWindow& face_;
  ViewState state_;
  std::ostream& err_;
  VolumeControl* volume_ = nullptr;
  // The window's place before full screen, to come back to; none when it was never shown in
  // a window (started in full screen): it then comes back in the middle of its screen.
  std::optional<QRect> windowed_;
};

}  // namespace mf
