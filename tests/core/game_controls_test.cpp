// Creation, the mode and reset buttons, the arrow keys and the start of a game.
#include "game_fixture.h"

namespace mf::testing {
namespace {

using ControlsTest = GameTest;

std::vector<std::string> AllCues(const std::string& verb) {
  std::vector<std::string> calls;
  for (const auto& info : kCueTable) calls.push_back(verb + " " + CueName(info.cue));
  return calls;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ControlsTest, CreationOpensReadsResetsAndStartsTheClock) {
  EXPECT_EQ(cues.log, Concat(AllCues("open"), AllCues("stop")));
  EXPECT_EQ(cues.files.front(), "SOUND/START.WAV");
  EXPECT_TRUE(store.opened);
  EXPECT_EQ(store.reads, (std::vector<std::string>{"Hiscore1", "Hiscore2"}));
  EXPECT_TRUE(errors.shown.empty());

  EXPECT_TRUE(D().Keys_Armed);
  EXPECT_TRUE(D().Sound_On);
  EXPECT_EQ(D().Mode, 0);
  EXPECT_FALSE(D().Game_On || D().Play_Active || D().Key_Held || D().Slot_Mode);
  EXPECT_EQ(D().Man_Pos, 0);

  for (El e :
       {El::Im_Time, El::Im_NumPosPP, El::Im_Gioc1, El::Im_Gioc2, El::Im_Gioc3, El::Im_Gioc1B,
        El::Im_Gioc2B, El::Im_Gioc3B, El::Im_Slot1, El::Im_Slot2, El::Im_Slot3, El::Puls_SoundOn})
    EXPECT_TRUE(Shown(e)) << Info(e).name;
  for (El e : {El::Im_Game1, El::Im_Game2, El::Im_Man1, El::Im_Man2, El::Im_Man3, El::Im_Man4,
               El::Im_Girl, El::Im_Miss1, El::Im_Sacco1})
    EXPECT_FALSE(Shown(e)) << Info(e).name;
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(Column(c), "0000");

  time.now = TimeOfDay{14, 2, 0, 0};
  Advance(1);
  EXPECT_EQ(Digits(), " 202 ");
}

TEST_F(ControlsTest, FailedCuesMakeOneReportThatNamesEachFileOnce) {
  struct Case {
    const char* what;
    bool same_text;  // every cue fails with the same text (no audio device)
    std::string expected;
  };
  const Case cases[] = {
      {"no audio device", true, "ALSA: Couldn't open audio device"},
      {"no SOUND folder", false,
       "Couldn't open SOUND/START.WAV\nCouldn't open SOUND/BEEP.WAV\n"
       "Couldn't open SOUND/BEEP2.WAV\nCouldn't open SOUND/REBEEP.WAV\n"
       "Couldn't open SOUND/MISS.WAV\nCouldn't open SOUND/MISSLOT.WAV\n"
       "Couldn't open SOUND/OVER.WAV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cues.failing.clear();
    for (const auto& info : kCueTable)
      cues.failing[info.cue] = c.same_text ? std::string("ALSA: Couldn't open audio device")
                                           : "Couldn't open " + std::string(info.file);
    errors.shown.clear();
    Create();
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0], c.expected);
    EXPECT_TRUE(D().Sound_On);
  }
}

TEST_F(ControlsTest, CreationCarriesOnAfterFailingSteps) {
  cues.failing[Cue::Beep] = "The specified device is not open.";
  cues.failing[Cue::Over] = "Unknown error code";
  store.values["hiscore2"] = 470;
  store.wrong_type.insert("hiscore1");
  cues.log.clear();
  errors.shown.clear();
  Create();

  // Every cue was tried; the failures of a step make one report, one line each.
  EXPECT_EQ(cues.log, Concat(AllCues("open"), AllCues("stop")));
  ASSERT_EQ(errors.shown.size(), 2u);
  EXPECT_EQ(
      errors.shown[0],
      "SOUND/BEEP.WAV: The specified device is not open.\nSOUND/OVER.WAV: Unknown error code");
  EXPECT_EQ(errors.shown[1], "Invalid data type for 'Hiscore1'");

  // The device came up all the same.
  EXPECT_TRUE(D().Sound_On);
  EXPECT_TRUE(D().Keys_Armed);
  EXPECT_EQ(D().HiScore1, 0);
  EXPECT_EQ(D().HiScore2, 470);
  time.now = TimeOfDay{7, 45, 0, 0};
  Advance(1);
  EXPECT_EQ(Digits(), " 745 ");
  SelectMode(2);
  EXPECT_EQ(Digits(), " 0470");
  cues.Take();
  Tap(Key::Left);
  EXPECT_EQ(cues.Take(), std::vector<std::string>{"play Avvio"});
  EXPECT_TRUE(D().Game_On);
}

TEST_F(ControlsTest, ModeButtonCyclesClockGameAGameB) {
  store.values["hiscore1"] = 250;
  store.values["hiscore2"] = 12340;
  Create();
  struct Step {
    int mode;
    bool time_mark, game1, game2, colon, clock_running;
    std::string digits;
    int moneta, braccio, genera;  // intervals stored for the game (checked in game modes)
  };
  time.now = TimeOfDay{9, 5, 0, 0};
  Advance(1);
  const Step steps[] = {
      {1, false, true, false, false, false, " 0250", 440, 410, 600},
      {2, false, false, true, false, false, "12340", 370, 340, 550},
      {0, true, false, false, true, true, " 905 ", 0, 0, 0},
      // Back in game A position 1 is blanked before the smaller score is shown.
      {1, false, true, false, false, false, " 0250", 440, 410, 600},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.mode);
    ModeDown();
    EXPECT_FALSE(Shown(El::Puls_Modo));
    ModeUp();
    EXPECT_TRUE(Shown(El::Puls_Modo));
    Advance(1);
    EXPECT_EQ(D().Mode, s.mode);
    EXPECT_EQ(Shown(El::Im_Time), s.time_mark);
    EXPECT_EQ(Shown(El::Im_Game1), s.game1);
    EXPECT_EQ(Shown(El::Im_Game2), s.game2);
    EXPECT_EQ(Shown(El::Im_NumPosPP), s.colon);
    EXPECT_EQ(D().TimerOrologio.Enabled(), s.clock_running);
    EXPECT_EQ(Digits(), s.digits);
    EXPECT_TRUE(D().Keys_Armed);
    if (s.mode != 0) {
      EXPECT_EQ(D().Timer_Moneta.Interval(), s.moneta);
      EXPECT_EQ(D().Timer_Braccio.Interval(), s.braccio);
      EXPECT_EQ(D().Timer_Genera.Interval(), s.genera);
      EXPECT_FALSE(D().Timer_Genera.Enabled());
    }
  }
  // Nothing sounds at a mode change.
  for (const auto& call : cues.log) EXPECT_EQ(call.rfind("play", 0), std::string::npos) << call;
}

TEST_F(ControlsTest, OnlyTheLeftButtonWorksTheModeAndResetButtons) {
  for (MouseButton b : {MouseButton::Right, MouseButton::Other}) {
    ModeDown(b);
    ModeUp(b);
    ResetDown(b);
    ResetUp(b);
  }
  EXPECT_EQ(D().Mode, 0);
  EXPECT_TRUE(Shown(El::Puls_Modo));
  EXPECT_TRUE(Shown(El::Puls_ACL));
  EXPECT_TRUE(Shown(El::Im_Time));
  EXPECT_TRUE(D().TimerOrologio.Enabled());
}

TEST_F(ControlsTest, StartDelayThenScoreManAndGenerator) {
  store.values["hiscore1"] = 730;
  Create();
  SelectMode(1);
  cues.Take();
  const int start = Now();
  Tap(Key::Right);
  EXPECT_EQ(cues.Take(), std::vector<std::string>{"play Avvio"});
  EXPECT_TRUE(D().Game_On);
  EXPECT_FALSE(D().Play_Active);
  EXPECT_EQ(D().Score, 0);
  EXPECT_EQ(D().Level, 1);
  EXPECT_EQ(D().Slot_Threshold, 999);
  EXPECT_EQ(D().Last_Pattern, 1);

  // During the delay the high score stays shown and the arrows do nothing more.
  Advance(699);
  Tap(Key::Left);
  Tap(Key::Right);
  EXPECT_EQ(Digits(), " 0730");
  EXPECT_EQ(ManShown(), 0);
  EXPECT_TRUE(cues.Take().empty());

  Advance(1);
  EXPECT_EQ(Now() - start, 700);
  EXPECT_EQ(Digits(), " 0000");
  EXPECT_EQ(ManShown(), 1);
  EXPECT_EQ(D().Man_Pos, 1);
  EXPECT_TRUE(D().Play_Active);
  EXPECT_TRUE(D().Timer_Genera.Enabled());
  EXPECT_FALSE(D().Timer_Moneta.Enabled());
  EXPECT_TRUE(Shown(El::Im_Game1));

  // The first draw comes one drop period later.
  Advance(599);
  EXPECT_EQ(random.draws, 0);
  Advance(1);
  EXPECT_GE(random.draws, 1);
}

TEST_F(ControlsTest, NoGameStartsInTheClock) {
  Tap(Key::Right);
  Tap(Key::Left);
  EXPECT_FALSE(D().Game_On);
  EXPECT_FALSE(D().Timer_MusicaAvvio.Enabled());
}

TEST_F(ControlsTest, KeyLatchOneActionPerPressClearedByAnyRelease) {
  StartGame(1);
  random.script = {0};  // keep the field quiet for the first draw
  ASSERT_EQ(D().Man_Pos, 1);

  // Held right arrow: auto-repeats only keep the picture pressed.
  Press(Key::Right);
  EXPECT_FALSE(Shown(El::Im_Puls_Dx));
  Press(Key::Right);
  Press(Key::Right);
  EXPECT_EQ(ManShown(), 2);

  // Another key's release clears the latch: the next repeat acts again.
  Release(Key::Other);
  Press(Key::Right);
  EXPECT_EQ(ManShown(), 3);
  Release(Key::Right);
  EXPECT_TRUE(Shown(El::Im_Puls_Dx));

  // The left arrow held, then the right arrow: pressed look only until the left goes up.
  Press(Key::Left);
  EXPECT_EQ(ManShown(), 2);
  Press(Key::Right);
  EXPECT_FALSE(Shown(El::Im_Puls_Dx));
  EXPECT_EQ(ManShown(), 2);
  Release(Key::Left);
  EXPECT_TRUE(Shown(El::Im_Puls_Sx));
  Press(Key::Right);
  EXPECT_EQ(ManShown(), 3);
  Release(Key::Right);

  // No step beyond the edge columns.
  Tap(Key::Right);
  EXPECT_EQ(D().Man_Pos, 3);
  Tap(Key::Left);
  Tap(Key::Left);
  Tap(Key::Left);
  EXPECT_EQ(D().Man_Pos, 1);
  EXPECT_EQ(ManShown(), 1);
}

TEST_F(ControlsTest, ModeButtonDuringAGameOnlyShowsItsPressedLook) {
  SelectMode(2);
  Tap(Key::Left);
  for (int ms : {100, 1000}) {  // in the start delay, then in play
    AdvanceTo(Now() + ms);
    const std::string digits = Digits();
    ModeDown();
    EXPECT_FALSE(Shown(El::Puls_Modo));
    ModeUp();
    EXPECT_EQ(D().Mode, 2);
    EXPECT_TRUE(D().Game_On);
    EXPECT_EQ(Digits(), digits);
  }
}

// Where the reset button is pressed, counted from the start of a game A in which the man
// stands still and every coin falls in column 2 or 3.
struct ResetMoment {
  const char* name;
  std::function<bool(TForm1&)> reached;
};

TEST_F(ControlsTest, ResetStopsEverythingAtAnyMomentAndReturnsToTheClock) {
  const ResetMoment moments[] = {
      {"start delay", [](TForm1& d) { return d.Game_On && !d.Play_Active; }},
      {"coins falling", [](TForm1& d) { return d.Timer_Moneta.Enabled(); }},
      {"miss blink", [](TForm1& d) { return d.Timer_Errore.Enabled() && d.Miss_Count == 0; }},
      {"pause after the third miss", [](TForm1& d) { return d.Blink_Count == 6; }},
      {"game-over jingle", [](TForm1& d) { return d.Timer_MusicaOver.Enabled(); }},
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.name);
    Create();
    store.writes.clear();
    random.script = {2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3};
    SelectMode(1);
    Tap(Key::Right);
    D().Score = 50;  // would beat the high score at game over
    AdvanceUntil([&] { return m.reached(D()); });
    cues.Take();

    ResetDown();
    EXPECT_FALSE(Shown(El::Puls_ACL));
    EXPECT_EQ(cues.Take(), AllCues("stop"));
    for (const auto& t : D().Timers().Timers()) EXPECT_FALSE(t.Enabled()) << t.Name();
    EXPECT_FALSE(D().Game_On || D().Play_Active);
    EXPECT_EQ(D().Mode, 0);
    // The LCD is dark while the button is held.
    EXPECT_EQ(Digits(), "     ");
    for (El e : {El::Im_Time, El::Im_NumPosPP, El::Im_Game1, El::Im_Gioc1, El::Im_Gioc2B,
                 El::Im_Slot3, El::Im_Miss1, El::Im_Man1})
      EXPECT_FALSE(Shown(e)) << Info(e).name;
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(Column(c), "0000");
    Advance(3000);
    EXPECT_EQ(Digits(), "     ");

    time.now = TimeOfDay{11, 11, 0, 0};
    ResetUp();
    Advance(1);
    EXPECT_TRUE(Shown(El::Puls_ACL));
    EXPECT_EQ(Digits(), "1111 ");
    for (El e : {El::Im_Time, El::Im_NumPosPP, El::Im_Gioc1, El::Im_Gioc2B, El::Im_Slot3})
      EXPECT_TRUE(Shown(e)) << Info(e).name;
    EXPECT_TRUE(store.writes.empty());

    // The next game starts from nothing.
    StartGame(1);
    EXPECT_EQ(D().Score, 0);
    EXPECT_EQ(D().Miss_Count, 0);
    EXPECT_FALSE(Shown(El::Im_Miss1));
  }
}

}  // namespace
}  // namespace mf::testing
