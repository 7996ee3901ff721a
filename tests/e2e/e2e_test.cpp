// The real program on a private X server, played with the mouse and the keyboard, and the
// face read off screenshots at the elements' places.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>

#include "x_session.h"

namespace mf::e2e {
namespace {

const QString kFaceTitle = "Moneyfall Simulator";
const QString kSplashTitle = "About Moneyfall...";

// The program on a bare X server; the cases of `Desktop` also run under a window manager.
class EndToEnd : public ::testing::Test {
 protected:
  virtual WindowManager Manager() const { return WindowManager::None; }

  void SetUp() override {
    if (const auto missing = XSession::Missing(Manager()))
      GTEST_SKIP() << "end-to-end tests skipped: " << missing->toStdString();
    session = std::make_unique<XSession>(Manager());
    ASSERT_TRUE(session->Started()) << "Xvfb or the window manager did not start";
    // High scores from an earlier run, for the mode button to show.
    ASSERT_TRUE(session->StoreSettings("[General]\nHiScore1=250\nHiScore2=1290\n"));
    ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, MONEYFALL_BUILD_DIR));
  }

  // Presses PLAY and returns where the face stands.
  QPoint Play() {
    const auto face = session->PressPlay();
    EXPECT_TRUE(face.has_value()) << "PLAY did not bring the face";
    return face.value_or(QPoint());
  }

  std::optional<QPoint> WaitForFaceAt(const std::function<bool(QPoint)>& where, int ms = 10000) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
      const auto rect = session->WindowRect(kFaceTitle, 1000, QSize(662, 375));
      if (rect && where(rect->topLeft())) return rect->topLeft();
      QThread::msleep(50);
    }
    return std::nullopt;
  }

  // Takes screenshots until the face shows what `check` wants (or the time is up).
  bool SeeWithin(int ms, const std::function<bool(const FaceReader&)>& check) {
    QElapsedTimer waited;
    waited.start();
    do {
      const auto rect = session->WindowRect(kFaceTitle, 1000, QSize(662, 375));
      if (rect && check(FaceReader(session->Screenshot(), rect->topLeft()))) return true;
      QThread::msleep(40);
    } while (waited.elapsed() < ms);
    return false;
  }

  FaceReader Now() {
    const auto rect = session->WindowRect(kFaceTitle, 1000, QSize(662, 375));
    return FaceReader(session->Screenshot(), rect ? rect->topLeft() : QPoint());
  }

  std::unique_ptr<XSession> session;
};

class Desktop : public EndToEnd, public ::testing::WithParamInterface<WindowManager> {
 protected:
  WindowManager Manager() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(, Desktop, ::testing::Values(WindowManager::None, WindowManager::Openbox),
                         [](const auto& info) {
                           return info.param == WindowManager::None ? "BareX" : "Openbox";
                         });

TEST_P(Desktop, SplashIsCentredByItsFrameAndNothingOfTheFaceShowsBeforePlay) {
  ASSERT_TRUE(session->WindowRect(kSplashTitle).has_value());
  // Under a window manager the frame comes a moment after the window.
  QThread::msleep(1500);
  const auto splash = session->FrameRect(kSplashTitle);
  ASSERT_TRUE(splash.has_value());
  EXPECT_EQ(session->WindowRect(kSplashTitle)->size(), QSize(285, 300));
  EXPECT_EQ(splash->topLeft(), QPoint((XSession::kScreenWidth - splash->width()) / 2,
                                      (XSession::kScreenHeight - splash->height()) / 2));
  // The device runs behind the splash, but no pixel of the face is on the screen: outside
  // the splash the screen is the black of the empty desktop.
  EXPECT_TRUE(session->WindowRects(kFaceTitle).empty()) << "the face is mapped before PLAY";
  const QImage screen = session->Screenshot();
  ASSERT_FALSE(screen.isNull());
  int lit = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      if (!splash->contains(x, y) && (screen.pixel(x, y) & 0xFFFFFF) != 0) ++lit;
  EXPECT_EQ(lit, 0) << "pixels outside the splash window";
}

TEST_P(Desktop, PlayCentresTheFaceInItsClockState) {
  const QPoint face = Play();
  EXPECT_EQ(face, QPoint((XSession::kScreenWidth - 662) / 2, (XSession::kScreenHeight - 375) / 2));
  EXPECT_FALSE(session->WindowRect(kSplashTitle, 300).has_value()) << "splash still shown";
  // The face in the layout's clock state: TIME, the colon, gamblers, arms, symbols.
  const FaceReader face_now = Now();
  for (El e : {El::Im_Time, El::Im_NumPosPP, El::Im_Gioc1, El::Im_Gioc2B, El::Im_Slot3})
    EXPECT_TRUE(face_now.Shown(e)) << Info(e).name;
  for (El e : {El::Im_Game1, El::Im_Game2, El::Im_Man1, El::Im_Moneta14, El::Im_Man4})
    EXPECT_TRUE(face_now.Hidden(e)) << Info(e).name;
}

// The window manager's ways of closing the splash; each leads on as PLAY does.
class ClosingTheSplash : public EndToEnd, public ::testing::WithParamInterface<const char*> {
 protected:
  WindowManager Manager() const override { return WindowManager::Openbox; }
};

INSTANTIATE_TEST_SUITE_P(, ClosingTheSplash, ::testing::Values("wmctrl", "AltF4", "CloseBox"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(ClosingTheSplash, LeadsOnAsPlayDoes) {
  const auto frame = session->FrameRect(kSplashTitle);
  ASSERT_TRUE(frame.has_value());
  QThread::msleep(1500);  // the frame and the focus settle
  const QString way = GetParam();
  if (way == "wmctrl") {
    session->CloseWithWindowManager(kSplashTitle);
  } else if (way == "AltF4") {
    session->Key("alt+F4");
  } else {
    // openbox's close box: the rightmost button of the title bar.
    const auto now = session->FrameRect(kSplashTitle);
    ASSERT_TRUE(now.has_value());
    const int title_bar = session->WindowRect(kSplashTitle)->top() - now->top();
    session->Click(QPoint(now->right() - title_bar / 2, now->top() + title_bar / 2));
  }
  const auto face = WaitForFaceAt([](QPoint) { return true; });
  ASSERT_TRUE(face.has_value()) << "no face after closing the splash";
  EXPECT_EQ(*face, QPoint((XSession::kScreenWidth - 662) / 2, (XSession::kScreenHeight - 375) / 2));
  EXPECT_FALSE(session->WindowRect(kSplashTitle, 300).has_value()) << "splash still shown";
  EXPECT_TRUE(session->ProgramRunning());
  // The face is active: an arrow key in game A starts a game.
  session->Click(*face + ElementCentre(El::Puls_Modo));
  session->Key("Right");
  EXPECT_TRUE(SeeWithin(8000, [](const FaceReader& f) { return f.Shown(El::Im_Man1); }))
      << "no game on the face";
}

TEST_P(Desktop, ALeftDragMovesTheFaceAndAMiddleDragDoesNot) {
  const QPoint face = Play();
  const QPoint grab = face + QPoint(560, 40);  // on the photo, right panel
  session->MoveMouse(grab);
  session->Xdotool({"mousedown", "2"});
  session->MoveMouse(grab + QPoint(60, 40));
  session->Xdotool({"mouseup", "2"});
  EXPECT_FALSE(WaitForFaceAt([&](QPoint p) { return p != face; }, 1500).has_value());

  session->MoveMouse(grab);
  session->Xdotool({"mousedown", "1"});
  session->MoveMouse(grab + QPoint(30, 10));
  session->MoveMouse(grab + QPoint(-40, 25));
  session->Xdotool({"mouseup", "1"});
  EXPECT_TRUE(WaitForFaceAt([&](QPoint p) { return p == face + QPoint(-40, 25); }).has_value());
}

// The first start keeps the splash window's frame; later starts draw their first frame from
// it and make the controls right after: the window looks the same, and PLAY pressed as soon
// as the window is there still leads on.
TEST_F(EndToEnd, ALaterStartShowsTheSplashAsTheFirstAndTakesPlayAtOnce) {
  const auto first = session->WindowRect(kSplashTitle);
  ASSERT_TRUE(first.has_value());
  QThread::msleep(700);
  const QImage looked = session->Screenshot().copy(*first);
  const QString cache = session->ConfigHome() + "/cache/Quillon/Moneyfall";
  EXPECT_FALSE(QDir(cache).entryList({"SplashForm-*.pictures"}).isEmpty()) << "no frame kept";

  ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, MONEYFALL_BUILD_DIR));
  const auto second = session->WindowRect(kSplashTitle);
  ASSERT_TRUE(second.has_value());
  QThread::msleep(700);
  EXPECT_EQ(session->Screenshot().copy(*second), looked);

  ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, MONEYFALL_BUILD_DIR));
  const auto third = session->WindowRect(kSplashTitle);
  ASSERT_TRUE(third.has_value());
  session->Click(third->topLeft() + QPoint(142, 278));
  EXPECT_TRUE(WaitForFaceAt([](QPoint) { return true; }).has_value()) << "PLAY was lost";
}

TEST_F(EndToEnd, ModeButtonCyclesClockGameAGameBAndAnArrowStartsAGame) {
  const QPoint face = Play();
  const QPoint mode = face + ElementCentre(El::Puls_Modo);
  session->Click(mode);
  const auto digits = [](const FaceReader& f) {
    QString row;
    for (El p : {El::Im_NumPos2, El::Im_NumPos3, El::Im_NumPos4, El::Im_NumPos5})
      row += QString::number(f.DigitAt(p));
    return row;
  };
  EXPECT_TRUE(SeeWithin(6000, [&](const FaceReader& f) {
    return f.Shown(El::Im_Game1) && f.Hidden(El::Im_Time) && digits(f) == "0250";
  })) << "game A with its high score 0250";
  session->Click(mode);
  EXPECT_TRUE(SeeWithin(6000, [&](const FaceReader& f) {
    return f.Shown(El::Im_Game2) && f.Hidden(El::Im_Game1) && digits(f) == "1290";
  })) << "game B with its high score 1290";
  session->Click(mode);
  EXPECT_TRUE(SeeWithin(6000, [](const FaceReader& f) {
    return f.Shown(El::Im_Time) && f.Hidden(El::Im_Game2) && f.Shown(El::Im_NumPosPP);
  })) << "back to the clock";

  session->Click(mode);  // game A
  session->Key("Right");
  EXPECT_TRUE(SeeWithin(8000, [&](const FaceReader& f) {
    return f.Shown(El::Im_Man1) && digits(f) == "0000";
  })) << "score 0000 and the man in column 1 after the start delay";
  EXPECT_TRUE(SeeWithin(10000, [](const FaceReader& f) {
    for (El e : {El::Im_Moneta21, El::Im_Moneta22, El::Im_Moneta23, El::Im_Moneta31,
                 El::Im_Moneta32, El::Im_Moneta33, El::Im_Moneta11, El::Im_Moneta12})
      if (f.Shown(e)) return true;
    return false;
  })) << "a coin falling";
}

TEST_F(EndToEnd, ResetBlanksTheScreenWhileHeldAndBringsTheClockBack) {
  const QPoint face = Play();
  session->Click(face + ElementCentre(El::Puls_Modo));
  session->Key("Left");
  session->MoveMouse(face + ElementCentre(El::Puls_ACL));
  session->Xdotool({"mousedown", "1"});
  EXPECT_TRUE(SeeWithin(6000, [](const FaceReader& f) {
    return f.Hidden(El::Im_Time) && f.Hidden(El::Im_Game1) && f.Hidden(El::Im_Gioc1) &&
           f.Hidden(El::Im_NumPosPP) && f.DigitAt(El::Im_NumPos2) == -1 &&
           f.DigitAt(El::Im_NumPos4) == -1;
  })) << "a dark screen while the reset button is held";
  session->Xdotool({"mouseup", "1"});
  EXPECT_TRUE(SeeWithin(6000, [](const FaceReader& f) {
    return f.Shown(El::Im_Time) && f.Shown(El::Im_NumPosPP) && f.Shown(El::Im_Gioc1) &&
           f.DigitAt(El::Im_NumPos4) >= 0;
  })) << "the clock after the release";
}

TEST_P(Desktop, F1ShowsTheAboutWindowAtTheTopLeftCorner) {
  Play();
  session->Key("F1");
  const auto about = session->WindowRect("About the author...");
  ASSERT_TRUE(about.has_value());
  EXPECT_EQ(about->size(), QSize(275, 272));
  QThread::msleep(500);  // the frame settles
  EXPECT_EQ(session->FrameRect("About the author...")->topLeft(), QPoint(0, 0));
}

TEST_P(Desktop, RightClickOpensTheMenuAndEscEndsTheProgram) {
  const QPoint face = Play();
  const QImage before = session->Screenshot();
  const QPoint at = face + QPoint(500, 60);
  session->Click(at, 3);
  // The menu opens at the mouse: the screen changes just below and right of the pointer.
  QElapsedTimer waited;
  waited.start();
  bool menu = false;
  while (!menu && waited.elapsed() < 8000) {
    const QImage now = session->Screenshot();
    menu = now.pixel(at + QPoint(20, 8)) != before.pixel(at + QPoint(20, 8));
    QThread::msleep(50);
  }
  EXPECT_TRUE(menu) << "no menu at the mouse";
  session->Key("Escape");  // closes the menu
  QThread::msleep(300);
  EXPECT_TRUE(session->ProgramRunning());
  session->Click(face + ElementCentre(El::Puls_Modo));  // game A
  session->Key("Right");                                // a game under way
  QThread::msleep(1000);
  session->Key("Escape");  // the face's shortcut: Exit, at once, writing nothing
  EXPECT_TRUE(session->WaitForProgramEnd(10000));
  QFile conf(session->ConfigHome() + "/Quillon/Moneyfall.conf");
  ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
  EXPECT_EQ(conf.readAll(), QByteArray("[General]\nHiScore1=250\nHiScore2=1290\n"));
}

}  // namespace
}  // namespace mf::e2e
