// Save states and screenshots on the desktop: the program's handheld saved and loaded
// exactly, the slots' files written whole and refused whole, the keys that work them, and the
// messages over the face that tell what they did.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include "app/face_screenshot.h"
#include "app/face_window.h"
#include "app/start_sequence.h"
#include "app/state_keys.h"
#include "app/state_slots.h"
#include "program_folders.h"
#include "support/device_look.h"
#include "support/quiet_handheld.h"

namespace mf::testing {
namespace {

using std::chrono::milliseconds;

// The handheld's bytes as they stand, its clock not first brought up to the time now.
std::vector<std::uint8_t> StandingState(Handheld& h) {
  // Serializes through the handheld's own Serialize into a new byte vector, so the damaged-state
  // test can check what a refused Load may have changed without the check itself moving the clock.
  return StateSerializer::Save([&h](StateSerializer& s) { h.Serialize(s); });
}

// qgetenv gives a null QByteArray for a variable that was not set, so such a variable is unset
// again rather than left set to an empty value.
void Restore(const char* name, const QByteArray& old) {
  if (old.isNull())
    qunsetenv(name);
  else
    qputenv(name, old);
}

// Game A started on the handheld: the mode button once, then an arrow.
void StartGameA(Handheld& h) {
  // Each button and key is released after its press, so the handheld sees whole clicks; the tests
  // then advance the clock and assert, rather than assume, that the state has moved on.
  h.ButtonDown(El::Puls_Modo);
  h.ButtonUp(El::Puls_Modo);
  h.KeyDown(Key::Right);
  h.KeyUp(Key::Right);
}

using ProgramStates = ProgramFolders;

// Each test gets its own temporary folder, a quiet handheld and slots kept under that folder, so
// no saved file outlives a test.
class Slots : public ::testing::Test {
 protected:
  // The states folder need not exist yet: Save makes it, and the blocked-folder test expects a
  // failure when it cannot.
  QString Folder() const { return dir_.path() + "/states"; }
  // Truncate matters: a shorter damaged copy must not keep the tail of the longer good file. A
  // failed ASSERT here returns only from this helper.
  void Damage(int slot, const QByteArray& bytes) {
    QFile file(files.FileOf(slot));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // A slot whose file cannot be opened reads as an empty array rather than failing here.
  QByteArray FileBytes(int slot) const {
    QFile file(files.FileOf(slot));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Members are built in declaration order: dir_ first, so Folder() already has a path when files
  // is made below.
  QTemporaryDir dir_;
  QuietHandheld device;
  Handheld& h = device.handheld;
  // Built last, after device, so h and Folder() are both ready.
  StateSlots files{h, Folder()};
};

TEST_F(Slots, ASlotKeepsTheHandheldsStateAndGivesItBack) {
  StartGameA(h);
  // 2.5 s of game A, so the saved state differs from the start.
  h.AdvanceTo(h.Now() + milliseconds(2500));
  // Taken just before the slot's Save, so equal bytes below show that the file holds exactly
  // SaveState's bytes and nothing more.
  const std::vector<std::uint8_t> saved = h.SaveState();
  const auto out = files.Save();
  EXPECT_FALSE(out.failed) << out.message.toStdString();
  EXPECT_EQ(out.message, "State 1 saved");
  const QByteArray bytes = FileBytes(1);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), saved);
  // Nothing beside it: the new file took the old one's place.
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"slot1.state"});

  // A further 3 s, and the assert checks that the state really moved, so only the Load below can
  // make it equal to the saved one again.
  h.AdvanceTo(h.Now() + milliseconds(3000));
  ASSERT_NE(h.SaveState(), saved);
  // With no Select, the slot in use is 1, as the messages show.
  const auto loaded = files.Load();
  EXPECT_FALSE(loaded.failed) << loaded.message.toStdString();
  EXPECT_EQ(loaded.message, "State 1 loaded");
  EXPECT_EQ(h.SaveState(), saved);
}

TEST_F(Slots, EachSlotHasItsOwnFileAndOnlyOneToNineAreSlots) {
  // Select answers with the message to show, marking a slot that has no file yet.
  EXPECT_EQ(files.Select(3), "State slot 3 (empty)");
  ASSERT_FALSE(files.Save().failed);
  EXPECT_TRUE(QFile::exists(Folder() + "/slot3.state"));
  EXPECT_EQ(files.Select(3), "State slot 3");
  // Numbers outside 1 to 9 leave the chosen slot as it was.
  for (const int outside : {0, 10, -1}) {
    files.Select(outside);
    EXPECT_EQ(files.Slot(), 3);
  }
  files.Select(9);
  const std::string before = DeviceLook(h);
  // Loading an empty slot is not a failure, and it leaves the handheld's look unchanged.
  const auto empty = files.Load();
  EXPECT_FALSE(empty.failed);
  EXPECT_EQ(empty.message, "State slot 9 is empty");
  EXPECT_EQ(DeviceLook(h), before);
}

// A state that is not whole, not this version's or not a state at all is refused with the
// reason, and the handheld stays as it was.
TEST_F(Slots, ADamagedStateIsRefusedWithItsReasonAndChangesNothing) {
  StartGameA(h);
  h.AdvanceTo(h.Now() + milliseconds(1200));
  ASSERT_FALSE(files.Save().failed);
  const QByteArray good = FileBytes(1);
  QByteArray other_version = good;
  // The test takes the first byte as the version: one past Handheld::kStateVersion there must be
  // refused with a reason naming the version.
  other_version[0] = static_cast<char>(Handheld::kStateVersion + 1);
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* reason;
  };
  // Each case gives the damaged bytes and a part of the reason the message must contain: 7 bytes
  // short, one byte over, or no bytes at all.
  const Case cases[] = {
      {"cut short", good.left(good.size() - 7), "the state ends early"},
      {"another version", other_version, "version"},
      {"longer", good + "x", "bytes left over"},
      {"empty", QByteArray(), "the state ends early"},
  };
  // The clock moves on after the good save, so a refused load that applied any part of the saved
  // bytes would make the state differ from `now`.
  h.AdvanceTo(h.Now() + milliseconds(1500));
  const std::vector<std::uint8_t> now = h.SaveState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rewrites slot 1 whole, so the cases do not depend on their order.
    Damage(1, c.bytes);
    const auto out = files.Load();
    EXPECT_TRUE(out.failed);
    // The message starts with the slot number and the file's full path, then the reason after ":
    // ".
    EXPECT_TRUE(out.message.startsWith("Cannot load state 1 from " + files.FileOf(1) + ": "))
        << out.message.toStdString();
    EXPECT_TRUE(out.message.contains(c.reason)) << out.message.toStdString();
    EXPECT_EQ(StandingState(h), now);
  }
}

TEST_F(Slots, AFolderThatCannotBeMadeIsToldAndAFolderInTheFilesPlaceIsNoState) {
  // A plain file is used as the parent of the states folder, so that folder can never be made.
  QFile blocker(dir_.path() + "/file");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  StateSlots blocked(h, blocker.fileName() + "/states");
  const auto out = blocked.Save();
  EXPECT_TRUE(out.failed);
  EXPECT_EQ(out.message,
            "Cannot save state 1 to " + blocked.FileOf(1) + ": its folder cannot be made");

  // A folder sits where slot 1's file should be: Load refuses it as not a regular file, and Save
  // cannot put a file in its place.
  ASSERT_TRUE(QDir().mkpath(files.FileOf(1)));
  const auto not_file = files.Load();
  EXPECT_TRUE(not_file.failed);
  EXPECT_TRUE(not_file.message.endsWith("it is not a regular file"))
      << not_file.message.toStdString();
  const auto cannot_replace = files.Save();
  EXPECT_TRUE(cannot_replace.failed);
  EXPECT_TRUE(cannot_replace.message.startsWith("Cannot save state 1 to "));
  // The failed write left no temporary file behind.
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(StateKeys, F5F7F12AndShiftWithADigitAreTheStatesKeys) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scan_code;
    std::optional<StateAction> action;
    int slot;
  };
  // A slot of 0 means the key chooses none. F5, F7 and F12 count only with no modifier, and a
  // digit only with Shift alone. In this table, scan codes 10, 16 and 18 give slots 1, 7 and 9,
  // while 19 gives none, as Key_0 does.
  const Case cases[] = {
      {Qt::Key_F5, Qt::NoModifier, 0, StateAction::Save, 0},
      {Qt::Key_F7, Qt::NoModifier, 0, StateAction::Load, 0},
      {Qt::Key_F12, Qt::NoModifier, 0, StateAction::Screenshot, 0},
      {Qt::Key_F5, Qt::ControlModifier, 0, std::nullopt, 0},
      {Qt::Key_F7, Qt::ShiftModifier, 0, std::nullopt, 0},
      {Qt::Key_F6, Qt::NoModifier, 0, std::nullopt, 0},
      // Shift with a digit: the digit itself, or the top row's key that gives "!" or "&".
      {Qt::Key_1, Qt::ShiftModifier, 0, StateAction::Slot, 1},
      {Qt::Key_9, Qt::ShiftModifier, 0, StateAction::Slot, 9},
      {Qt::Key_0, Qt::ShiftModifier, 0, std::nullopt, 0},
      {Qt::Key_Exclam, Qt::ShiftModifier, 10, StateAction::Slot, 1},
      {Qt::Key_Ampersand, Qt::ShiftModifier, 16, StateAction::Slot, 7},
      {Qt::Key_ParenLeft, Qt::ShiftModifier, 18, StateAction::Slot, 9},
      {Qt::Key_ParenRight, Qt::ShiftModifier, 19, std::nullopt, 0},
      {Qt::Key_3, Qt::NoModifier, 12, std::nullopt, 0},
      {Qt::Key_3, Qt::ShiftModifier | Qt::ControlModifier, 12, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto press = StateKeyFor(c.key, c.modifiers, c.scan_code);
    // ASSERT, so the dereferences below run only when both sides agree that the key is one of the
    // states keys.
    ASSERT_EQ(press.has_value(), c.action.has_value());
    if (!press) continue;
    EXPECT_EQ(press->action, *c.action);
    EXPECT_EQ(press->slot, c.slot);
  }
}

QImage TestPicture(const ElementInfo& row, QSize device_size, qreal) {
  QImage image(device_size, QImage::Format_RGB32);
  // A solid colour from the element's index, so each element differs: index 5 gives rgb(40, 120,
  // 190).
  image.fill(qRgb(30 + 2 * Index(row.id), 120, 200 - 2 * Index(row.id)));
  return image;
}

class FaceMessages : public ::testing::Test {
 protected:
  QuietHandheld device;
  // The pictures are made at scale 1.0 from TestPicture and must exist before the face that uses
  // them.
  FacePictures pictures{1.0, &TestPicture};
  FaceWindow face{device.handheld, pictures};
};

// The face's picture is what the window shows of the face at its zoom, in device pixels,
// and never the message drawn over it.
TEST_F(FaceMessages, TheFacesPictureIsTheShownFaceWithoutTheMessage) {
  // 1.5 checks a zoom that is not a whole number.
  for (const qreal zoom : {1.0, 1.5}) {
    SCOPED_TRACE(zoom);
    FaceWindow window(device.handheld, pictures);
    window.SetZoom(zoom);
    // The window is fixed to the face's size at this zoom, so the grab below covers exactly the
    // face.
    window.setFixedSize(FaceWindow::FaceSizeAt(zoom));
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = window.FacePicture();
    // The picture is in device pixels, its zoom multiplied by the screen's pixel ratio.
    EXPECT_EQ(picture.size(), FaceWindow::FaceSizeAt(zoom * window.devicePixelRatioF()));
    EXPECT_EQ(picture, shown);

    window.ShowMessage("State 1 saved");
    const QImage with_message = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(with_message, shown) << "the message is drawn over the face";
    EXPECT_EQ(window.FacePicture(), picture);
    // The message must lie inside the window and be more than 12 pixels tall per unit of zoom,
    // more than 18 at 1.5.
    const QRect place = window.Message().Place(window.rect(), zoom);
    EXPECT_TRUE(window.rect().contains(place));
    EXPECT_GT(place.height(), 12 * zoom);
    // Only the message's place differs.
    for (int y = 0; y < shown.height(); y += 3) {
      for (int x = 0; x < shown.width(); x += 3) {
        if (!place.contains(x, y)) {
          ASSERT_EQ(with_message.pixel(x, y), shown.pixel(x, y)) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(FaceMessages, AMessageFadesByItselfAndPausedStaysUntilTheResume) {
  // Whole for a moment, then less and less.
  constexpr int stand = FaceMessage::kStandMs, fade = FaceMessage::kFadeMs;
  // Full until kStandMs, then falling in a straight line: half-way through kFadeMs gives 0.5, and
  // from kStandMs + kFadeMs on it is 0.
  EXPECT_EQ(FaceMessage::OpacityAfter(0), 1);
  EXPECT_EQ(FaceMessage::OpacityAfter(stand), 1);
  EXPECT_DOUBLE_EQ(FaceMessage::OpacityAfter(stand + fade / 2), 0.5);
  EXPECT_EQ(FaceMessage::OpacityAfter(stand + fade), 0);
  EXPECT_EQ(FaceMessage::OpacityAfter(stand + 10 * fade), 0);

  face.ShowPaused(true);
  EXPECT_EQ(face.Message().Text(), "Paused");
  EXPECT_EQ(face.Message().Opacity(), 1);
  // A message covers "Paused" for a while, at full opacity.
  face.ShowMessage("Zoom 2x");
  EXPECT_EQ(face.Message().Text(), "Zoom 2x");
  EXPECT_EQ(face.Message().Opacity(), 1);
  // This waits up to three times the message's whole life for "Paused" to come back; it returns
  // whole, not faded.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return face.Message().Text() == "Paused"; }, 3 * (stand + fade)));
  EXPECT_EQ(face.Message().Opacity(), 1);
  // The resume clears the text and its opacity.
  face.ShowPaused(false);
  EXPECT_EQ(face.Message().Text(), "");
  EXPECT_EQ(face.Message().Opacity(), 0);
  EXPECT_EQ(face.windowTitle(), "Moneyfall Simulator");
}

TEST(FaceScreenshotFiles, APictureGoesToTheProgramsFolderUnderItsMomentAndTwoInASecondBoth) {
  QTemporaryDir dir;
  const FaceScreenshots shots(dir.path() + "/Moneyfall Simulator");
  QImage face(33, 17, QImage::Format_RGB32);
  face.fill(qRgb(10, 200, 30));
  const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
  const auto first = shots.Write(face, when);
  // The same moment twice: the second picture gets " (2)" before its extension instead of
  // replacing the first.
  const auto second = shots.Write(face, when);
  ASSERT_FALSE(first.failed) << first.message.toStdString();
  ASSERT_FALSE(second.failed) << second.message.toStdString();
  EXPECT_EQ(first.file, dir.path() + "/Moneyfall Simulator/Moneyfall 2026-03-04 05-06-07.png");
  EXPECT_EQ(second.file, dir.path() + "/Moneyfall Simulator/Moneyfall 2026-03-04 05-06-07 (2).png");
  EXPECT_TRUE(first.message.endsWith("Moneyfall 2026-03-04 05-06-07.png"));
  EXPECT_EQ(QImage(first.file).convertToFormat(QImage::Format_RGB32), face);

  // This folder would lie under a file, so it cannot be made and Write fails with a message.
  const FaceScreenshots blocked(first.file + "/under a file");
  const auto failed = blocked.Write(face, when);
  EXPECT_TRUE(failed.failed);
  EXPECT_TRUE(failed.message.startsWith("Cannot save the screenshot "))
      << failed.message.toStdString();
}

TEST(FaceScreenshotFiles, ThePicturesFolderIsXdgPicturesDirThenTheUsersFolders) {
  QTemporaryDir dir;
  const QByteArray old_pictures = qgetenv("XDG_PICTURES_DIR");
  const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
  // XDG_PICTURES_DIR wins when it is set. Unset, the folder comes from user-dirs.dirs under
  // XDG_CONFIG_HOME.
  qputenv("XDG_PICTURES_DIR", (dir.path() + "/pics").toLocal8Bit());
  EXPECT_EQ(FaceScreenshots::UserFolder(), dir.path() + "/pics/Moneyfall Simulator");
  qunsetenv("XDG_PICTURES_DIR");
  QFile dirs(dir.path() + "/user-dirs.dirs");
  ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
  dirs.write(("XDG_PICTURES_DIR=\"" + dir.path() + "/Bilder\"\n").toLocal8Bit());
  dirs.close();
  qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
  EXPECT_EQ(FaceScreenshots::UserFolder(), dir.path() + "/Bilder/Moneyfall Simulator");
  // Both variables are put back as they were found.
  Restore("XDG_CONFIG_HOME", old_config);
  Restore("XDG_PICTURES_DIR", old_pictures);
}

// The keys on the program's face: F5 saves, Shift with a digit chooses the slot, F7 loads,
// F12 takes the face's picture; each says so over the face, as the volume keys do.
TEST_F(ProgramStates, TheKeysOnTheFaceSaveLoadChooseTheSlotAndTakeTheFacesPicture) {
  QTemporaryDir data;
  const QByteArray old_data = qgetenv("XDG_DATA_HOME"), old_pictures = qgetenv("XDG_PICTURES_DIR");
  // The data home decides where the slots' files go (see the path below), and XDG_PICTURES_DIR
  // decides where the screenshots go.
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  qputenv("XDG_PICTURES_DIR", (data.path() + "/pictures").toLocal8Bit());
  {
    // The block's end destroys the program before the variables are restored.
    StartSequence program(MONEYFALL_BUILD_DIR);
    program.Errors().SetShowBoxes(false);
    // Clicking PLAY makes the face window that the keys are sent to.
    program.Splash().Puls_PlayClick();
    FaceWindow& face = *program.Face();
    QTest::keyClick(&face, Qt::Key_3, Qt::ShiftModifier);
    EXPECT_EQ(face.Message().Text(), "State slot 3 (empty)");
    // M is pressed once before the save and once after it, so the loaded state is told apart by
    // Mode, which must be 1 after the load.
    QTest::keyClick(&face, Qt::Key_M);
    QTest::keyClick(&face, Qt::Key_F5);
    EXPECT_EQ(face.Message().Text(), "State 3 saved");
    const QString file = data.path() + "/Quillon/Moneyfall/states/slot3.state";
    EXPECT_TRUE(QFile::exists(file));
    const std::string saved = DeviceLook(program.Device());
    QTest::keyClick(&face, Qt::Key_M);
    ASSERT_NE(DeviceLook(program.Device()), saved);
    QTest::keyClick(&face, Qt::Key_F7);
    EXPECT_EQ(face.Message().Text(), "State 3 loaded");
    EXPECT_EQ(DeviceLook(program.Device()), saved);
    EXPECT_EQ(program.Device().Variables().Mode, 1);

    QTest::keyClick(&face, Qt::Key_F12);
    const QStringList shots =
        QDir(data.path() + "/pictures/Moneyfall Simulator").entryList(QDir::Files);
    // Exactly one picture was written by the single F12.
    ASSERT_EQ(shots.size(), 1);
    EXPECT_TRUE(face.Message().Text().startsWith("Screenshot "))
        << face.Message().Text().toStdString();
    EXPECT_TRUE(face.Message().Text().endsWith(shots[0]));
    EXPECT_EQ(QImage(data.path() + "/pictures/Moneyfall Simulator/" + shots[0]).size(),
              FaceWindow::FaceSizeAt(face.Zoom() * face.devicePixelRatioF()));

    // The volume keys say the level over the face too.
    QTest::keyClick(&face, Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down from the starting 100 % gives 90 %.
    EXPECT_EQ(face.Message().Text(), "Volume 90 %");

    // A damaged state: the error box names it, and the handheld stays as it is.
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a state");
    damaged.close();
    // The state is changed first, so a load that took anything from the file would show as a
    // difference.
    QTest::keyClick(&face, Qt::Key_M);
    const std::string before = DeviceLook(program.Device());
    QTest::keyClick(&face, Qt::Key_F7);
    EXPECT_EQ(DeviceLook(program.Device()), before);
    // With the boxes not shown, the error waits in Pending, one entry for the failed load.
    ASSERT_EQ(program.Errors().Pending().size(), 1);
    EXPECT_TRUE(program.Errors().Pending()[0].startsWith("Cannot load state 3 from " + file))
        << program.Errors().Pending()[0].toStdString();
  }
  // The variables are restored only after the program, built inside the block above, is gone.
  Restore("XDG_DATA_HOME", old_data);
  Restore("XDG_PICTURES_DIR", old_pictures);
}

}  // namespace
}  // namespace mf::testing
