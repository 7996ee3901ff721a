#pragma once

#include <QString>
#include <cstdio>

#include "app/deferred_sound_cues.h"
#include "app/error_box.h"
#include "app/local_time.h"
#include "app/timer_driver.h"
#include "game/pseudo_random.h"
#include "handheld/handheld.h"
#include "store/settings_high_score_store.h"

namespace mf {

// The program's wiring of the device: the handheld with the ports it has in the program (the
// sound cues, opened late from the sound module; the high-score store; the local time of day;
// the platform's generator; the error box) and the timer driver that moves its clock on with
// the steady one and wakes for its ticks. The start sequence builds the windows around it, and
// bench/program builds on the same parts, so what the bench measures is what ships.
//
// Made, the handheld has been powered on: its creation handler noted the cues' files, read the
// high scores and started the clock, which runs from then on. Like the device, the parts are
// neither copied nor moved.
class ProgramParts {
 public:
  // The sound module is loaded from `sound_module_folder` (the program's own when empty).
  explicit ProgramParts(const QString& sound_module_folder = {});

  ErrorBox errors;
  DeferredSoundCues cues;
  // A failed write's file and reason, on standard error beside the device's box.
  SettingsHighScoreStore store{
      [](const QString& line) { std::fprintf(stderr, "moneyfall: %s\n", qPrintable(line)); }};
  LocalTime time_of_day;
  PseudoRandom random;
  Handheld handheld;
  TimerDriver driver;
};

}  // namespace mf
