#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "face/elements.h"
#include "game/tform1.h"
#include "support/device_look.h"
#include "support/fake_ports.h"
#include "timers/virtual_clock.h"

namespace mf::testing {

// A device on a virtual clock with fakes all round, created as the program creates it.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { Create(); }

  // Builds a fresh device (the fakes keep their settings) and runs its creation handler.
  void Create() {
    dev.reset();
    dev = std::make_unique<TForm1>(clock, DevicePorts{cues, store, time, random, errors});
    RunGuarded(errors, [this] { dev->FormCreate(); });
  }

  TForm1& D() { return *dev; }
  int Now() const { return clock.NowMs(); }
  void Advance(int ms) { clock.Advance(dev->Timers(), ms); }
  void AdvanceTo(int ms) { Advance(ms - Now()); }
  // Steps one millisecond at a time until the condition holds; fails after `limit_ms`.
  void AdvanceUntil(const std::function<bool()>& done, int limit_ms = 60000) {
    for (int i = 0; i < limit_ms && !done(); ++i) Advance(1);
    ASSERT_TRUE(done()) << "condition not reached within " << limit_ms << " ms";
  }

  // Keys and buttons go through the same guard as in the program.
  void Press(Key key) {
    Guarded([&] { dev->FormKeyDown(key); });
  }
  void Release(Key key) {
    Guarded([&] { dev->FormKeyUp(key); });
  }
  void Tap(Key key) {
    Press(key);
    Release(key);
  }
  void ModeDown(MouseButton b = MouseButton::Left) {
    Guarded([&] { dev->Puls_ModoMouseDown(b); });
  }
  void ModeUp(MouseButton b = MouseButton::Left) {
    Guarded([&] { dev->Puls_ModoMouseUp(b); });
  }
  void ModeClick() {
    ModeDown();
    ModeUp();
  }
  void ResetDown(MouseButton b = MouseButton::Left) {
    Guarded([&] { dev->Puls_ACLMouseDown(b); });
  }
  void ResetUp(MouseButton b = MouseButton::Left) {
    Guarded([&] { dev->Puls_ACLMouseUp(b); });
  }
  void SoundClick() {
    Guarded([&] { dev->Puls_SoundOnClick(); });
  }
  void Guarded(const std::function<void()>& f) { RunGuarded(errors, f); }

  void SelectMode(int mode) {
    for (int i = 0; i < 3 && dev->Mode != mode; ++i) ModeClick();
    ASSERT_EQ(dev->Mode, mode);
  }
  // Selects the game, starts it with the right arrow and lets the start delay run out.
  void StartGame(int mode) {
    SelectMode(mode);
    Tap(Key::Right);
    Advance(700);
    ASSERT_TRUE(dev->Play_Active);
  }

  // Makes the next draw drop a coin in column 2 (column 3 when the last draw was 2), puts
  // the man under it and returns once he has caught it.
  void CatchNextCoin() {
    const int column = D().Last_Pattern == 2 ? 3 : 2;
    random.script = {column, 0};
    while (D().Man_Pos < column) Tap(Key::Right);
    while (D().Man_Pos > column) Tap(Key::Left);
    const int score = D().Score;
    AdvanceUntil([&] { return D().Score != score; });
  }

  // Starts a game and catches the coin that takes the score past the threshold; returns
  // once the large machine is up (the scene change).
  void EnterBonus(int mode, int score_before_catch = 990) {
    StartGame(mode);
    D().Score = score_before_catch;
    CatchNextCoin();
    entered_at = Now();
    AdvanceUntil([&] { return D().Slot_Mode; });
  }

  // A whole spin that stops the reels on the symbol codes given (1 shows 1, 2 shows 3,
  // 3 shows 7), each pulled as soon as the spinning reels show it. Returns once the arm is
  // back after the third stop: the evaluation has run.
  void Spin(int first, int second, int third) {
    AdvanceUntil([&] { return D().Play_Active && !D().Timer_Braccio777.Enabled(); });
    Tap(Key::Right);
    for (int code : {first, second, third}) {
      AdvanceUntil(
          [&] { return D().Timer_Slot777.Enabled() && D().Reel_Strip[D().Reel_Step] == code; });
      Tap(Key::Right);
    }
    AdvanceUntil([&] { return !D().Timer_Braccio777.Enabled(); });
  }

  // The symbol each reel window shows: '1', '3', '7', or ' ' when blank.
  std::string Reels() const {
    std::string s;
    for (int r = 1; r <= 3; ++r) {
      const auto picture = dev->Face().PictureOf(groups::kReelWindow[r]);
      s += !picture                   ? ' '
           : *picture == El::Im_777_1 ? '1'
           : *picture == El::Im_777_3 ? '3'
           : *picture == El::Im_777_7 ? '7'
                                      : '?';
    }
    return s;
  }

  bool Shown(El e) const { return dev->Face().Visible(e); }
  bool Coin(int column, int stage) const { return Shown(groups::kCoinIm[column][stage]); }
  // Which stages of a column hold a coin, top to bottom: "0100" is a coin at stage 2.
  std::string Column(int column) const {
    std::string s;
    for (int stage = 1; stage <= 4; ++stage) s += Coin(column, stage) ? '1' : '0';
    return s;
  }
  // The digit row, positions 1 to 5; a blank position is a space.
  std::string Digits() const { return DigitRow(dev->Face()); }
  // The man's column, 0 when none is shown, -1 when several are.
  int ManShown() const {
    int col = 0;
    for (int c = 1; c <= 3; ++c)
      if (Shown(groups::kManIm[c])) col = col == 0 ? c : -1;
    return col;
  }

  VirtualClock clock;
  FakeCues cues;
  FakeStore store;
  FakeTime time;
  ScriptedRandom random;
  RecordingErrors errors;
  std::unique_ptr<TForm1> dev;
  int entered_at = 0;  // when the bonus game was entered (the catch past the threshold)
};

}  // namespace mf::testing
