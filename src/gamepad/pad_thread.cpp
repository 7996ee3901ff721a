/*
 * Runs a PadPoller on a thread of its own, which makes and destroys the poller so every SDL call
 * stays there. The mutex guards the three flags that SetAttentive and the destructor change. Each
 * loop polls unlocked, then waits 16 or 250 ms, woken early by a stop or poll_now_.
 */
#include "gamepad/pad_thread.h"

#include <utility>

namespace mf {

PadThread::PadThread(PadListener listener)
    : thread_([this, listener = std::move(listener)]() mutable { Run(std::move(listener)); }) {}

PadThread::~PadThread() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void PadThread::SetAttentive(bool attentive) {
  {
    const std::lock_guard lock(mutex_);
    // Set only on the change from idle to attentive.
    poll_now_ = attentive && !attentive_;
    attentive_ = attentive;
  }
  wake_.notify_one();
}

void PadThread::Run(PadListener listener) {
  PadPoller poller(std::move(listener));
  std::unique_lock lock(mutex_);
  while (!stop_) {
    lock.unlock();
    poller.Poll();
    lock.lock();
    const auto period = attentive_ && poller.Pads() > 0 ? kAttentivePoll : kIdlePoll;
    wake_.wait_for(lock, period, [this] { return stop_ || poll_now_; });
    poll_now_ = false;
  }
}

}  // namespace mf
