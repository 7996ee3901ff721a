#pragma once

#include <array>

namespace mf {

// The device's game state under its own names (zero or false at program start): everything
// that changes while it runs, apart from the face and the timers. The device holds it as its
// own members; front ends read it, and a save state keeps what VisitPlay lists: the high
// scores are the store's, read again whenever a state is loaded.
struct DeviceVariables {
  // Mode and flags: the device's state is read off these.
  int Mode = 0;              // 0 clock, 1 game A, 2 game B
  bool Game_On = false;      // a game has been started and has not ended
  bool Play_Active = false;  // an arrow key may move the man (or, in the bonus game, pull)
  bool Keys_Armed = false;   // an arrow key may start a game or move the man
  bool Key_Held = false;     // the latch: an arrow key acted; no more until a key comes up
  bool Slot_Mode = false;    // the bonus game ("slot") is on
  bool Sound_On = false;     // the sound switch
  // Score and speed.
  int Score = 0;
  int Level = 0;           // speed level of the game: 1 at the start, +1 per bonus game or more
  int Slot_Threshold = 0;  // a catch taking the score above this starts the bonus game
  // The coin game.
  int Man_Pos = 0;       // the man's column, 1..3
  int Last_Pattern = 0;  // the generator's last pattern, 0..3, never drawn twice in a row
  // The stage-3 coin of column c (1..3) has been caught and waits for its hide: it neither
  // falls on nor scores again meanwhile.
  std::array<bool, 4> Coin_Caught{};
  // Misses ("errore").
  int Miss_Count = 0;   // misses of this game, 0..3
  int Miss_Col = 0;     // the column of the coin on the floor
  int Blink_Count = 0;  // step of the miss blink, or of the beeps before a payout
  // The bonus game: three reels on a strip of symbol codes (see kReelStrip).
  int Reel_Step = 0;                 // the place on the strip the spinning reels show, 1..5
  int Reel_Index = 0;                // the next reel to stop, 4 once all have stopped
  std::array<int, 4> Reel_Result{};  // the code each stopped reel shows, entries 1..3
  int Bonus_Count = 0;               // payout steps done
  int Bonus_Target = 0;              // payout steps owed: 1, 2 or 5
  int Bags = 0;                      // bags ("sacchetti") held: spare spins
  // High scores of game A and game B, as read at creation and stored at a game over.
  int HiScore1 = 0;
  int HiScore2 = 0;

  // Every variable with its name: `visit(name, value)` with an int& or a bool& (const for a
  // const object). A variable added above belongs in one of the two lists.
  template <typename Self, typename Visitor>
  static void Visit(Self& v, Visitor&& visit) {
    VisitPlay(v, visit);
    visit("HiScore1", v.HiScore1);
    visit("HiScore2", v.HiScore2);
  }

  // The variables of play, all but the high scores.
  template <typename Self, typename Visitor>
  static void VisitPlay(Self& v, Visitor&& visit) {
    visit("Mode", v.Mode);
    visit("Game_On", v.Game_On);
    visit("Play_Active", v.Play_Active);
    visit("Keys_Armed", v.Keys_Armed);
    visit("Key_Held", v.Key_Held);
    visit("Slot_Mode", v.Slot_Mode);
    visit("Sound_On", v.Sound_On);
    visit("Score", v.Score);
    visit("Level", v.Level);
    visit("Slot_Threshold", v.Slot_Threshold);
    visit("Man_Pos", v.Man_Pos);
    visit("Last_Pattern", v.Last_Pattern);
    visit("Coin_Caught[0]", v.Coin_Caught[0]);
    visit("Coin_Caught[1]", v.Coin_Caught[1]);
    visit("Coin_Caught[2]", v.Coin_Caught[2]);
    visit("Coin_Caught[3]", v.Coin_Caught[3]);
    visit("Miss_Count", v.Miss_Count);
    visit("Miss_Col", v.Miss_Col);
    visit("Blink_Count", v.Blink_Count);
    visit("Reel_Step", v.Reel_Step);
    visit("Reel_Index", v.Reel_Index);
    visit("Reel_Result[0]", v.Reel_Result[0]);
    visit("Reel_Result[1]", v.Reel_Result[1]);
    visit("Reel_Result[2]", v.Reel_Result[2]);
    visit("Reel_Result[3]", v.Reel_Result[3]);
    visit("Bonus_Count", v.Bonus_Count);
    visit("Bonus_Target", v.Bonus_Target);
    visit("Bags", v.Bags);
  }
};

}  // namespace mf
