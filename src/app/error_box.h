#pragma once

#include <QObject>
#include <QStringList>

#include "game/device_error.h"

namespace mf {

// The program's error box: the failure's text as the message, "Moneyfall Simulator" as the
// caption, an error icon and an OK button. A failure is reported from inside a dispatch
// (a tick, a key, a click); the box opens right after that dispatch has ended, so the
// timers that keep running while it is open never re-enter a handler half done.
class ErrorBox final : public QObject, public ErrorSink {
 public:
  static constexpr const char* kCaption = "Moneyfall Simulator";

  void ShowError(const std::string& text) override;

  // Shows the waiting boxes now, one after another, and returns when each has been answered:
  // for a caller whose next step must come after them.
  void ShowWaiting();

  // What is waiting to be shown (tests look at it instead of opening a modal box).
  const QStringList& Pending() const { return pending_; }
  void SetShowBoxes(bool show) { show_boxes_ = show; }

 private:
  void ShowPending();

  QStringList pending_;
  bool show_boxes_ = true;
  bool showing_ = false;
};

}  // namespace mf
