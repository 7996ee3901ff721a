/*
 * The constructor starts a worker thread that loads the gamepad module, resolves its three entry
 * points and creates the pad. After that, each button the module reports reaches the listener on
 * the receiver's thread. The mutex shares the failure, the pad handle and the attentive flag
 * between the worker and the GUI thread. SetAttentive may come before the start ends, because
 * Start applies the stored flag once the pad exists.
 */
#include "app/module_gamepad.h"

#include <utility>

namespace mf {

namespace {

constexpr ModuleKind kGamepadModule{"gamepad", MONEYFALL_GAMEPAD_MODULE_NAME,
                                    "moneyfall_gamepad_interface_version",
                                    MONEYFALL_GAMEPAD_INTERFACE_VERSION, "gamepads"};

}  // namespace

ModuleGamepad::ModuleGamepad(const QString& directory, Listener listener)
    : listener_(std::move(listener)), directory_(directory), starter_([this] { Start(); }) {}

ModuleGamepad::~ModuleGamepad() {
  // The thread is joined first, so the worker cannot set gamepad_ after the destructor has read
  // it.
  WaitStarted();
  // Stops the module's polling: no button is handed over after this, and those handed over
  // but not yet delivered go with the receiver.
  if (gamepad_) entries_.destroy(gamepad_);
}

bool ModuleGamepad::WaitStarted() {
  if (starter_.joinable()) starter_.join();
  const std::lock_guard lock(mutex_);
  return gamepad_ != nullptr;
}

std::optional<std::string> ModuleGamepad::Failure() {
  WaitStarted();
  const std::lock_guard lock(mutex_);
  return failure_;
}

void ModuleGamepad::SetAttentive(bool attentive) {
  const std::lock_guard lock(mutex_);
  attentive_ = attentive;
  if (gamepad_) entries_.set_attentive(gamepad_, attentive ? 1 : 0);
}

void ModuleGamepad::Start() {
  Entries found;
  std::optional<std::string> failure = module_.Load(directory_, kGamepadModule);
  if (!failure) failure = module_.Resolve("moneyfall_gamepad_create", found.create);
  if (!failure) failure = module_.Resolve("moneyfall_gamepad_destroy", found.destroy);
  if (!failure) failure = module_.Resolve("moneyfall_gamepad_set_attentive", found.set_attentive);
  if (failure) {
    const std::lock_guard lock(mutex_);
    failure_ = std::move(failure);
    return;
  }
  // A null pad leaves failure_ empty: the module loaded, and only the pads did not start.
  MoneyfallGamepad* gamepad = found.create(&ModuleGamepad::Tell, this);
  if (!gamepad) return;
  const std::lock_guard lock(mutex_);
  entries_ = found;
  gamepad_ = gamepad;
  // This applies any flag SetAttentive stored before the pad existed, under the same lock
  // SetAttentive takes.
  entries_.set_attentive(gamepad_, attentive_ ? 1 : 0);
}

void ModuleGamepad::Tell(void* self, int button, int pressed) {
  auto* gamepad = static_cast<ModuleGamepad*>(self);
  // Queued to receiver_, the lambda runs in the event loop of the thread receiver_ belongs to, not
  // on the module's polling thread.
  QMetaObject::invokeMethod(
      &gamepad->receiver_,
      [gamepad, button, pressed] {
        gamepad->listener_(static_cast<MoneyfallPadButton>(button), pressed != 0);
      },
      Qt::QueuedConnection);
}

}  // namespace mf
