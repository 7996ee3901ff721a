#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/program_module.h"

#include "gamepad/gamepad_module.h"

namespace mf {

// The gamepads of the gamepad module that stands next to the program. The module is loaded
// and SDL's game controller support started on a worker thread, so neither holds up a window;
// the pads' buttons then come to the listener on the thread that made this object (the GUI
// thread), through its event loop. No module, no game controller support, a failed start:
// nothing comes and nothing is said, and the program works without pads.
class ModuleGamepad {
 public:
  using Listener = std::function<void(MoneyfallPadButton button, bool pressed)>;

  ModuleGamepad(const QString& directory, Listener listener);
  ~ModuleGamepad();
  ModuleGamepad(const ModuleGamepad&) = delete;
  ModuleGamepad& operator=(const ModuleGamepad&) = delete;

  // Waits until the start has ended, however it ended; true when the pads are polled. Once it
  // has returned, SDL's subsystems are started by no one else here: the sound module may start
  // its own without meeting this start (SDL does not lock its subsystems' counts).
  bool WaitStarted();
  // Once WaitStarted has returned: why the module could not be used, one sentence naming its
  // file; none when it was loaded (whether or not the pads could then be started).
  std::optional<std::string> Failure();
  // Passed on to the module (see moneyfall_gamepad_set_attentive), now or once it is started.
  void SetAttentive(bool attentive);

 private:
  struct Entries {
    decltype(&moneyfall_gamepad_create) create = nullptr;
    decltype(&moneyfall_gamepad_destroy) destroy = nullptr;
    decltype(&moneyfall_gamepad_set_attentive) set_attentive = nullptr;
  };

  // On the worker thread.
  void Start();
  // On the module's polling thread: hands the button to the GUI thread.
  static void Tell(void* self, int button, int pressed);

  Listener listener_;
  QObject receiver_;  // the GUI thread's end of the hand-over
  QString directory_;
  ProgramModule module_;
  Entries entries_;
  std::mutex mutex_;  // guards the three below, set by the worker and read by the GUI thread
  std::optional<std::string> failure_;
  MoneyfallGamepad* gamepad_ = nullptr;
  bool attentive_ = false;
  std::thread starter_;  // last: started once the rest is made
};

}  // namespace mf
