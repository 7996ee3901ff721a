#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "gamepad/pad_poller.h"

namespace mf {

// A PadPoller on a thread of its own, so that neither the system's answers about devices nor
// the polling itself ever hold up the program's windows. The listener is called on that thread.
class PadThread {
 public:
  // Polled this often while attentive and a pad is open (a press reaches the handheld within
  // a 60 Hz frame; each poll costs mostly the thread's wake-up, so twice as often would cost
  // twice the CPU), else this seldom, only to see pads plugged in.
  static constexpr std::chrono::milliseconds kAttentivePoll{16};
  static constexpr std::chrono::milliseconds kIdlePoll{250};

  explicit PadThread(PadListener listener);
  // Stops the thread; the listener is not called once this returns.
  ~PadThread();
  PadThread(const PadThread&) = delete;
  PadThread& operator=(const PadThread&) = delete;

  // Becoming attentive polls at once, so a press comes without waiting out an idle poll.
  void SetAttentive(bool attentive);

 private:
  void Run(PadListener listener);

  std::mutex mutex_;
  std::condition_variable wake_;
  bool attentive_ = false;
  bool poll_now_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: started once the rest is made
};

}  // namespace mf
