// The splash window: its settings, its controls as laid out, the links and PLAY.
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>

#include "info/build_values.h"
#include "info/screen_place.h"
#include "info_fixture.h"

namespace mf::testing {
namespace {

// Colours as RGB with no alpha: each comparison below masks the pixel or colour with 0xFFFFFF
// first, so an opaque grabbed white still equals kWhite.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kAqua = 0x00FFFF;

// Adds two helpers to the fixture's windows: a lookup of the splash's named children and a search
// for a colour inside a rectangle of a grab.
class SplashForm : public InfoWindows {
 protected:
  // Finds a descendant of the splash by object name. A missing one records a non-fatal failure
  // that names it and then returns null, so callers that go on to use it check with ASSERT_NE
  // first.
  template <typename T = QWidget>
  T* Child(const char* name) {
    auto* child = splash.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // Scans the rectangle inclusively. QRect's bottom() is top + height - 1, so {0, 16, 285, 15}
  // covers rows 16 to 30. It stops at the first pixel whose RGB matches, and an empty rectangle
  // gives false.
  bool HasPixel(const QImage& image, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == colour) return true;
    return false;
  }
};

// Minimum and maximum both equal the size, so the window can't be resized. CustomizeWindowHint
// with WindowTitleHint keeps a title bar, while the system menu and the close, minimise and
// maximise buttons are all off.
TEST_F(SplashForm, IsAFixedBlackWindowWithATitleBarAndNoButtonsInIt) {
  EXPECT_EQ(splash.objectName(), "SplashForm");
  EXPECT_EQ(splash.windowTitle(), "About Moneyfall...");
  EXPECT_EQ(splash.size(), QSize(285, 300));
  EXPECT_EQ(splash.minimumSize(), QSize(285, 300));
  EXPECT_EQ(splash.maximumSize(), QSize(285, 300));
  EXPECT_TRUE(splash.isWindow());
  const Qt::WindowFlags flags = splash.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::FramelessWindowHint);
  EXPECT_TRUE(splash.autoFillBackground());
  EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_FALSE(splash.isVisible());  // shown by the start sequence, not by its creation
}

// One label's expected box, text, font and text colour. pixel_height is checked both on the
// requested font and through QFontInfo, so a font that resolves to another size shows up.
struct LabelCase {
  const char* name;
  QRect place;
  const char* text;
  int pixel_height;
  bool bold;
  bool underline;
  QRgb colour;
};

// The four text labels in stacking order. Each box must hold its text on one line, which the test
// below checks against the font metrics.
const LabelCase kLabels[] = {
    {"La_Title",
     {0, 16, 285, 15},
     "Moneyfall (Orvanta) Simulator - Version 2.00",
     12,
     true,
     false,
     kWhite},
    {"La_Released",
     {0, 192, 285, 13},
     "Released by _Quillon_ on February 18th, 2000",
     11,
     false,
     false,
     kWhite},
    {"La_Email", {32, 216, 221, 15}, build::kAuthorEmailLink, 12, false, true, kAqua},
    {"La_Http", {41, 240, 204, 15}, build::kAuthorWeb, 12, false, true, kAqua},
};

TEST_F(SplashForm, LabelsHaveTheirPlacesTextsFontsAndColoursAndCentreTheirText) {
  for (const auto& c : kLabels) {
    SCOPED_TRACE(c.name);
    auto* label = Child<QLabel>(c.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), c.place);
    EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The text is centred by AlignHCenter within its box. La_Title's box spans the full 285-pixel
    // width from x 0, so its text centres on the window.
    EXPECT_EQ(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_EQ(label->font().family(), "Arial");
    EXPECT_EQ(label->font().pixelSize(), c.pixel_height);
    EXPECT_EQ(QFontInfo(label->font()).pixelSize(), c.pixel_height);
    EXPECT_EQ(label->font().bold(), c.bold);
    EXPECT_EQ(label->font().underline(), c.underline);
    // Alpha is masked off, so only the RGB is compared with the case's RGB-only colour.
    EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, c.colour);
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::black));
    // The text fits its box on one line.
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), c.place.width());
    EXPECT_LE(QFontMetrics(label->font()).height(), c.place.height());
  }
}

// The two links and PLAY show a pointing hand, and the title, the release line and the photo keep
// the arrow, so only what reacts to a click shows the hand.
TEST_F(SplashForm, LinkLabelsAreEMailAndWebAddressesWithHandCursors) {
  EXPECT_TRUE(QString::fromUtf8(build::kAuthorEmailLink).startsWith("mailto:"));
  EXPECT_TRUE(QUrl(QString::fromUtf8(build::kAuthorWeb)).scheme().startsWith("http"));
  for (const char* name : {"La_Email", "La_Http", "Puls_Play"})
    EXPECT_EQ(Child(name)->cursor().shape(), Qt::PointingHandCursor) << name;
  for (const char* name : {"La_Title", "La_Released", "Im_Piccina"})
    EXPECT_EQ(Child(name)->cursor().shape(), Qt::ArrowCursor) << name;
}

// TabFocus is cleared from the focus policy. The text must fit within the 65-pixel width with 8
// pixels to spare.
TEST_F(SplashForm, PlayIsABoldPushButtonThatIsNoTabStop) {
  auto* play = Child<QPushButton>("Puls_Play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->geometry(), QRect(110, 266, 65, 25));
  EXPECT_EQ(play->text(), "- PLAY -");
  EXPECT_TRUE(play->font().bold());
  EXPECT_EQ(play->font().pixelSize(), 11);
  EXPECT_EQ(play->font().family(), "MS Sans Serif");
  EXPECT_FALSE(play->focusPolicy() & Qt::TabFocus);
  EXPECT_LE(QFontMetrics(play->font()).horizontalAdvance(play->text()), 65 - 8);
}

// children() keeps siblings in stacking order, bottom first, so the list is the drawing order.
// Child top-level windows are skipped, leaving only the controls.
TEST_F(SplashForm, ControlsStackInTheirDrawingOrder) {
  QStringList order;
  for (QObject* child : splash.children())
    if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
      order << child->objectName();
  EXPECT_EQ(order, QStringList({"Im_Piccina", "La_Title", "La_Released", "La_Email", "La_Http",
                                "Puls_Play"}));
}

// The photo's box is probed at its corners. (28, 48) is its top-left and (255, 183) its
// bottom-right, as 28 + 228 - 1 and 48 + 136 - 1. One pixel to the right, one below, and the
// margin to its left are all black.
TEST_F(SplashForm, PaintsTheBoxPhotoAndTheTextsOnBlack) {
  auto* piccina = Child<QLabel>("Im_Piccina");
  EXPECT_EQ(piccina->geometry(), QRect(28, 48, 228, 136));
  const QImage shot = splash.grab().toImage();
  EXPECT_EQ(shot.pixel(2, 2) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(shot.pixel(27, 100) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(shot.pixel(28, 48) & 0xFFFFFF, kPiccinaColour);
  EXPECT_EQ(shot.pixel(255, 183) & 0xFFFFFF, kPiccinaColour);
  EXPECT_EQ(shot.pixel(256, 183) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(shot.pixel(255, 184) & 0xFFFFFF, 0x000000u);
  EXPECT_TRUE(HasPixel(shot, {0, 16, 285, 15}, kWhite));
  EXPECT_TRUE(HasPixel(shot, {0, 192, 285, 13}, kWhite));
  EXPECT_TRUE(HasPixel(shot, {32, 216, 221, 15}, kAqua));
  EXPECT_TRUE(HasPixel(shot, {41, 240, 204, 15}, kAqua));
  // The e-mail box ends at row 230 and the web box starts at row 240, so rows 232 to 238 must
  // carry no link colour.
  EXPECT_FALSE(HasPixel(shot, {0, 232, 285, 7}, kAqua));  // between the two links
}

// Clicks at (100, 7), which lies inside both link boxes (221 and 204 wide, 15 tall). The URL
// opened must equal the label's own text, and nothing exits.
TEST_F(SplashForm, ClickingALinkOpensTheVeryStringItShows) {
  QTest::mouseClick(Child("La_Email"), Qt::LeftButton, {}, {100, 7});
  QTest::mouseClick(Child("La_Http"), Qt::LeftButton, {}, {100, 7});
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].toString(), QString::fromUtf8(build::kAuthorEmailLink));
  EXPECT_EQ(opened[1].toString(), QString::fromUtf8(build::kAuthorWeb));
  EXPECT_EQ(exits, 0);
}

// Each attempt misses one condition: the button is wrong, the release falls outside the label's
// 15-pixel height at y 40, or a release comes with no press on that label. None of them may open
// anything.
TEST_F(SplashForm, OnlyALeftPressAndReleaseOverALinkIsAClick) {
  QWidget* email = Child("La_Email");
  QTest::mouseClick(email, Qt::RightButton, {}, {100, 7});
  QTest::mouseClick(email, Qt::MiddleButton, {}, {100, 7});
  QTest::mousePress(email, Qt::LeftButton, {}, {100, 7});
  QTest::mouseRelease(email, Qt::LeftButton, {}, {100, 40});            // released below the label
  QTest::mouseRelease(Child("La_Http"), Qt::LeftButton, {}, {100, 7});  // no press first
  EXPECT_TRUE(opened.empty());
}

// The window is shown first so the right clicks reach a visible window. Both the form and the
// photo label are tried, and afterwards neither the form's own menu nor any other popup may be
// open.
TEST_F(SplashForm, RightClickOnTheSplashOpensNoMenu) {
  splash.ShowCentred();
  QTest::mouseClick(&splash, Qt::RightButton, {}, {10, 10});
  QTest::mouseClick(Child("Im_Piccina"), Qt::RightButton, {}, {10, 10});
  EXPECT_FALSE(splash.PM_Menu().isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The frame, title bar included, is centred using integer halves. For example, a 1920 by 1080
// screen and a 285 by 330 frame would put it at (817, 375) from the screen's top-left.
TEST_F(SplashForm, ShowsCentredOnThePrimaryScreen) {
  splash.ShowCentred();
  const QRect screen = PrimaryScreenGeometry();
  EXPECT_TRUE(splash.isVisible());
  EXPECT_EQ(splash.frameGeometry().topLeft(),
            screen.topLeft() + QPoint((screen.width() - splash.frameGeometry().width()) / 2,
                                      (screen.height() - splash.frameGeometry().height()) / 2));
}

// PLAY, and closing the splash through the window manager (its close box, Alt+F4), lead on
// the same way: the face, out of sight until then, comes centred and active.
TEST_F(SplashForm, PlayOrClosingTheSplashCentresTheFaceMakesItActiveAndHidesTheSplash) {
  // Both ways run in turn on the same fixture. The face is hidden and moved off-screen first, so
  // its centred place and visibility afterwards can only come from the splash leading on.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"PLAY", [this] { QTest::mouseClick(Child("Puls_Play"), Qt::LeftButton); }},
      {"close", [this] { EXPECT_TRUE(splash.close()); }},
  };
  for (const auto& [name, lead_on] : ways) {
    SCOPED_TRACE(name);
    face.hide();
    face.move(-700, 0);
    splash.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    // QPointer becomes null if the splash is deleted, so this shows that both ways only hide it.
    QPointer<QWidget> alive(&splash);
    lead_on();
    const QRect screen = PrimaryScreenGeometry();
    // The face's top-left is the centred place of a 662 by 375 window, computed from the primary
    // screen's size.
    EXPECT_EQ(face.pos(), QPoint((screen.width() - 662) / 2, (screen.height() - 375) / 2));
    EXPECT_TRUE(face.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&face));
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(alive.isNull());
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(exits, 0);
  }
}

// Makes an empty temporary folder current, so the readme and what's-new paths resolve there and
// neither file exists. Both are still handed to the opener as file URLs, and the about box, the
// face's place and any modal box stay as they were.
TEST_F(SplashForm, TextFilesAreTheCurrentDirectorysAndMissingOnesChangeNothing) {
  const QString before = QDir::currentPath();
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  ASSERT_TRUE(QDir::setCurrent(empty.path()));
  splash.PM_3ReadmeClick();
  splash.PM_4WhatsnewClick();
  // The directory is restored before the asserts, so a failing ASSERT_EQ cannot leave later tests
  // running in the temporary folder that is about to be deleted.
  QDir::setCurrent(before);
  ASSERT_EQ(opened.size(), 2u);
  // canonicalPath resolves links in the temporary path, matching the resolved form that the
  // current directory reports.
  const QString dir = QDir(empty.path()).canonicalPath();
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(dir + "/readme.txt"));
  EXPECT_EQ(opened[1], QUrl::fromLocalFile(dir + "/whatsnew.txt"));
  EXPECT_FALSE(about.isVisible());
  // The face stays where the fixture put it, so opening a missing text file does not lead on to
  // the face.
  EXPECT_EQ(face.pos(), QPoint(-700, 0));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(exits, 0);
}

}  // namespace
}  // namespace mf::testing
