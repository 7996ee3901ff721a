#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QSocketNotifier;

namespace mf {

// A single-shot wake-up of the event loop after a wait given to the microsecond. Qt rounds
// every wait of its event loop up to a whole millisecond, so a QTimer comes up to a
// millisecond late however precise it is asked to be. On Linux a timer file descriptor,
// watched by the event loop like any other, wakes it when the kernel's timer expires, as
// precisely as the system wakes a sleeping thread. Elsewhere, or if the descriptor cannot be
// made, a precise QTimer waits the whole milliseconds of the wait (it may then wake a
// fraction early: the caller checks).
class PreciseWake : public QObject {
 public:
  explicit PreciseWake(std::function<void()> woken, QObject* parent = nullptr);
  ~PreciseWake() override;
  PreciseWake(const PreciseWake&) = delete;
  PreciseWake& operator=(const PreciseWake&) = delete;

  // Wakes once after `wait` (at once when it is not positive), replacing any earlier wait.
  void Start(std::chrono::microseconds wait);
  void Stop();

 private:
  void Woken();

  std::function<void()> woken_;
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  QTimer fallback_;
};

}  // namespace mf
