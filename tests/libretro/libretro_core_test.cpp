// The core as a frontend sees it: loaded from its library and driven through retro_*.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controls/pad_layout.h"
#include "face/segment_groups.h"
#include "face_reader.h"
#include "libretro/embedded_files.h"
#include "libretro/input_map.h"
#include "libretro/wav_sound.h"
#include "support/conformance_script.h"
#include "support/state_bytes.h"
#include "support/temp_folder.h"
#include "test_frontend.h"

namespace mf::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
constexpr int kFps = 60;
constexpr int kSamplesPerFrame = 735;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// What an editor that marks its files as UTF-8 puts before the text.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// The clock's digits for a local time: twelve hours, no leading zero, position 5 blank.
std::string ClockDigits(const std::tm& t) {
  int hour = t.tm_hour > 12 ? t.tm_hour - 12 : t.tm_hour;
  char text[32];
  std::snprintf(text, sizeof text, "%2d%02d ", hour, t.tm_min);
  return text;
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

TEST(LibretroClock, TheClockShowsTheLocalTimeOnTheFirstFrames) {
  for (const char* size : {"662x375", "1324x750"}) {
    SCOPED_TRACE(size);
    // Read the time on both sides of the start: a minute that turns in between is retried.
    for (int attempt = 0; attempt < 3; ++attempt) {
      const std::tm before = LocalNow();
      TestFrontend f({{}, size});
      f.Run(2);
      const std::tm after = LocalNow();
      if (before.tm_min != after.tm_min) continue;
      EXPECT_EQ(f.Width(), std::string(size) == "662x375" ? 662 : 1324);
      FaceReader face(f);
      EXPECT_EQ(face.Digits(), ClockDigits(before));
      EXPECT_TRUE(face.Shows(El::Im_Time));
      EXPECT_TRUE(face.Shows(El::Im_NumPosPP));
      EXPECT_FALSE(face.Shows(El::Im_Man1));
      // The gamblers, their arms and the machines' symbols are drawn without their white.
      for (El e : {El::Im_Gioc1, El::Im_Gioc1B, El::Im_Slot2, El::Im_Gioc3B}) {
        EXPECT_TRUE(face.Shows(e)) << Info(e).name;
        EXPECT_TRUE(face.WhiteSeeThrough(e)) << Info(e).name;
      }
      break;
    }
  }
}

// The time `minutes` after a local time, as the clock shows it.
std::string ClockDigitsAfter(std::tm t, int minutes) {
  t.tm_min += minutes;
  std::mktime(&t);
  return ClockDigits(t);
}

// Frames run far faster here than in real time: three minutes of the handheld's time pass in
// a second or two, as in a fast-forward.
TEST(LibretroClock, TheClockShowsTheLocalTimeOrOnOptionTheHandheldsOwn) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::tm before = LocalNow();
    TestFrontend local({});
    local.Run(3 * 60 * kFps);
    const std::string local_digits = FaceReader(local).Digits();
    const std::tm after = LocalNow();
    if (before.tm_min != after.tm_min) continue;
    EXPECT_EQ(local_digits, ClockDigits(after)) << "the local time";
    // Switched to the handheld's own time, the clock shows the three minutes it has run.
    local.SetClockOption("emulated");
    local.Run(kFps + 2);
    const std::string own = FaceReader(local).Digits();
    EXPECT_TRUE(own == ClockDigitsAfter(before, 3) || own == ClockDigitsAfter(before, 4)) << own;
    return;
  }
  FAIL() << "the minute turned during every attempt";
}

TEST(LibretroClock, ThePictureSizeOptionSwitchesWhileRunning) {
  TestFrontend f({});
  f.Run(2);
  const std::string digits = FaceReader(f).Digits();
  f.SetOption("1324x750");
  f.Run(1);
  EXPECT_EQ(f.Width(), 1324);
  EXPECT_EQ(f.Height(), 750);
  EXPECT_EQ(FaceReader(f).Digits(), digits);
  f.SetOption("662x375");
  f.Run(1);
  EXPECT_EQ(f.Width(), 662);
  EXPECT_EQ(FaceReader(f).Digits(), digits);
}

// The start jingle as the core plays it: START.WAV at the output rate.
std::vector<std::int16_t> StartJingle() {
  return libretro::ReadWav(*libretro::EmbeddedFile("SOUND/START.WAV"), 44100);
}

// Whether `audio` (left channel of interleaved stereo) from sample `at` on is the jingle at
// some fixed level: correlation of nearly 1 over its first 0.3 s.
double Likeness(const std::vector<std::int16_t>& audio, std::size_t at,
                const std::vector<std::int16_t>& jingle) {
  double xy = 0, xx = 0, yy = 0;
  const std::size_t n = std::min<std::size_t>(13230, jingle.size());
  for (std::size_t i = 0; i < n && 2 * (at + i) < audio.size(); ++i) {
    const double x = audio[2 * (at + i)], y = jingle[i];
    xy += x * y;
    xx += x * x;
    yy += y * y;
  }
  return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

TEST(LibretroGame, AStartPressStartsAGameWhoseJingleIsInTheSound) {
  struct Case {
    const char* what;
    std::function<void(TestFrontend&, bool)> press;
  };
  const Case cases[] = {
      {"pad right", [](TestFrontend& f, bool down) { f.Hold(RETRO_DEVICE_ID_JOYPAD_RIGHT, down); }},
      {"pad left", [](TestFrontend& f, bool down) { f.Hold(RETRO_DEVICE_ID_JOYPAD_LEFT, down); }},
      {"keyboard right", [](TestFrontend& f, bool down) { f.Key(RETROK_RIGHT, down); }},
      {"keyboard left", [](TestFrontend& f, bool down) { f.Key(RETROK_LEFT, down); }},
  };
  const auto jingle = StartJingle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFrontend f({});
    f.Run(10);
    f.Tap(RETRO_DEVICE_ID_JOYPAD_START);  // the mode button: game A
    f.Run(10);
    EXPECT_TRUE(FaceReader(f).Shows(El::Im_Game1));
    const std::size_t pressed_at = f.Audio().size() / 2;
    for (std::int16_t s : f.Audio()) ASSERT_EQ(s, 0) << "the clock and the modes are silent";

    c.press(f, true);
    f.Run(3);
    c.press(f, false);
    f.Run(60);
    // The jingle starts at the first sample of the frame the press came in: aligned there it
    // matches, five samples off it does not.
    EXPECT_GT(Likeness(f.Audio(), pressed_at, jingle), 0.999);
    EXPECT_LT(Likeness(f.Audio(), pressed_at + 5, jingle), 0.99);
    // 700 ms after the press the score 0000 and the man in column 1 show.
    FaceReader face(f);
    EXPECT_EQ(face.Digits(), " 0000");
    EXPECT_TRUE(face.Shows(El::Im_Man1));
  }
}

// The reset button held (L), the mode button pressed (Start), the reset let go: game A stays
// chosen, and its game shows the score, never the time of day over it.
TEST(LibretroGame, AModeChosenWhileResetIsHeldPlaysWithTheScoreShown) {
  TestFrontend f({});
  f.Run(10);
  f.Hold(RETRO_DEVICE_ID_JOYPAD_L, true);
  f.Run(3);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_START);
  f.Run(3);
  f.Hold(RETRO_DEVICE_ID_JOYPAD_L, false);
  f.Run(3);
  EXPECT_EQ(FaceReader(f).Digits(), " 0000") << "game A's high score, not the time";
  f.Tap(RETRO_DEVICE_ID_JOYPAD_RIGHT);
  // From the end of the start delay until the first coin could reach the man, more than a
  // second in which the clock, had it run on, would have written the time of day.
  for (int frame = 0; frame < 2 * kFps; ++frame) {
    f.Run(1);
    if (frame <= kFps * 3 / 4) continue;
    ASSERT_EQ(FaceReader(f).Digits(), " 0000") << "frame " << frame;
  }
}

// Plays like a player watching the screen: walks the man under the coin nearest the floor
// until the score reaches `stop_at`, then lets the coins fall.
class Bot {
 public:
  Bot(TestFrontend& f, int stop_at) : f_(f), stop_at_(stop_at) {}

  void Frame() {
    f_.Hold(RETRO_DEVICE_ID_JOYPAD_LEFT, false);
    f_.Hold(RETRO_DEVICE_ID_JOYPAD_RIGHT, false);
    if (released_) {  // a press needs a release first
      released_ = false;
      return;
    }
    FaceReader face(f_);
    const auto score = face.Number();
    if (score && *score >= stop_at_) stopped_ = true;
    if (stopped_) return;
    int man = 0;
    for (int c = 1; c <= 3; ++c)
      if (face.Shows(groups::kManIm[c])) man = c;
    if (man == 0) return;
    int target = 0;
    for (int stage = 3; stage >= 1 && target == 0; --stage)
      for (int c = 1; c <= 3; ++c)
        if (face.Shows(groups::kCoinIm[c][stage])) target = c;
    if (target == 0 || target == man) return;
    f_.Hold(target < man ? RETRO_DEVICE_ID_JOYPAD_LEFT : RETRO_DEVICE_ID_JOYPAD_RIGHT, true);
    released_ = true;
  }

 private:
  TestFrontend& f_;
  int stop_at_;
  bool stopped_ = false;
  bool released_ = false;
};

// Runs a game A with the bot until the third miss has ended it; the score it ended with.
std::optional<int> PlayGameA(TestFrontend& f, int stop_at) {
  f.Run(5);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_START);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_RIGHT);
  Bot bot(f, stop_at);
  for (int frame = 0; frame < 5 * 60 * kFps; ++frame) {
    bot.Frame();
    f.Run(1);
    FaceReader face(f);
    if (face.Shows(El::Im_Miss3)) {
      f.Run(2 * kFps);  // the game-over jingle's pause and the end of the game
      return FaceReader(f).Number();
    }
  }
  return std::nullopt;
}

TEST(LibretroGame, ABotPlaysToGameOverAndTheHighScoreIsWritten) {
  TempFolder saves{"mf_libretro_saves"};
  TestFrontend f({saves.Path()});
  const auto score = PlayGameA(f, 60);
  ASSERT_TRUE(score.has_value()) << "no game over in five minutes";
  EXPECT_GE(*score, 60);
  EXPECT_EQ(ReadFile(saves.Path() / "Moneyfall" / "HiScore1"), std::to_string(*score));
  EXPECT_FALSE(fs::exists(saves.Path() / "Moneyfall" / "HiScore2"));
  EXPECT_TRUE(f.Messages().empty());
  // Over: the keys start nothing until the mode button is pressed; it leads to game B.
  f.Tap(RETRO_DEVICE_ID_JOYPAD_START);
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Game2));
  EXPECT_EQ(FaceReader(f).Number(), 0);
}

TEST(LibretroGame, StoredHighScoresAreReadWithTheDesktopRules) {
  struct Case {
    const char* file;
    std::string text;
    int shown;
  };
  const Case cases[] = {
      {"HiScore1", "250", 250},       {"HiScore1", " 250", 250},
      {"HiScore1", "250 ", 250},      {"HiScore1", kByteOrderMark + "250", 250},
      {"HiScore1", "250\r\r\n", 250}, {"HiScore1", "2.5e2", 0},
      {"HiScore1", "abc", 0},         {"HiScore1", std::string("70\0xyz", 6), 70},
      {"hiscore1", "70", 70},         {"HiScore1", "99999999999", 0},
      {"HiScore2", "250", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (": '" + c.text + "'"));
    TempFolder saves{"mf_libretro_saves"};
    fs::create_directories(saves.Path() / "Moneyfall");
    WriteFile(saves.Path() / "Moneyfall" / c.file, c.text);
    TestFrontend f({saves.Path()});
    f.Run(2);
    f.Tap(RETRO_DEVICE_ID_JOYPAD_START);  // game A shows its high score
    EXPECT_EQ(FaceReader(f).Number(), c.shown);
    EXPECT_TRUE(f.Messages().empty());
  }
}

// A score file written by an editor or by `echo` keeps its 500 through a game that ends lower,
// as the desktop's settings file does.
TEST(LibretroGame, AScoreFileAnEditorWroteKeepsItsHigherScoreThroughAGameOver) {
  for (const std::string& text : {kByteOrderMark + "500", "500 \n"s, "500\n\n"s, "500\r\r\n"s}) {
    SCOPED_TRACE(::testing::PrintToString(text));
    TempFolder saves{"mf_libretro_saves"};
    const fs::path file = saves.Path() / "Moneyfall" / "HiScore1";
    fs::create_directories(file.parent_path());
    WriteFile(file, text);
    {
      TestFrontend f({saves.Path()});
      const auto score = PlayGameA(f, 30);
      ASSERT_TRUE(score.has_value()) << "no game over in five minutes";
      ASSERT_LT(*score, 500);
      EXPECT_EQ(ReadFile(file), text);
      EXPECT_TRUE(f.Messages().empty());
    }
    TestFrontend again({saves.Path()});
    again.Run(2);
    again.Tap(RETRO_DEVICE_ID_JOYPAD_START);
    EXPECT_EQ(FaceReader(again).Number(), 500);
  }
}

// Frontends give the save folder as UTF-8 text, whatever the system's own code page (a user
// folder such as C:\Users\José on Windows).
TEST(LibretroGame, ASaveFolderNamedBeyondAsciiIsFound) {
  TempFolder saves{"mf_libretro_saves"};
  const fs::path folder = saves.Path() / fs::path(u8"Sch\u00e4tze \u20ac");
  fs::create_directories(folder / "Moneyfall");
  WriteFile(folder / "Moneyfall" / "HiScore1", "250");
  TestFrontend f({folder});
  f.Run(2);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_START);
  EXPECT_EQ(FaceReader(f).Number(), 250);
  EXPECT_TRUE(f.Messages().empty());
}

TEST(LibretroGame, DamagedStoresGiveDefaultsAndTellTheFrontendAndTheGameGoesOn) {
  {
    SCOPED_TRACE("a folder where a value should be");
    TempFolder saves{"mf_libretro_saves"};
    fs::create_directories(saves.Path() / "Moneyfall" / "HiScore1");
    TestFrontend f({saves.Path()});
    f.Run(2);
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_EQ(f.Messages()[0], "Invalid data type for 'Hiscore1'");
    f.Tap(RETRO_DEVICE_ID_JOYPAD_START);
    EXPECT_EQ(FaceReader(f).Number(), 0);
  }
  {
    SCOPED_TRACE("a file where the folder should be: the write fails");
    TempFolder saves{"mf_libretro_saves"};
    WriteFile(saves.Path() / "Moneyfall", "not a folder");
    TestFrontend f({saves.Path()});
    const auto score = PlayGameA(f, 30);
    ASSERT_TRUE(score.has_value());
    EXPECT_GT(*score, 0);
    EXPECT_EQ(f.Messages(), (std::vector<std::string>{"Failed to set data for 'HiScore1'"}));
    // The game goes on: the mode button leads to game B.
    f.Tap(RETRO_DEVICE_ID_JOYPAD_START);
    EXPECT_TRUE(FaceReader(f).Shows(El::Im_Game2));
  }
}

// RetroArch's "Sort saves by core name" hands the core saves/Moneyfall instead of saves; an
// earlier core then kept its scores in saves/Moneyfall/Moneyfall.
TEST(LibretroGame, TheHighScoresStayFoundWhicheverWaySavesAreSorted) {
  struct Case {
    const char* label;
    std::optional<std::string> here;     // saves/Moneyfall/HiScore1
    std::optional<std::string> earlier;  // saves/Moneyfall/Moneyfall/HiScore1
    int shown;
  };
  const Case cases[] = {
      {"kept where both settings look", "250", std::nullopt, 250},
      {"kept by an earlier core under sorting", std::nullopt, "300", 300},
      {"the earlier one higher", "200", "300", 300},
      {"the earlier one lower", "500", "300", 500},
  };
  for (const bool sorted : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (sorted ? ", sorted by core name" : ""));
      TempFolder saves{"mf_libretro_saves"};
      const fs::path folder = saves.Path() / "Moneyfall";
      fs::create_directories(folder / "Moneyfall");
      if (c.here) WriteFile(folder / "HiScore1", *c.here);
      if (c.earlier) WriteFile(folder / "Moneyfall" / "HiScore1", *c.earlier);
      TestFrontend f({sorted ? folder : saves.Path()});
      f.Run(2);
      f.Tap(RETRO_DEVICE_ID_JOYPAD_START);  // game A shows its high score
      EXPECT_EQ(FaceReader(f).Number(), c.shown);
      EXPECT_EQ(ReadFile(folder / "HiScore1"), std::to_string(c.shown));
      // The earlier file stays as it was.
      if (c.earlier) {
        EXPECT_EQ(ReadFile(folder / "Moneyfall" / "HiScore1"), *c.earlier);
      }
      EXPECT_TRUE(f.Messages().empty());
    }
  }
}

// RetroArch hands the core its environment again after loading, without a log interface.
TEST(LibretroFrontend, FailuresAfterLoadingReachTheFrontendsLog) {
  TempFolder saves{"mf_libretro_saves"};
  WriteFile(saves.Path() / "Moneyfall", "not a folder");
  TestFrontend f({saves.Path()});
  f.SetEnvironmentAgain(false);
  const auto score = PlayGameA(f, 30);
  ASSERT_TRUE(score.has_value());
  EXPECT_EQ(f.Messages(), (std::vector<std::string>{"Failed to set data for 'HiScore1'"}));
  EXPECT_EQ(f.Log(),
            (std::vector<std::string>{"ERROR: Moneyfall: Failed to set data for 'HiScore1'\n"}));
}

TEST(LibretroFrontend, TheCoreDeclaresOnePadPortAndDescribesItsOptions) {
  TestFrontend f({});
  ASSERT_EQ(f.Ports().size(), 1u);
  ASSERT_EQ(f.Ports()[0].size(), 1u);
  EXPECT_EQ(f.Ports()[0][0].id, static_cast<unsigned>(RETRO_DEVICE_JOYPAD));
  const auto& options = f.DeclaredOptions();
  ASSERT_EQ(options.size(), 3u);
  EXPECT_EQ(options[0].key, "moneyfall_picture_size");
  EXPECT_EQ(options[0].label, "Picture size");
  EXPECT_EQ(options[0].values, (std::vector<std::string>{"662x375", "1324x750"}));
  EXPECT_EQ(options[0].default_value, "662x375");
  EXPECT_EQ(options[1].key, "moneyfall_clock");
  EXPECT_EQ(options[1].values, (std::vector<std::string>{"local", "emulated"}));
  EXPECT_EQ(options[1].default_value, "local");
  EXPECT_EQ(options[2].key, "moneyfall_movie_replay");
  EXPECT_EQ(options[2].values, (std::vector<std::string>{"off", "on"}));
  EXPECT_EQ(options[2].default_value, "off");
  for (const auto& option : options) EXPECT_FALSE(option.info.empty()) << option.key;
}

TEST(LibretroInput, ThePointerWorksTheFacesButtonsAsTheLeftMouseButtonDoes) {
  TestFrontend f({});
  f.Run(2);
  const auto centre = [](El e) {
    const auto& i = Info(e);
    return std::pair{i.left + i.width / 2, i.top + i.height / 2};
  };
  // The mode button: hidden while pressed (the photo's pressed key shows), game A at the press.
  auto [mx, my] = centre(El::Puls_Modo);
  f.Point(mx, my, true);
  f.Run(1);
  EXPECT_FALSE(FaceReader(f).Shows(El::Puls_Modo));
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Game1));
  f.Point(mx + 200, my, false);  // released elsewhere: the button still gets it
  f.Run(1);
  EXPECT_TRUE(FaceReader(f).Shows(El::Puls_Modo));

  // The sound switch, as a finger works it: held from the press, switched at the release,
  // wherever the release comes.
  auto [sx, sy] = centre(El::Puls_SoundOn);
  f.Point(sx, sy, true);
  f.Run(3);
  EXPECT_TRUE(FaceReader(f).Shows(El::Puls_SoundOn));
  f.Point(sx + 100, sy, false);
  f.Run(1);
  EXPECT_TRUE(FaceReader(f).Shows(El::Puls_SoundOff));
  // With sound off a game starts in silence.
  const std::size_t before = f.Audio().size();
  f.Tap(RETRO_DEVICE_ID_JOYPAD_RIGHT);
  f.Run(60);
  for (std::size_t i = before; i < f.Audio().size(); ++i) ASSERT_EQ(f.Audio()[i], 0);

  // The reset button: the LCD is dark while it is held, the clock is back at the release.
  auto [rx, ry] = centre(El::Puls_ACL);
  f.Point(rx, ry, true);
  f.Run(2);
  EXPECT_EQ(FaceReader(f).Digits(), "     ");
  EXPECT_FALSE(FaceReader(f).Shows(El::Im_Gioc1));
  EXPECT_FALSE(FaceReader(f).Shows(El::Im_Man1));
  f.Point(rx, ry, false);
  f.Run(2);
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Time));
  EXPECT_EQ(FaceReader(f).Digits(), ClockDigits(LocalNow()));

  // A press on the LCD or the photo does nothing.
  const auto frame = f.FrameHash();
  f.Point(300, 200, true);
  f.Run(1);
  f.Point(300, 200, false);
  f.Run(1);
  EXPECT_EQ(f.FrameHash(), frame);
}

// A touch screen has no arrow keys: a press on the pictured LEFT or RIGHT key is that arrow,
// held until the release (one move per press, as a held key moves the man once).
TEST(LibretroInput, APressOnAPicturedArrowKeyIsThatArrowHeldUntilTheRelease) {
  TestFrontend f({});
  f.Run(2);
  const auto touch = [&](El e, int frames) {
    const auto& i = Info(e);
    f.Point(i.left + i.width / 2, i.top + i.height / 2, true);
    f.Run(frames);
    f.Point(i.left + i.width / 2, i.top + i.height / 2, false);
    f.Run(2);
  };
  f.Tap(RETRO_DEVICE_ID_JOYPAD_START);  // game A
  // All within the first two seconds of the game, before any coin can reach the floor.
  touch(El::Im_Puls_Dx, 2);  // starts the game
  f.Run(45);                 // the start jingle
  ASSERT_TRUE(FaceReader(f).Shows(El::Im_Man1));
  touch(El::Im_Puls_Dx, 45);  // held past a held key's first repeat: one step
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Man2));
  EXPECT_FALSE(FaceReader(f).Shows(El::Im_Man3));
  touch(El::Im_Puls_Dx, 2);
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Man3));
  touch(El::Im_Puls_Sx, 2);
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Man2));
  // A state saved while a press holds an arrow comes back holding it.
  const auto& right = Info(El::Im_Puls_Dx);
  f.Point(right.left + 5, right.top + 5, true);
  f.Run(2);
  const auto state = f.Save();
  ASSERT_TRUE(f.Load(state));
  f.Point(right.left + 5, right.top + 5, false);
  f.Run(2);
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Man3));
}

// The RetroPad by the default pad layout: Start or B (the bottom face button) the mode button,
// Select the sound switch, L the reset button, X (the top face button) pause.
TEST(LibretroInput, PadButtonsWorkTheModeResetAndSoundButtons) {
  TestFrontend f({});
  f.Run(2);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_START);
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Game1));
  f.Tap(RETRO_DEVICE_ID_JOYPAD_B);
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Game2));
  f.Tap(RETRO_DEVICE_ID_JOYPAD_A);  // the right face button works nothing
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Game2));
  // The sound switch acts at the release, as under the mouse, however long it is held.
  f.Hold(RETRO_DEVICE_ID_JOYPAD_SELECT, true);
  f.Run(30);
  EXPECT_TRUE(FaceReader(f).Shows(El::Puls_SoundOn));
  EXPECT_FALSE(FaceReader(f).Shows(El::Puls_SoundOff));
  f.Hold(RETRO_DEVICE_ID_JOYPAD_SELECT, false);
  f.Run(1);
  EXPECT_TRUE(FaceReader(f).Shows(El::Puls_SoundOff));
  f.Hold(RETRO_DEVICE_ID_JOYPAD_L, true);
  f.Run(30);
  EXPECT_EQ(FaceReader(f).Digits(), "     ");
  EXPECT_FALSE(FaceReader(f).Shows(El::Puls_ACL));
  f.Hold(RETRO_DEVICE_ID_JOYPAD_L, false);
  f.Run(2);
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Time));
}

TEST(LibretroInput, PauseIsLeftToRetroArchWhichStopsTheFrames) {
  // The top face button pauses the desktop's and the page's handheld; in RetroArch the
  // frontend's own pause stops the core's frames, so the core's handheld never stands still
  // while its frames run on.
  TestFrontend f({});
  f.Run(2);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_START);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_RIGHT);  // game A runs
  f.Run(100);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_X);
  const auto after_tap = f.FrameHash();
  f.Run(300);
  EXPECT_NE(f.FrameHash(), after_tap) << "the game runs on";
  const auto state = f.Save();
  ASSERT_FALSE(state.empty());
  EXPECT_TRUE(f.Load(state));
}

TEST(LibretroFrontend, TheCoreDescribesThePadButtonsOfTheDefaultLayout) {
  TestFrontend f({});
  const std::map<unsigned, std::string> expected{
      {RETRO_DEVICE_ID_JOYPAD_LEFT, "Left (start, move left)"},
      {RETRO_DEVICE_ID_JOYPAD_RIGHT, "Right (start, move right, lever)"},
      {RETRO_DEVICE_ID_JOYPAD_START, "Mode button (clock, game A, game B)"},
      {RETRO_DEVICE_ID_JOYPAD_B, "Mode button (clock, game A, game B)"},
      {RETRO_DEVICE_ID_JOYPAD_SELECT, "Sound switch"},
      {RETRO_DEVICE_ID_JOYPAD_L, "Reset button (ACL)"},
  };
  EXPECT_EQ(f.Descriptors(), expected);
}

TEST(LibretroInput, AHeldDirectionRepeatsAsAHeldKeySoAnotherKeysReleaseLetsItActAgain) {
  TestFrontend f({});
  f.Run(2);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_START);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_RIGHT);
  f.Run(45);  // the start delay: the man stands in column 1
  ASSERT_TRUE(FaceReader(f).Shows(El::Im_Man1));
  f.Hold(RETRO_DEVICE_ID_JOYPAD_RIGHT, true);
  f.Run(60);  // one step, however long it is held
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Man2));
  // The left key does nothing on its press; its release clears the latch, and the held right
  // key's next repeat, at most 40 ms later, acts.
  f.Hold(RETRO_DEVICE_ID_JOYPAD_LEFT, true);
  f.Run(2);
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Man2));
  f.Hold(RETRO_DEVICE_ID_JOYPAD_LEFT, false);
  f.Run(3);
  EXPECT_TRUE(FaceReader(f).Shows(El::Im_Man3));
}

// A scripted player: the same input at the same frame, run after run.
void Script(TestFrontend& f, int frame) {
  const int phase = frame % 47;
  f.Hold(RETRO_DEVICE_ID_JOYPAD_RIGHT, phase < 3 && frame % 2 == 0);
  f.Hold(RETRO_DEVICE_ID_JOYPAD_LEFT, phase >= 20 && phase < 23);
  if (frame % 211 == 100) f.Key(RETROK_RIGHT, true);
  if (frame % 211 == 104) f.Key(RETROK_RIGHT, false);
  if (frame == 300) f.Tap(RETRO_DEVICE_ID_JOYPAD_SELECT);
  if (frame == 330) f.Tap(RETRO_DEVICE_ID_JOYPAD_SELECT);
}

struct Recording {
  std::vector<std::uint64_t> frames, sounds;
  bool operator==(const Recording&) const = default;
};

Recording Record(TestFrontend& f, int frames) {
  Recording r;
  f.Run(frames, [&](int i) {
    Script(f, i);
    if (i > 0) {
      r.frames.push_back(f.FrameHash());
      r.sounds.push_back(f.LastAudioHash());
    }
  });
  r.frames.push_back(f.FrameHash());
  r.sounds.push_back(f.LastAudioHash());
  return r;
}

TEST(LibretroSaveStates, AStateRunAgainWithTheSameInputGivesTheSameFramesAndSamples) {
  TempFolder saves{"mf_libretro_saves"};
  std::vector<std::uint8_t> state;
  Recording first;
  {
    TestFrontend f({saves.Path()});
    f.Run(5);
    f.Tap(RETRO_DEVICE_ID_JOYPAD_START);
    f.Tap(RETRO_DEVICE_ID_JOYPAD_RIGHT);
    f.Run(20);  // mid-jingle, the start delay running
    state = f.Save();
    first = Record(f, 600);
    // The run went through coins, catches or misses, and sound.
    std::set<std::uint64_t> distinct(first.frames.begin(), first.frames.end());
    EXPECT_GT(distinct.size(), 50u);

    ASSERT_TRUE(f.Load(state));
    EXPECT_EQ(Record(f, 600), first) << "loaded into the same run";
  }
  // And into a fresh start of the core, with another time of day and nothing run yet.
  TestFrontend fresh({saves.Path()});
  fresh.Run(77);
  ASSERT_TRUE(fresh.Load(state));
  EXPECT_EQ(Record(fresh, 600), first) << "loaded into a fresh core";
}

// A player using every way in: the pointer on the mode button and the sound switch, the
// keyboard's arrows to start and move, the pad's arrows and reset button.
void MoviePlayer(TestFrontend& f, int frame) {
  const auto at = [](El e) {
    const auto& i = Info(e);
    return std::pair{i.left + i.width / 2, i.top + i.height / 2};
  };
  const auto [mx, my] = at(El::Puls_Modo);
  const auto [sx, sy] = at(El::Puls_SoundOn);
  if (frame == 10) f.Point(mx, my, true);  // game A
  if (frame == 13) f.Point(mx, my, false);
  if (frame == 20) f.Key(RETROK_RIGHT, true);  // starts it
  if (frame == 24) f.Key(RETROK_RIGHT, false);
  if (frame > 80) {
    const int phase = frame % 37;
    f.Key(RETROK_LEFT, phase >= 5 && phase < 8);
    f.Key(RETROK_RIGHT, phase >= 25 && phase < 28 && frame % 3 != 0);
    f.Hold(RETRO_DEVICE_ID_JOYPAD_RIGHT, phase >= 15 && phase < 17);
    f.Hold(RETRO_DEVICE_ID_JOYPAD_LEFT, phase >= 31 && phase < 34);
  }
  if (frame == 200) f.Point(sx, sy, true);  // sound off
  if (frame == 203) f.Point(sx, sy, false);
  f.Hold(RETRO_DEVICE_ID_JOYPAD_L, frame >= 500 && frame < 505);  // reset
  if (frame == 520) f.Point(mx, my, true);
  if (frame == 523) f.Point(mx, my, false);
}

TEST(LibretroMovies, AMovieOfTheInputAnswersReplaysToTheSameFramesAndSound) {
  struct Case {
    const char* what;
    bool each_answer_twice;  // as RetroArch 1.14 records
    const char* movie_option;
  };
  const Case cases[] = {
      {"a frontend that keeps each answer once", false, "off"},
      {"RetroArch 1.14, replayed with the core option on", true, "on"},
  };
  constexpr int kFrames = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> start;
    std::vector<TestFrontend::MovieFrame> movie;
    std::vector<std::uint64_t> recorded;
    {
      TestFrontend f({});
      f.Run(7);
      start = f.Save();
      f.StartRecording(c.each_answer_twice);
      f.Run(kFrames, [&](int i) {
        MoviePlayer(f, i);
        if (i > 0) recorded.push_back(f.FrameHash() ^ f.LastAudioHash());
      });
      recorded.push_back(f.FrameHash() ^ f.LastAudioHash());
      movie = f.StopRecording();
      EXPECT_GT(std::set(recorded.begin(), recorded.end()).size(), 50u) << "the run went places";
    }
    // A movie holds only the answers: the same questions every frame, all after the poll, or
    // a replay reads them out of step.
    ASSERT_EQ(movie.size(), static_cast<std::size_t>(kFrames));
    for (std::size_t i = 0; i < movie.size(); ++i) {
      ASSERT_EQ(movie[i].polls, 1) << "frame " << i;
      ASSERT_EQ(movie[i].asked_before_poll, 0) << "frame " << i;
      ASSERT_EQ(movie[i].answers.size(), movie[0].answers.size()) << "frame " << i;
    }

    // Replayed into a fresh core from the recording's start, with no live input at all.
    TestFrontend::Options options;
    options.movie_replay = c.movie_option;
    TestFrontend replay(options);
    replay.Run(3);
    ASSERT_TRUE(replay.Load(start));
    replay.PlayMovie(movie);
    std::vector<std::uint64_t> replayed;
    replay.Run(kFrames, [&](int i) {
      if (i > 0) replayed.push_back(replay.FrameHash() ^ replay.LastAudioHash());
    });
    replayed.push_back(replay.FrameHash() ^ replay.LastAudioHash());
    EXPECT_EQ(replay.MovieAnswersLeft(), 0u);
    for (std::size_t i = 0; i < recorded.size(); ++i)
      ASSERT_EQ(replayed[i], recorded[i]) << "frame " << i << " differs";
  }
}

// Where an element's picture is in a state: the face (two bytes an element) comes before the
// mouse's capture (10 bytes), the seven cues (five bytes each) and the input (22 bytes) at
// the end.
std::size_t PictureByte(const std::vector<std::uint8_t>& state, El e) {
  return state.size() - 22 - 7 * 5 - 10 - 2 * kElementCount + 2 * static_cast<std::size_t>(e) + 1;
}

TEST(LibretroSaveStates, StatesOfAnotherSizeOrVersionOrWithImpossibleValuesAreRefused) {
  TestFrontend f({});
  f.Run(5);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_START);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_RIGHT);
  f.Run(100);
  const std::vector<std::uint8_t> good = f.Save();
  // Byte offsets: magic 0, version 4, frame 8, time of day 16, then the handheld's part.
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  const Case cases[] = {
      {"truncated by one byte", [](auto& s) { s.pop_back(); }},
      {"cut in half", [](auto& s) { s.resize(s.size() / 2); }},
      {"empty", [](auto& s) { s.clear(); }},
      {"one byte longer", [](auto& s) { s.push_back(0); }},
      {"another version", [](auto& s) { s[4] ^= 1; }},
      {"not a state", [](auto& s) { s[0] ^= 0xFF; }},
      {"a mode the device has not", [](auto& s) { s[ByteAfterName(s, "Mode")] = 7; }},
      {"a flag neither true nor false", [](auto& s) { s[ByteAfterName(s, "Game_On")] = 2; }},
      {"a frame that is not the clock's", [](auto& s) { s[8] ^= 1; }},
      {"a picture that is no element's", [](auto& s) { s[PictureByte(s, El::Im_NumPos2)] = 200; }},
      {"an empty element's picture",
       [](auto& s) {
         s[PictureByte(s, El::Im_NumPos2)] = static_cast<std::uint8_t>(El::Im_NumBlank);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bad = good;
    c.damage(bad);
    EXPECT_FALSE(f.Load(bad));
    EXPECT_EQ(f.Save(), good) << "a refused state changes nothing";
  }
  f.Run(60);
  EXPECT_TRUE(f.Load(good));
}

}  // namespace
}  // namespace mf::testing

namespace mf::testing {
namespace {

// The conformance script through the RetroPad: each control's first button of the default pad
// layout, at its place on the RetroPad.
TEST(LibretroConformance, TheScriptOnTheRetroPadLeavesTheHandheldsFace) {
  const auto retro_id = [](Control control) {
    for (const DefaultPadButton& row : kDefaultPad)
      if (row.control == control)
        for (const auto& pad : libretro::kRetroPadButtons)
          if (pad.button == row.button) return pad.id;
    throw std::logic_error("no pad button");
  };
  TestFrontend f({});
  std::vector<std::string> got;
  for (const ScriptStep& step : ReadConformanceScript()) {
    if (step.control) f.Hold(retro_id(*step.control), step.press);
    f.Run(step.wait_ms * 60 / 1000);
    got.push_back(ConformanceLine(step, [&](El e) { return FaceReader(f).Shows(e); }));
  }
  EXPECT_EQ(got, ExpectedConformance());
}

}  // namespace
}  // namespace mf::testing
