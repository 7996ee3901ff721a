#pragma once

#include <array>
#include <cstdint>

#include "face/face_state.h"
#include "face/segment_groups.h"
#include "game/device_error.h"
#include "game/high_score_store.h"
#include "game/sound_cues.h"
#include "game/time_source.h"
#include "timers/timer_set.h"

namespace mf {

// A key as the device tells keys apart: the two arrow keys work the game, and the release
// of any key, another one included, clears the latch against auto-repeat.
enum class Key : std::uint8_t { Left, Right, Other };

// The mouse button of a press or release, as the device tells them apart: the pictured
// buttons answer the left one only; the right one also opens the face's menu.
enum class MouseButton : std::uint8_t { Left, Right, Other };

// What the device needs from the world around it.
struct DevicePorts {
  SoundCues& cues;
  HighScoreStore& store;
  TimeSource& time;
  RandomSource& random;
  ErrorSink& errors;
};

// The device face: the whole handheld. It owns the face's state, the eighteen timers, the
// game state under the device's own names, and one handler per event. It draws nothing and
// reads no real clock: the program forwards keys, button presses and timer ticks to it and
// paints what the face state says.
class TForm1 {
  // Declared first: the timers below are made from the timer set.
  DevicePorts ports_;
  FaceState face_;
  TimerSet timers_;

 public:
  TForm1(const Clock& clock, DevicePorts ports);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // --- events of the face ---------------------------------------------------------------
  void FormCreate();
  void FormKeyDown(Key key);
  void FormKeyUp(Key key);
  void Puls_ModoMouseDown(MouseButton button);
  void Puls_ModoMouseUp(MouseButton button);
  void Puls_ACLMouseDown(MouseButton button);
  void Puls_ACLMouseUp(MouseButton button);
  void Puls_SoundOnClick();

  // --- what the program and the tests look at -------------------------------------------
  FaceState& Face() { return face_; }
  const FaceState& Face() const { return face_; }
  TimerSet& Timers() { return timers_; }
  const TimerSet& Timers() const { return timers_; }
  ErrorSink& Errors() { return ports_.errors; }

  // --- game state (zero or false at program start) --------------------------------------
  int Mode = 0;  // 0 clock, 1 game A, 2 game B
  bool Game_On = false;
  bool Play_Active = false;
  bool Keys_Armed = false;
  bool Key_Held = false;
  bool Slot_Mode = false;
  bool Sound_On = false;
  int Score = 0;
  int Level = 0;
  int Slot_Threshold = 0;
  int Miss_Count = 0;
  int Man_Pos = 0;
  int Last_Pattern = 0;
  // The stage-3 coin of column c (1..3) has been caught and waits for its hide: it neither
  // falls on nor scores again meanwhile.
  std::array<bool, 4> Coin_Caught{};
  int Miss_Col = 0;
  int Blink_Count = 0;
  int Reel_Step = 0;
  int Reel_Index = 0;
  std::array<int, 4> Reel_Result{};  // entries 1..3
  int Bonus_Count = 0;
  int Bonus_Target = 0;
  int Bags = 0;
  int HiScore1 = 0;
  int HiScore2 = 0;

  // Constant tables, filled by the creation handler.
  std::array<std::array<bool, 4>, 4> Pattern_Table{};  // [pattern 0..3][column 1..3]
  std::array<int, 6> Reel_Strip{};                     // entries 1..5

  // Segment groups, filled by the creation handler.
  Group<0, 9> Digit_Glyph;
  Group<1, 5> Digit_Pos;
  Group<1, 3> Man_Im;
  Group<1, 3> Slot_Im;
  Group<1, 3> GiocB_Im;
  CoinGroup Coin_Im;
  Group<1, 3> Reel_Window;
  Group<1, 3> Reel_Symbol;

  // --- the eighteen timers, in declaration order (ties tick in this order) --------------
  GameTimer& TimerOrologio;
  GameTimer& Timer_MusicaAvvio;
  GameTimer& Timer_MusicaOver;
  GameTimer& Timer_Genera;
  GameTimer& Timer_Braccio;
  GameTimer& Timer_Slot;
  GameTimer& Timer_Moneta;
  GameTimer& Timer_MonetaOFF;
  GameTimer& Timer_Errore;
  GameTimer& TimerProc_Slot;
  GameTimer& Timer_Slot777;
  GameTimer& Timer_Braccio777;
  GameTimer& Timer_TreBeep;
  GameTimer& Timer_Bonus;
  GameTimer& Timer_Lampeggio;
  GameTimer& Timer_Ragazza;
  GameTimer& Timer_Sacchetto;
  GameTimer& Timer_Riprendi;

  // --- the six plain methods -------------------------------------------------------------
  void Azzera_Tutto();
  void Avvia_Gioco();
  void Trasforma_Score(int& value);
  void Proc_Errore();
  void Mostra_Miss();
  void Proc_Slot();

  // --- timer handlers ---------------------------------------------------------------------
  void TimerOrologioTimer();
  void Timer_MusicaAvvioTimer();
  void Timer_MusicaOverTimer();
  void Timer_GeneraTimer();
  void Timer_BraccioTimer();
  void Timer_SlotTimer();
  void Timer_MonetaTimer();
  void Timer_MonetaOFFTimer();
  void Timer_ErroreTimer();
  void TimerProc_SlotTimer();
  void Timer_Slot777Timer();
  void Timer_Braccio777Timer();
  void Timer_TreBeepTimer();
  void Timer_BonusTimer();
  void Timer_LampeggioTimer();
  void Timer_RagazzaTimer();
  void Timer_SacchettoTimer();
  void Timer_RiprendiTimer();

 private:
  GameTimer& AddTimer(const char* name, int interval_ms, void (TForm1::*handler)());

  // Steps shared by several handlers.
  void StopAllCues();
  void BlankDigit(int position);
  void SetDigit(int position, int digit);
  void ClearPlayField();
  void MoveMan(int step);
  void CatchCoin(int column);
  void TakeCaughtCoin(int column);
  void PullLever();
};

}  // namespace mf
