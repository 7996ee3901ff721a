#pragma once

#include <array>
#include <cstdint>

#include "core_private.h"
#include "face/face_state.h"
#include "face/segment_groups.h"
#include "game/device_input.h"
#include "game/device_ports.h"
#include "game/device_variables.h"
#include "game/timer_table.h"
#include "timers/timer_set.h"

namespace mf {

struct CoinSpeed;
class StepFailures;

// The device face: the whole handheld. It owns the face's state, the eighteen timers, the
// game state under the device's own names, and one handler per event. It draws nothing and
// reads no real clock: the program forwards keys, button presses and timer ticks to it and
// paints what the face state says.
//
// The names are the device's own (Italian, with a prefix by kind: Im_ picture, Puls_
// button, Timer_ timer); each is glossed where it is declared. ARCHITECTURE.md says why
// they stay.
class TForm1 : public DeviceVariables {
  // Declared first: the timers below are made from the timer set.
  DevicePorts ports_;
  FaceState face_;
  TimerSet timers_;

 public:
  TForm1(const Clock& clock, DevicePorts ports);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // --- events of the face ---------------------------------------------------------------
  // Creation: fills the segment groups and tables, opens the sound cues, reads the high
  // scores, resets the device and starts the clock.
  void FormCreate();
  // An arrow key goes down (auto-repeats included): the pressed look; once per press, start
  // a game, move the man, or pull the bonus lever (right arrow only).
  void FormKeyDown(Key key);
  // Any key comes up: the released look of an arrow, and the latch clears.
  void FormKeyUp(Key key);
  // The mode button ("modo"), pressed: clock -> game A -> game B -> clock while no game is on.
  void Puls_ModoMouseDown(MouseButton button);
  void Puls_ModoMouseUp(MouseButton button);
  // The recessed reset button ("ACL", all clear), pressed: everything stops, the LCD goes
  // dark while it is held; released: the clock comes back.
  void Puls_ACLMouseDown(MouseButton button);
  void Puls_ACLMouseUp(MouseButton button);
  // The sound switch, clicked: sound on or off.
  void Puls_SoundOnClick();

  // A save state has just put back the variables, the timers and the face. The high scores
  // come from the store again (no state holds them) and the digits are drawn afresh from the
  // variables, unless the clock is writing the time of day.
  void Restored();

  // --- what the program and the tests look at -------------------------------------------
  FaceState& Face() { return face_; }
  const FaceState& Face() const { return face_; }
  TimerSet& Timers() { return timers_; }
  const TimerSet& Timers() const { return timers_; }
  ErrorSink& Errors() { return ports_.errors; }

  // --- game state: the members of DeviceVariables (game/device_variables.h) ------------

  // Constant tables, filled by the creation handler.
  std::array<std::array<bool, 4>, 4> Pattern_Table{};  // [pattern 0..3][column 1..3]
  std::array<int, 6> Reel_Strip{};                     // entries 1..5

  // Segment groups, filled by the creation handler.
  Group<0, 9> Digit_Glyph;  // the digit pictures 0..9
  Group<1, 5> Digit_Pos;    // the five digit positions, the half digit first
  Group<1, 3> Man_Im;       // the man in column 1..3
  Group<1, 3> Gioc_Im;      // the gambler ("giocatore") at machine 1..3
  Group<1, 3> GiocB_Im;     // his raised arm ("braccio")
  Group<1, 3> Slot_Im;      // the symbols in the window of machine 1..3
  CoinGroup Coin_Im;        // [column 1..3][stage 1..4]
  Group<1, 3> Reel_Window;  // the large machine's three reels
  Group<1, 3> Reel_Symbol;  // the reel pictures by symbol code 1..3

  // --- the eighteen timers, each with its handler ---------------------------------------
  // Declared in the device's order, which is the order they are added to the timer set:
  // timers due at the same moment tick in this order. Names and intervals: kTimerTable
  // (game/timer_table.h).

  // The clock ("orologio"): writes the time of day. Enabled with interval 1 it ticks at
  // once, then every second. Runs in the clock mode.
  GameTimer& TimerOrologio;
  void TimerOrologioTimer();

  // End of the start delay ("musica avvio", the start jingle), 700 ms after the start: the
  // score 0, the man in column 1, the generator running.
  GameTimer& Timer_MusicaAvvio;
  void Timer_MusicaAvvioTimer();

  // End of the game ("musica over"), 700 ms into the game-over jingle: the game is off, the
  // keys unarmed, a beaten high score stored.
  GameTimer& Timer_MusicaOver;
  void Timer_MusicaOverTimer();

  // The coin cycle, a chain: generator, arm delay, drop, coin step.
  // The generator ("genera"), every drop period: draws a pattern; the marked column's
  // gambler lowers his arm and his machine's symbols vanish.
  GameTimer& Timer_Genera;
  void Timer_GeneraTimer();
  // The arm delay ("braccio", arm), once per draw: the arms come up again.
  GameTimer& Timer_Braccio;
  void Timer_BraccioTimer();
  // The drop, 30 ms later: the marked machine pays a coin at stage 1.
  GameTimer& Timer_Slot;
  void Timer_SlotTimer();
  // The coin step ("moneta", coin): every coin falls one stage; a coin at stage 3 over the
  // man is caught, the first coin on the floor is a miss.
  GameTimer& Timer_Moneta;
  void Timer_MonetaTimer();
  // 15 ms after a catch: the caught coin goes, with the catch beep.
  GameTimer& Timer_MonetaOFF;
  void Timer_MonetaOFFTimer();

  // A miss ("errore"): the coin on the floor blinks and the miss is counted; after the
  // third, a pause and the game-over jingle.
  GameTimer& Timer_Errore;
  void Timer_ErroreTimer();

  // The bonus game.
  // One second after the catch that began it: the large machine and its man come up.
  GameTimer& TimerProc_Slot;
  void TimerProc_SlotTimer();
  // The spinning reels turn, every 120 ms.
  GameTimer& Timer_Slot777;
  void Timer_Slot777Timer();
  // 160 ms after a pull the lever comes up; once all three reels stopped, the spin is judged.
  GameTimer& Timer_Braccio777;
  void Timer_Braccio777Timer();
  // The beeps before a payout ("tre beep").
  GameTimer& Timer_TreBeep;
  void Timer_TreBeepTimer();
  // The payout steps, 100 points each: the first at once, the others 725 ms apart.
  GameTimer& Timer_Bonus;
  void Timer_BonusTimer();
  // The blink ("lampeggio"): the reels go dark between two payout steps.
  GameTimer& Timer_Lampeggio;
  void Timer_LampeggioTimer();
  // After three 7s the girl ("ragazza") shows for one period.
  GameTimer& Timer_Ragazza;
  void Timer_RagazzaTimer();
  // The bags ("sacchetti") show; the next spin may begin.
  GameTimer& Timer_Sacchetto;
  void Timer_SacchettoTimer();

  // The resume ("riprendi"), one second after a losing spin with no bag left: the coin game
  // again, at the new level's speed.
  GameTimer& Timer_Riprendi;
  void Timer_RiprendiTimer();

  // --- the six plain methods -------------------------------------------------------------
  // "Reset all": every timer and cue stops, the game scene goes, the flags of the clock
  // mode with the keys armed. Score, level, misses and what the LCD shows otherwise stay.
  void Azzera_Tutto();
  // "Start game": counters afresh, the field cleared, the start jingle and its delay.
  void Avvia_Gioco();
  // "Transform score": shows a number on the digits; past 19999 it rolls over to 0 and the
  // mode's high score becomes 19990.
  void Trasforma_Score(int& value);
  // "Miss procedure": the coin cycle stops where it stands and the blink begins.
  void Proc_Errore();
  // "Show misses": lights one miss mark per miss counted.
  void Mostra_Miss();
  // "Slot procedure": the coin cycle stops; the bonus game comes one second later.
  void Proc_Slot();

 private:
  GameTimer& AddTimer(TimerId id, void (TForm1::*handler)());
  void ReadHighScores(StepFailures& failures);

  // The sound switch decides here, in one place: with sound off no cue plays or stops.
  void PlayCue(Cue cue);
  // Stops `sounding` (the beep of the last step, say), then plays `cue`.
  void CutToCue(Cue sounding, Cue cue);
  void StopAllCues();

  // Steps of the scene, named once.
  void BlankDigit(int position);
  void SetDigit(int position, int digit);
  void ClearPlayField();
  void HideMissMarks();
  void HideMen();
  void HideBonusMan();
  void HideAllCoins();
  void SetGamblersVisible(bool visible);
  void SetArmsAndSymbolsVisible(bool visible);
  void BlankReels();
  void ShowReels();
  void StopCoinCycle();
  void SetCoinSpeed(const CoinSpeed& speed);
  void RestartClock();

  // The coin game and the bonus lever.
  void MoveMan(int step);
  void CatchCoin(int column);
  void TakeCaughtCoin(int column);
  void PullLever();
};

}  // namespace mf
