// The real program's save states and screenshots: F5 keeps the handheld's moment, F7 brings
// it back, a damaged state is refused in a box and changes nothing, and F12 writes the face
// as it is shown.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>

#include "x_session.h"

namespace mf::e2e {
namespace {

const QString kTitle = "Moneyfall Simulator";
// As xdotool matches titles: a regular expression.
const QString kPausedTitle = "Moneyfall Simulator \\(paused\\)";
const QSize kFace(662, 375);

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > ms) return false;
    QThread::msleep(40);
  }
  return true;
}

// What the face shows, element by element, the digits read as digits.
std::vector<int> Elements(const FaceReader& face) {
  std::vector<int> shown;
  for (const auto& info : kElementTable) {
    const bool digit = info.id == El::Im_NumPos1 || info.id == El::Im_NumPos2 ||
                       info.id == El::Im_NumPos3 || info.id == El::Im_NumPos4 ||
                       info.id == El::Im_NumPos5;
    shown.push_back(digit ? face.DigitAt(info.id) : face.Shown(info.id) ? 1 : 0);
  }
  return shown;
}

class StatesAndScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto missing = XSession::Missing(WindowManager::Openbox))
      GTEST_SKIP() << "end-to-end tests skipped: " << missing->toStdString();
    session = std::make_unique<XSession>(WindowManager::Openbox);
    ASSERT_TRUE(session->Started()) << "Xvfb or the window manager did not start";
  }
  // The program started and PLAY pressed; the face comes at `face` size.
  void Start(const QStringList& args = {}, QSize face = kFace) {
    ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, MONEYFALL_BUILD_DIR, {}, args));
    ASSERT_TRUE(session->ClickPlay()) << "no splash window";
    ASSERT_TRUE(session->WindowRect(kTitle, 10000, face).has_value()) << "PLAY brought no face";
    // The mouse off the face, where no hint opens over it.
    session->MoveMouse({2, 2});
    QThread::msleep(500);  // the window manager gives the face the focus
  }
  QString StateFile() const {
    return session->ConfigHome() + "/data/Quillon/Moneyfall/states/slot1.state";
  }
  QString PicturesFolder() const { return session->ConfigHome() + "/pictures/Moneyfall Simulator"; }
  // The face read off the screen while the handheld stands paused.
  std::optional<FaceReader> PausedFace() {
    const auto rect = session->WindowRect(kPausedTitle, 5000, kFace);
    if (!rect) return std::nullopt;
    return FaceReader(session->Screenshot(), rect->topLeft());
  }
  void Pause(bool paused) {
    session->Key("p");
    EXPECT_TRUE(session->WindowRect(paused ? kPausedTitle : kTitle, 5000, kFace).has_value())
        << (paused ? "not paused" : "not resumed");
  }
  // Game A, started with the mode button and the right arrow.
  void StartGameA() {
    session->Key("m");
    QThread::msleep(200);
    session->Key("Right");
  }
  // The error boxes on screen: windows with the program's title that are not the face.
  int Boxes() const {
    int boxes = 0;
    for (const QString& title : {kTitle, kPausedTitle})
      for (const QRect& r : session->WindowRects(title))
        if (r.size() != kFace) ++boxes;
    return boxes;
  }

  std::unique_ptr<XSession> session;
};

TEST_F(StatesAndScreenshots, F5KeepsTheMomentOfAGameAndF7ThreeSecondsLaterBringsItBack) {
  Start();
  StartGameA();
  QThread::msleep(2500);
  // Paused around the save, so that the screen shows the moment the state keeps.
  Pause(true);
  const auto saved_face = PausedFace();
  ASSERT_TRUE(saved_face.has_value());
  const std::vector<int> at_save = Elements(*saved_face);
  ASSERT_TRUE(saved_face->Shown(El::Im_Game1)) << "game A";
  session->Key("F5");
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(StateFile()); }, 5000)) << "no state written";
  Pause(false);

  QThread::msleep(3000);
  Pause(true);
  const auto later = PausedFace();
  ASSERT_TRUE(later.has_value());
  EXPECT_NE(Elements(*later), at_save) << "the game did not move on in three seconds";
  session->Key("F7");
  // Loaded into the paused handheld: the face is the saved moment's, coins, score and all.
  EXPECT_TRUE(WaitFor(
      [&] {
        const auto face = PausedFace();
        return face && Elements(*face) == at_save;
      },
      5000));
  EXPECT_EQ(Boxes(), 0);
  // And it plays on from there.
  Pause(false);
  EXPECT_TRUE(WaitFor(
      [&] {
        const auto rect = session->WindowRect(kTitle, 1000, kFace);
        return rect && Elements(FaceReader(session->Screenshot(), rect->topLeft())) != at_save;
      },
      3000));
}

TEST_F(StatesAndScreenshots, ADamagedStateIsToldInABoxAndChangesNothing) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(StateFile()).path()));
  QFile damaged(StateFile());
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(QByteArray("\x01\x00\x00\x00 a state cut short", 22));
  damaged.close();
  Start();
  StartGameA();
  QThread::msleep(1500);
  Pause(true);
  const auto before = PausedFace();
  ASSERT_TRUE(before.has_value());
  session->Key("F7");
  ASSERT_TRUE(WaitFor([&] { return Boxes() == 1; }, 5000)) << "no box told the damaged state";
  session->Key("Return");
  ASSERT_TRUE(WaitFor([&] { return Boxes() == 0; }, 5000));
  const auto after = PausedFace();
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(Elements(*after), Elements(*before));
  EXPECT_TRUE(after->Shown(El::Im_Game1));
  EXPECT_TRUE(session->ProgramRunning());
}

// At 1.5x the face's picture is the window's pixels, exactly: drawn crisp at the size shown.
TEST_F(StatesAndScreenshots, F12WritesTheFaceAsShownAtItsZoom) {
  const QSize shown(993, 563);
  Start({"--zoom", "1.5"}, shown);
  session->Key("m");  // game A chosen: a face that stands still
  const auto rect = session->WindowRect(kTitle, 5000, shown);
  ASSERT_TRUE(rect.has_value()) << "the face is not at 1.5x";
  // The face as it stands once two screenshots in a row agree (the mode button drawn up
  // again, the window drawn at its size).
  QImage screen;
  ASSERT_TRUE(WaitFor(
      [&] {
        const QImage before = session->Screenshot().convertToFormat(QImage::Format_RGB32);
        QThread::msleep(300);
        screen = session->Screenshot().convertToFormat(QImage::Format_RGB32);
        return before.copy(*rect) == screen.copy(*rect);
      },
      10000))
      << "the face does not stand still";
  session->Key("F12");
  QStringList pictures;
  ASSERT_TRUE(WaitFor(
      [&] {
        pictures = QDir(PicturesFolder()).entryList({"*.png"}, QDir::Files);
        return !pictures.isEmpty();
      },
      5000))
      << "no picture in " << PicturesFolder().toStdString();
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_TRUE(pictures[0].startsWith("Moneyfall ")) << pictures[0].toStdString();
  const QImage picture =
      QImage(PicturesFolder() + "/" + pictures[0]).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(picture.size(), shown);
  const QImage on_screen = screen.copy(*rect);
  int differ = 0;
  QRect where;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (picture.pixel(x, y) != on_screen.pixel(x, y)) {
        ++differ;
        where |= QRect(x, y, 1, 1);
      }
  EXPECT_EQ(differ, 0) << "pixels unlike the screen's, within " << where.x() << "," << where.y()
                       << " " << where.width() << "x" << where.height();
}

}  // namespace
}  // namespace mf::e2e
