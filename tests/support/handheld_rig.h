#pragma once

#include <chrono>

#include "game/pseudo_random.h"
#include "handheld/handheld.h"
#include "support/fake_ports.h"
#include "support/player_bot.h"
#include "support/virtual_time_of_day.h"

namespace mf::testing {

// A handheld on its virtual clock with fakes all round, powered on, its time of day running
// with the clock and the platform's generator, so that two rigs given the same inputs play
// the same game.
struct HandheldRig {
  HandheldRig() { h.PowerOn(DevicePorts{cues, store, time, random, errors}); }

  void Advance(int ms) { h.AdvanceTo(h.Now() + std::chrono::milliseconds(ms)); }
  int NowMs() const { return static_cast<int>(h.Now().count() / 1000); }
  // The middle of an element, where a press lands on it.
  static int X(El e) { return Info(e).left + Info(e).width / 2; }
  static int Y(El e) { return Info(e).top + Info(e).height / 2; }

  Handheld h;
  FakeCues cues;
  FakeStore store;
  VirtualTimeOfDay time{h.DeviceClock()};
  PseudoRandom random;
  RecordingErrors errors;
};

}  // namespace mf::testing
