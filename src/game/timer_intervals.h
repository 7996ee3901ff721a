#pragma once

namespace mf {

// The intervals, in milliseconds, that handlers give their timers as they run (the design
// intervals are the constructor's table in tform1.cpp; the coin cycle's are in
// speed_table.h). A saved device is checked against these too.
inline constexpr int kAtOnceMs = 1;            // "as soon as possible": the first tick at once
inline constexpr int kClockTickMs = 1000;      // the clock, once it has shown the time
inline constexpr int kBlinkStepMs = 400;       // the floor coin blinks at this pace
inline constexpr int kGameOverPauseMs = 250;   // from the third miss count to the jingle
inline constexpr int kPayoutStepMs = 725;      // between two payout steps

}  // namespace mf
