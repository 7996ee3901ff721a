#include "game/tform1.h"

namespace mf {

// The eighteen timers: name, design interval in milliseconds, handler. They are added in
// the order the fields are declared, which is the device's (ties tick in that order); all
// start disabled. An interval of 1 is set afresh before the timer is first enabled.
// clang-format off
TForm1::TForm1(const Clock& clock, DevicePorts ports)
    : ports_(ports),
      timers_(clock),
      TimerOrologio    (AddTimer("TimerOrologio",       1, &TForm1::TimerOrologioTimer)),
      Timer_MusicaAvvio(AddTimer("Timer_MusicaAvvio", 700, &TForm1::Timer_MusicaAvvioTimer)),
      Timer_MusicaOver (AddTimer("Timer_MusicaOver",  700, &TForm1::Timer_MusicaOverTimer)),
      Timer_Genera     (AddTimer("Timer_Genera",        1, &TForm1::Timer_GeneraTimer)),
      Timer_Braccio    (AddTimer("Timer_Braccio",       1, &TForm1::Timer_BraccioTimer)),
      Timer_Slot       (AddTimer("Timer_Slot",         30, &TForm1::Timer_SlotTimer)),
      Timer_Moneta     (AddTimer("Timer_Moneta",        1, &TForm1::Timer_MonetaTimer)),
      Timer_MonetaOFF  (AddTimer("Timer_MonetaOFF",    15, &TForm1::Timer_MonetaOFFTimer)),
      Timer_Errore     (AddTimer("Timer_Errore",      400, &TForm1::Timer_ErroreTimer)),
      TimerProc_Slot   (AddTimer("TimerProc_Slot",   1000, &TForm1::TimerProc_SlotTimer)),
      Timer_Slot777    (AddTimer("Timer_Slot777",     120, &TForm1::Timer_Slot777Timer)),
      Timer_Braccio777 (AddTimer("Timer_Braccio777",  160, &TForm1::Timer_Braccio777Timer)),
      Timer_TreBeep    (AddTimer("Timer_TreBeep",     100, &TForm1::Timer_TreBeepTimer)),
      Timer_Bonus      (AddTimer("Timer_Bonus",         1, &TForm1::Timer_BonusTimer)),
      Timer_Lampeggio  (AddTimer("Timer_Lampeggio",   290, &TForm1::Timer_LampeggioTimer)),
      Timer_Ragazza    (AddTimer("Timer_Ragazza",     500, &TForm1::Timer_RagazzaTimer)),
      Timer_Sacchetto  (AddTimer("Timer_Sacchetto",   750, &TForm1::Timer_SacchettoTimer)),
      Timer_Riprendi   (AddTimer("Timer_Riprendi",   1000, &TForm1::Timer_RiprendiTimer)) {
  // clang-format on
  // Every tick runs under the one guard: a failing handler ends at its failing step, the
  // error box shows why, and the timers go on.
  timers_.SetTickRunner(
      [this](GameTimer&, const std::function<void()>& tick) { RunGuarded(ports_.errors, tick); });
}

GameTimer& TForm1::AddTimer(const char* name, int interval_ms, void (TForm1::*handler)()) {
  return timers_.Add(name, interval_ms, [this, handler] { (this->*handler)(); });
}

}  // namespace mf
