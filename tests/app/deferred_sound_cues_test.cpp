// The cues opened late: nothing reaches the players before OpenNow, then every noted cue is
// opened in its order and the failures are told as the device's creation tells them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/deferred_sound_cues.h"
#include "game/device_error.h"

namespace mf::testing {
namespace {

// Players that log every call and fail to open the files they are told to.
struct LoggingPlayers : SoundCues {
  // Keeps a reference to the caller's log, so entries from players built inside a factory land in
  // the fixture's vector; `fails` maps a file name to the error text its Open throws.
  explicit LoggingPlayers(std::vector<std::string>& log, std::map<std::string, std::string> fails)
      : log_(log), fails_(std::move(fails)) {}
  // The call is logged before the failure check, so a failing open still leaves one entry; the
  // failure test relies on this to count two tries per case.
  void Open(Cue cue, std::string_view file) override {
    log_.push_back("open " + std::to_string(static_cast<int>(cue)) + " " + std::string(file));
    // Looked up by the exact file string: a file absent from `fails` opens without error.
    if (const auto f = fails_.find(std::string(file)); f != fails_.end())
      throw DeviceError(f->second);
  }
  void Play(Cue cue) override { log_.push_back("play " + std::to_string(static_cast<int>(cue))); }
  void Stop(Cue cue) override { log_.push_back("stop " + std::to_string(static_cast<int>(cue))); }
  void Wake() override { log_.push_back("wake"); }

  std::vector<std::string>& log_;
  std::map<std::string, std::string> fails_;
};

// The same, taking a volume as the sound module's players do.
struct VolumePlayers : LoggingPlayers, VolumeSink {
  using LoggingPlayers::LoggingPlayers;
  // Logs the volume in the same vector as the cues, so a test can see whether a volume came before
  // or after the first open.
  void SetVolume(int percent) override { log_.push_back("volume " + std::to_string(percent)); }
};

// Keeps one entry per ShowError call, so a test can tell one box with joined lines from several
// boxes.
struct Errors : ErrorSink {
  void ShowError(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class DeferredCues : public ::testing::Test {
 protected:
  // The factory captures `fails` by value and bumps `made` on each call, letting tests check that
  // the players are built only at OpenNow and only once.
  DeferredSoundCues Make(std::map<std::string, std::string> fails = {}) {
    return DeferredSoundCues([this, fails] {
      ++made;
      return std::make_unique<LoggingPlayers>(log, fails);
    });
  }
  std::vector<std::string> log;
  int made = 0;
  Errors errors;
};

// Play, Stop and Wake before OpenNow are not kept for later: the log shows only the two opens
// before the later "wake".
TEST_F(DeferredCues, NothingReachesThePlayersBeforeOpenNowThenTheNotedCuesOpenInOrder) {
  auto cues = Make();
  cues.Open(Cue::Beep, "SOUND/BEEP.WAV");
  cues.Open(Cue::Avvio, "SOUND/START.WAV");
  cues.Stop(Cue::Beep);
  cues.Play(Cue::Avvio);
  cues.Wake();
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(cues.Opened());

  cues.OpenNow(errors);
  // A second OpenNow builds no second set of players, as `made` stays 1.
  cues.OpenNow(errors);
  EXPECT_TRUE(cues.Opened());
  EXPECT_EQ(made, 1);
  cues.Wake();
  cues.Play(Cue::Avvio);
  cues.Stop(Cue::Beep);
  // The opens follow the order the cues were noted, so Beep (1) comes before Avvio (0) although
  // its number is larger.
  EXPECT_EQ(log, (std::vector<std::string>{"open 1 SOUND/BEEP.WAV", "open 0 SOUND/START.WAV",
                                           "wake", "play 0", "stop 1"}));
  EXPECT_TRUE(errors.shown.empty());
}

// A volume set before the players exist reaches them first, before any cue opens the device;
// one set later reaches them at once.
TEST_F(DeferredCues, TheVolumeReachesThePlayersBeforeTheirFirstCue) {
  // Built directly rather than by Make, so the players are also a VolumeSink.
  DeferredSoundCues cues([this] {
    return std::make_unique<VolumePlayers>(log, std::map<std::string, std::string>{});
  });
  cues.Open(Cue::Beep, "BEEP.WAV");
  cues.SetVolume(40);
  cues.SetVolume(30);
  cues.Play(Cue::Beep);
  EXPECT_TRUE(log.empty());
  cues.OpenNow(errors);
  cues.SetVolume(70);
  // Only the last volume set before OpenNow (30) is passed on, and it comes before the first open;
  // the earlier 40 and the early Play leave no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"volume 30", "open 1 BEEP.WAV", "volume 70"}));
}

TEST_F(DeferredCues, ACueNotedTwiceOpensOnceWithItsLastFile) {
  auto cues = Make();
  cues.Open(Cue::Over, "SOUND/A.WAV");
  cues.Open(Cue::Over, "SOUND/OVER.WAV");
  cues.OpenNow(errors);
  // Over's number is 6; the first file noted for it is never opened.
  EXPECT_EQ(log, (std::vector<std::string>{"open 6 SOUND/OVER.WAV"}));
}

struct FailureCase {
  const char* what;
  std::map<std::string, std::string> fails;
  std::vector<std::string> shown;
};

// Each case's expected text is one box: a text shared by every failure appears once, and a text
// that already holds its file name gets no "file: " prefix. In the third case Beep's line comes
// first.
TEST_F(DeferredCues, FailuresAreToldInOneBoxAsAtCreation) {
  const FailureCase cases[] = {
      {"a damaged file is named",
       {{"SOUND/BEEP.WAV", "Unrecognized audio format"}},
       {"SOUND/BEEP.WAV: Unrecognized audio format"}},
      {"a text shared by every cue is told once",
       {{"SOUND/BEEP.WAV", "No audio device"}, {"SOUND/START.WAV", "No audio device"}},
       {"No audio device"}},
      {"a text naming its file is not named again",
       {{"SOUND/START.WAV", "Couldn't open SOUND/START.WAV"},
        {"SOUND/BEEP.WAV", "Unrecognized audio format"}},
       {"SOUND/BEEP.WAV: Unrecognized audio format\nCouldn't open SOUND/START.WAV"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    errors.shown.clear();
    auto cues = Make(c.fails);
    cues.Open(Cue::Beep, "SOUND/BEEP.WAV");
    cues.Open(Cue::Avvio, "SOUND/START.WAV");
    cues.OpenNow(errors);
    // Each noted cue is still tried after an earlier one fails: one "open" entry per cue.
    EXPECT_EQ(log.size(), 2u) << "every cue is tried";
    EXPECT_EQ(errors.shown, c.shown);
  }
}

TEST_F(DeferredCues, PlayersThatCannotBeMadeAreToldOnceAndStaySilent) {
  // The return type is spelled out so the throwing lambda still has the factory's type.
  DeferredSoundCues cues([]() -> std::unique_ptr<SoundCues> {
    throw DeviceError("Cannot load library moneyfall-sound: no such file");
  });
  cues.Open(Cue::Beep, "SOUND/BEEP.WAV");
  cues.Open(Cue::Avvio, "SOUND/START.WAV");
  cues.OpenNow(errors);
  cues.Play(Cue::Beep);
  cues.Stop(Cue::Beep);
  // Opened is true even though the players could not be made; the Play and Stop afterwards add no
  // second error.
  EXPECT_TRUE(cues.Opened());
  EXPECT_EQ(errors.shown,
            (std::vector<std::string>{"Cannot load library moneyfall-sound: no such file"}));
}

}  // namespace
}  // namespace mf::testing
