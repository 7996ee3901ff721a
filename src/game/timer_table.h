#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core_private.h"

namespace mf {

// The intervals, in milliseconds, that handlers give their timers as they run.
inline constexpr int kAtOnceMs = 1;           // "as soon as possible": the first tick at once
inline constexpr int kClockTickMs = 1000;     // the clock, once it has shown the time
inline constexpr int kBlinkStepMs = 400;      // the floor coin blinks at this pace
inline constexpr int kGameOverPauseMs = 250;  // from the third miss count to the jingle
inline constexpr int kPayoutStepMs = 725;     // between two payout steps

// The eighteen timers, in the device's order (the order they are made in, so timers due at
// the same moment tick in this order).
enum class TimerId : std::uint8_t {
  Orologio,
  MusicaAvvio,
  MusicaOver,
  Genera,
  Braccio,
  Slot,
  Moneta,
  MonetaOFF,
  Errore,
  ProcSlot,
  Slot777,
  Braccio777,
  TreBeep,
  Bonus,
  Lampeggio,
  Ragazza,
  Sacchetto,
  Riprendi,
};
inline constexpr std::size_t kTimerCount = 18;

// What each interval a timer can have comes from.
enum class Retiming : std::uint8_t {
  Never,      // keeps its design interval for good
  Also,       // its handlers also give it `other`
  CoinSpeed,  // the coin cycle's three, set together from the speed table (speed_table.h)
};

struct TimerRow {
  TimerId id;
  std::string_view name;
  int design_ms;  // all start disabled; an interval of 1 is set afresh before first enabled
  Retiming retiming;
  int other_ms;
};

// clang-format off
inline constexpr std::array<TimerRow, kTimerCount> kTimerTable{{
    {TimerId::Orologio,    "TimerOrologio",     kAtOnceMs,    Retiming::Also,      kClockTickMs},
    {TimerId::MusicaAvvio, "Timer_MusicaAvvio", 700,          Retiming::Never,     0},
    {TimerId::MusicaOver,  "Timer_MusicaOver",  700,          Retiming::Never,     0},
    {TimerId::Genera,      "Timer_Genera",      kAtOnceMs,    Retiming::CoinSpeed, 0},
    {TimerId::Braccio,     "Timer_Braccio",     kAtOnceMs,    Retiming::CoinSpeed, 0},
    {TimerId::Slot,        "Timer_Slot",        30,           Retiming::Never,     0},
    {TimerId::Moneta,      "Timer_Moneta",      kAtOnceMs,    Retiming::CoinSpeed, 0},
    {TimerId::MonetaOFF,   "Timer_MonetaOFF",   15,           Retiming::Never,     0},
    {TimerId::Errore,      "Timer_Errore",      kBlinkStepMs, Retiming::Also,      kGameOverPauseMs},
    {TimerId::ProcSlot,    "TimerProc_Slot",    1000,         Retiming::Never,     0},
    {TimerId::Slot777,     "Timer_Slot777",     120,          Retiming::Never,     0},
    {TimerId::Braccio777,  "Timer_Braccio777",  160,          Retiming::Never,     0},
    {TimerId::TreBeep,     "Timer_TreBeep",     100,          Retiming::Never,     0},
    {TimerId::Bonus,       "Timer_Bonus",       kAtOnceMs,    Retiming::Also,      kPayoutStepMs},
    {TimerId::Lampeggio,   "Timer_Lampeggio",   290,          Retiming::Never,     0},
    {TimerId::Ragazza,     "Timer_Ragazza",     500,          Retiming::Never,     0},
    {TimerId::Sacchetto,   "Timer_Sacchetto",   750,          Retiming::Never,     0},
    {TimerId::Riprendi,    "Timer_Riprendi",    1000,         Retiming::Never,     0},
}};
// clang-format on

inline constexpr const TimerRow& Row(TimerId id) {
  return kTimerTable[static_cast<std::size_t>(id)];
}

// The longest interval any timer can have.
inline constexpr int kLongestIntervalMs = 1000;

}  // namespace mf
