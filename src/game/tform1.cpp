#include <stdexcept>
#include <string>

#include "game/tform1.h"

namespace mf {

namespace {
constexpr bool TableInDeviceOrder() {
  for (std::size_t i = 0; i < kTimerTable.size(); ++i)
    if (static_cast<std::size_t>(kTimerTable[i].id) != i) return false;
  return true;
}
static_assert(TableInDeviceOrder(), "kTimerTable lists the timers in TimerId order");
}  // namespace

// Each timer with its handler, made from its row of kTimerTable in the order the fields are
// declared, which is the device's (ties tick in that order); all start disabled.
// clang-format off
TForm1::TForm1(const Clock& clock, DevicePorts ports)
    : ports_(ports),
      timers_(clock),
      TimerOrologio    (AddTimer(TimerId::Orologio,    &TForm1::TimerOrologioTimer)),
      Timer_MusicaAvvio(AddTimer(TimerId::MusicaAvvio, &TForm1::Timer_MusicaAvvioTimer)),
      Timer_MusicaOver (AddTimer(TimerId::MusicaOver,  &TForm1::Timer_MusicaOverTimer)),
      Timer_Genera     (AddTimer(TimerId::Genera,      &TForm1::Timer_GeneraTimer)),
      Timer_Braccio    (AddTimer(TimerId::Braccio,     &TForm1::Timer_BraccioTimer)),
      Timer_Slot       (AddTimer(TimerId::Slot,        &TForm1::Timer_SlotTimer)),
      Timer_Moneta     (AddTimer(TimerId::Moneta,      &TForm1::Timer_MonetaTimer)),
      Timer_MonetaOFF  (AddTimer(TimerId::MonetaOFF,   &TForm1::Timer_MonetaOFFTimer)),
      Timer_Errore     (AddTimer(TimerId::Errore,      &TForm1::Timer_ErroreTimer)),
      TimerProc_Slot   (AddTimer(TimerId::ProcSlot,    &TForm1::TimerProc_SlotTimer)),
      Timer_Slot777    (AddTimer(TimerId::Slot777,     &TForm1::Timer_Slot777Timer)),
      Timer_Braccio777 (AddTimer(TimerId::Braccio777,  &TForm1::Timer_Braccio777Timer)),
      Timer_TreBeep    (AddTimer(TimerId::TreBeep,     &TForm1::Timer_TreBeepTimer)),
      Timer_Bonus      (AddTimer(TimerId::Bonus,       &TForm1::Timer_BonusTimer)),
      Timer_Lampeggio  (AddTimer(TimerId::Lampeggio,   &TForm1::Timer_LampeggioTimer)),
      Timer_Ragazza    (AddTimer(TimerId::Ragazza,     &TForm1::Timer_RagazzaTimer)),
      Timer_Sacchetto  (AddTimer(TimerId::Sacchetto,   &TForm1::Timer_SacchettoTimer)),
      Timer_Riprendi   (AddTimer(TimerId::Riprendi,    &TForm1::Timer_RiprendiTimer)) {
  // clang-format on
  // Every tick runs under the one guard: a failing handler ends at its failing step, the
  // error box shows why, and the timers go on.
  timers_.SetTickRunner(
      [this](GameTimer&, const std::function<void()>& tick) { RunGuarded(ports_.errors, tick); });
}

GameTimer& TForm1::AddTimer(TimerId id, void (TForm1::*handler)()) {
  // Made in table order: the timer's place in the set is its id.
  if (timers_.Timers().size() != static_cast<std::size_t>(id))
    throw std::logic_error("timers made out of the table's order");
  const TimerRow& row = Row(id);
  return timers_.Add(std::string(row.name), row.design_ms, [this, handler] { (this->*handler)(); });
}

}  // namespace mf
