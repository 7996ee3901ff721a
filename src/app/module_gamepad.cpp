#include "app/module_gamepad.h"

#include <utility>

namespace mf {

ModuleGamepad::ModuleGamepad(const QString& directory, Listener listener)
    : listener_(std::move(listener)),
      module_(directory + QLatin1Char('/') + QLatin1String(MONEYFALL_GAMEPAD_MODULE_NAME)),
      starter_([this] { Start(); }) {}

ModuleGamepad::~ModuleGamepad() {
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

void ModuleGamepad::SetAttentive(bool attentive) {
  const std::lock_guard lock(mutex_);
  attentive_ = attentive;
  if (gamepad_) entries_.set_attentive(gamepad_, attentive ? 1 : 0);
}

void ModuleGamepad::Start() {
  Entries found;
  found.create = reinterpret_cast<decltype(found.create)>(module_.resolve("moneyfall_gamepad_create"));
  found.destroy =
      reinterpret_cast<decltype(found.destroy)>(module_.resolve("moneyfall_gamepad_destroy"));
  found.set_attentive = reinterpret_cast<decltype(found.set_attentive)>(
      module_.resolve("moneyfall_gamepad_set_attentive"));
  if (!found.create || !found.destroy || !found.set_attentive) return;
  MoneyfallGamepad* gamepad = found.create(&ModuleGamepad::Tell, this);
  if (!gamepad) return;
  const std::lock_guard lock(mutex_);
  entries_ = found;
  gamepad_ = gamepad;
  entries_.set_attentive(gamepad_, attentive_ ? 1 : 0);
}

void ModuleGamepad::Tell(void* self, int button, int pressed) {
  auto* gamepad = static_cast<ModuleGamepad*>(self);
  QMetaObject::invokeMethod(
      &gamepad->receiver_,
      [gamepad, button, pressed] {
        gamepad->listener_(static_cast<MoneyfallPadButton>(button), pressed != 0);
      },
      Qt::QueuedConnection);
}

}  // namespace mf
