// The About window: its settings, the banner with its frame, the ten labels, showing it.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include "info/bevel_frame.h"
#include "info/build_values.h"
#include "info_fixture.h"

namespace mf::testing {
namespace {

// Banner and caption colours are compared as plain RGB, with alpha masked off at each use.
constexpr QRgb kSilver = 0xC0C0C0;
constexpr QRgb kWhite = 0xFFFFFF;

// Runs every test against the splash, face and About windows of InfoWindows, adding lookups by
// object name.
class AboutForm : public InfoWindows {
 protected:
  // EXPECT_NE records a missing label but lets the test go on with a null pointer, so each caller
  // asserts before using the result.
  QLabel* Label(const char* name) {
    auto* label = about.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label;
  }
  // Counts top-level widgets named "AboutForm", so the tests can tell that About reuses one window
  // rather than making a new one.
  int TopLevelAboutWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "AboutForm") ++n;
    return n;
  }
};

TEST_F(AboutForm, IsAFixedBlackDialogWithACloseBoxOnlyHiddenAtTheTopLeftCorner) {
  EXPECT_EQ(about.objectName(), "AboutForm");
  EXPECT_EQ(about.windowTitle(), "About the author...");
  EXPECT_EQ(about.size(), QSize(275, 272));
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(about.minimumSize(), about.maximumSize());
  const Qt::WindowFlags flags = about.windowFlags();
  // WindowType_Mask separates the window type from the hint bits tested below.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
  EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_TRUE(about.autoFillBackground());
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.pos(), QPoint(0, 0));
  EXPECT_FALSE(about.isModal());
}

// One label's expected state: place is its geometry inside the About window, and see_through means
// it does not fill its own background.
struct LabelCase {
  const char* name;
  QRect place;
  const char* text;
  bool bold;
  QRgb colour;
  Qt::Alignment alignment;
  bool see_through;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;

// Thirteen labels in caption/value pairs; the hobby caption is left out because its size comes
// from its text and is checked on its own.
const LabelCase kLabels[] = {
    {"La_Name1", {13, 104, 67, 14}, "My real name:", false, kSilver, kLeft, false},
    {"La_Place1", {13, 128, 81, 14}, "My birthplace:", false, kSilver, kLeft, false},
    {"La_Date1", {13, 152, 89, 14}, "My birth date:", false, kSilver, kLeft, false},
    {"La_Occupation1", {13, 176, 120, 14}, "My current occupation:", false, kSilver, kLeft, true},
    {"La_Name2", {152, 104, 109, 14}, build::kAuthorName, true, kWhite, kRight, false},
    {"La_Place2", {160, 128, 101, 14}, build::kAuthorBirthplace, true, kWhite, kRight, false},
    {"La_Date2", {160, 152, 101, 14}, build::kAuthorBirthDate, true, kWhite, kRight, false},
    {"La_Occupation2", {136, 176, 125, 14}, build::kAuthorOccupation, true, kWhite, kRight, true},
    {"La_Hobby2", {168, 200, 93, 14}, build::kAuthorHobby, true, kWhite, kRight, false},
    {"La_Version1", {13, 224, 89, 14}, "Version:", false, kSilver, kLeft, false},
    {"La_Licence1", {13, 248, 89, 14}, "Licence:", false, kSilver, kLeft, false},
    {"La_Version2", {160, 224, 101, 14}, build::kVersion, true, kWhite, kRight, false},
    {"La_Licence2", {160, 248, 101, 14}, build::kLicence, true, kWhite, kRight, false},
};

// The version is the one --version prints, and the licence the LICENSE file's.
TEST_F(AboutForm, ShowsTheProgramsVersionAndLicence) {
  EXPECT_EQ(Label("La_Version2")->text(), QStringLiteral(MONEYFALL_VERSION_TEXT));
  EXPECT_EQ(Label("La_Licence2")->text(), QStringLiteral("MIT License"));
}

TEST_F(AboutForm, LabelsHaveTheirPlacesTextsFontsColoursAndAlignment) {
  for (const auto& c : kLabels) {
    SCOPED_TRACE(c.name);
    QLabel* label = Label(c.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), c.place);
    EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(label->alignment(), c.alignment);
    EXPECT_EQ(label->font().family(), "Arial");
    // QFontInfo gives the pixel size the font actually resolved to, not just the one asked for.
    EXPECT_EQ(QFontInfo(label->font()).pixelSize(), 11);
    EXPECT_EQ(label->font().bold(), c.bold);
    EXPECT_FALSE(label->font().underline());
    EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, c.colour);
    // A label that is not see-through paints its box in the window's black.
    EXPECT_EQ(label->autoFillBackground(), !c.see_through);
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::black));
    // The text must fit its box at the resolved font, for example "My real name:" within 67
    // pixels.
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), c.place.width());
  }
}

// Row n lies at y = 104 + 24n, so the hobby row (n = 4) is at 200 and the licence row (n = 6) at
// 248.
TEST_F(AboutForm, CaptionsStartAtX13AndValuesEndAtX261InRows24PixelsApart) {
  const char* captions[] = {"La_Name1",  "La_Place1",   "La_Date1",   "La_Occupation1",
                            "La_Hobby1", "La_Version1", "La_Licence1"};
  const char* values[] = {"La_Name2",  "La_Place2",   "La_Date2",   "La_Occupation2",
                          "La_Hobby2", "La_Version2", "La_Licence2"};
  for (int row = 0; row < 7; ++row) {
    QLabel* caption = Label(captions[row]);
    QLabel* value = Label(values[row]);
    ASSERT_TRUE(caption && value);
    EXPECT_EQ(caption->x(), 13) << captions[row];
    // The right edge is x plus width, for example 152 + 109 = 261 for La_Name2.
    EXPECT_EQ(value->x() + value->width(), 261) << values[row];
    EXPECT_EQ(caption->y(), 104 + 24 * row) << captions[row];
    EXPECT_EQ(value->y(), caption->y()) << values[row];
  }
}

TEST_F(AboutForm, TheHobbyCaptionIsSizedToItsText) {
  QLabel* hobby = Label("La_Hobby1");
  ASSERT_NE(hobby, nullptr);
  EXPECT_EQ(hobby->text(), "My hobby:");
  EXPECT_EQ(hobby->pos(), QPoint(13, 200));
  // The size must equal the size hint, and the width must be the text's advance, so the box is
  // exactly as wide as "My hobby:".
  EXPECT_EQ(hobby->size(), hobby->sizeHint());
  EXPECT_EQ(hobby->width(), QFontMetrics(hobby->font()).horizontalAdvance("My hobby:"));
  EXPECT_EQ(hobby->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, kSilver);
  EXPECT_FALSE(hobby->font().bold());
}

TEST_F(AboutForm, TheBannerLiesUnderARaisedFrameFourPixelsWider) {
  QLabel* foto = Label("Im_Foto");
  auto* bevel = about.findChild<BevelFrame*>("Bevel_Foto");
  ASSERT_TRUE(foto && bevel);
  // The banner covers columns 9 to 260 and the frame columns 9 to 264, so the frame reaches four
  // pixels past the banner's right edge.
  EXPECT_EQ(foto->geometry(), QRect(9, 9, 252, 84));
  EXPECT_EQ(bevel->geometry(), QRect(9, 9, 256, 84));
  // The frame is the last control, drawn over the banner's edges.
  EXPECT_EQ(about.children().back(), bevel);
  const QImage shot = about.grab().toImage();
  const QRgb light = QColor::fromRgb(BevelFrame::kLight).rgb();
  const QRgb dark = QColor::fromRgb(BevelFrame::kDark).rgb();
  // As in the frame's own test, the light outline is on the edge and the dark one a pixel inside
  // at the left and top, while at the right and bottom the dark one is on the edge (264, 92) and
  // the light one a pixel in (263, 91).
  EXPECT_EQ(shot.pixel(9, 50), light);
  EXPECT_EQ(shot.pixel(10, 50), dark);
  EXPECT_EQ(shot.pixel(50, 9), light);
  EXPECT_EQ(shot.pixel(50, 10), dark);
  EXPECT_EQ(shot.pixel(50, 91), light);
  EXPECT_EQ(shot.pixel(50, 92), dark);
  // kFotoColour is the plain fill TestPicture gives Im_Foto.
  EXPECT_EQ(shot.pixel(30, 50) & 0xFFFFFF, kFotoColour);
  EXPECT_EQ(shot.pixel(259, 50) & 0xFFFFFF, kFotoColour);  // the banner's last column
  EXPECT_EQ(shot.pixel(261, 50) & 0xFFFFFF, 0x000000u);    // black beyond the banner
  EXPECT_EQ(shot.pixel(263, 50), light);
  EXPECT_EQ(shot.pixel(264, 50), dark);
  EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFF, 0x000000u);
}

TEST_F(AboutForm, AboutItemShowsTheSameWindowInFrontEveryTime) {
  splash.PM_1AboutClick();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
  EXPECT_EQ(about.pos(), QPoint(0, 0));
  // The face becomes active again; About again brings the same window forward.
  face.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&face));
  splash.PM_1AboutClick();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
  EXPECT_EQ(TopLevelAboutWindows(), 1);
  // Closing hides it; About shows it again, unchanged.
  EXPECT_TRUE(about.close());
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(TopLevelAboutWindows(), 1);
  splash.PM_1AboutClick();
  EXPECT_TRUE(about.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
  EXPECT_EQ(about.pos(), QPoint(0, 0));
  EXPECT_EQ(TopLevelAboutWindows(), 1);
  // Showing About opens no file and does not end the program.
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(exits, 0);
}

TEST_F(AboutForm, AboutItemBringsBackAMinimizedWindow) {
  splash.PM_1AboutClick();
  about.setWindowState(Qt::WindowMinimized);
  // The second click must clear the minimized state as well as show the window.
  splash.PM_1AboutClick();
  EXPECT_FALSE(about.windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(about.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
}

TEST_F(AboutForm, StaysAtTheTopLeftCornerWhereverTheFaceIs) {
  face.move(400, 300);
  splash.PM_1AboutClick();
  EXPECT_EQ(about.pos(), QPoint(0, 0));
  // The outer frame, title bar included, must also start at the corner, not just the client area.
  EXPECT_EQ(about.frameGeometry().topLeft(), QPoint(0, 0));
}

}  // namespace
}  // namespace mf::testing
