/*
 * Uses one of two timers, chosen once in the constructor by whether the timer descriptor could be
 * made: a Linux timerfd watched by a socket notifier, or a single-shot precise QTimer. Start, Stop
 * and the destructor all branch on fd_ in the same way. Both paths end in the woken callback.
 */
#include "app/precise_wake.h"

#include <QSocketNotifier>

#if defined(__linux__)
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace mf {

PreciseWake::PreciseWake(std::function<void()> woken, QObject* parent)
    : QObject(parent), woken_(std::move(woken)) {
#if defined(__linux__)
  // With TFD_NONBLOCK, a read when no expiry is pending fails instead of blocking the event loop.
  fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd_ >= 0) {
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
      std::uint64_t expirations = 0;
      // Reading the expiry count clears the descriptor's readable state; a short or failed read
      // wakes no one.
      if (read(fd_, &expirations, sizeof expirations) == sizeof expirations) Woken();
    });
    return;
  }
#endif
  fallback_.setSingleShot(true);
  fallback_.setTimerType(Qt::PreciseTimer);
  connect(&fallback_, &QTimer::timeout, this, &PreciseWake::Woken);
}

PreciseWake::~PreciseWake() {
#if defined(__linux__)
  if (fd_ >= 0) {
    // The notifier is deleted before the descriptor it watches is closed.
    delete notifier_;
    close(fd_);
  }
#endif
}

void PreciseWake::Start(std::chrono::microseconds wait) {
#if defined(__linux__)
  if (fd_ >= 0) {
    // A zero expiry would disarm the timer: the shortest wait is one nanosecond.
    const long long ns = wait.count() > 0 ? wait.count() * 1000 : 1;
    itimerspec when{};
    // Example: 1500 µs is 1 500 000 ns, which gives 0 s and 1 500 000 ns. it_interval stays zero,
    // so the timer fires once.
    when.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
    when.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
    timerfd_settime(fd_, 0, &when, nullptr);
    return;
  }
#endif
  // Example: a wait of 1500 µs becomes 1 ms, and a negative wait becomes 0.
  fallback_.start(static_cast<int>(std::max<long long>(0, wait.count() / 1000)));
}

void PreciseWake::Stop() {
#if defined(__linux__)
  if (fd_ >= 0) {
    const itimerspec disarmed{};
    timerfd_settime(fd_, 0, &disarmed, nullptr);
    return;
  }
#endif
  fallback_.stop();
}

void PreciseWake::Woken() {
  woken_();
}

}  // namespace mf
