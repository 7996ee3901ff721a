// The face window: drawing order and see-through, which element takes the mouse, dragging.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <vector>

#include "app/face_window.h"
#include "support/quiet_handheld.h"

namespace mf {
namespace {

// Test pictures: every element's picture is filled with a colour of its own; pictures of
// see-through elements are white on their left half, so what lies beneath shows there.
QRgb ColourOf(El e) {
  return qRgb(20 + 3 * Index(e), 90, 230 - 3 * Index(e));
}

QImage TestPicture(const ElementInfo& row, QSize device_size, qreal) {
  QImage image(device_size, QImage::Format_RGB32);
  image.fill(ColourOf(row.id));
  if (row.see_through)
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width() / 2; ++x) image.setPixel(x, y, qRgb(255, 255, 255));
  return image;
}

class FaceWindowTest : public ::testing::Test {
 protected:
  QPoint Centre(El e) const {
    const auto& i = Info(e);
    return {i.left + i.width / 2, i.top + i.height / 2};
  }
  // A point in the white (see-through) left half of an element.
  QPoint LeftHalf(El e) const {
    const auto& i = Info(e);
    return {i.left + 1, i.top + i.height / 2};
  }
  QRgb PixelAt(QPoint p) { return face.grab().toImage().pixel(p); }
  void SendMouse(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF local = global - face.pos();
    QMouseEvent event(type, local, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(&face, &event);
  }

  // The window draws a face of the test's own (`drawn`, as laid out) and hands the mouse to
  // a powered-on handheld.
  testing::QuietHandheld device;
  FaceState drawn;
  FacePictures pictures{1.0, &TestPicture};
  FaceWindow face{device.handheld, drawn, pictures};
};

TEST_F(FaceWindowTest, IsTheFramelessFaceAtItsExactSize) {
  EXPECT_EQ(face.objectName(), "Form1");
  EXPECT_TRUE(face.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(face.size(), QSize(662, 375));
  EXPECT_EQ(face.minimumSize(), face.maximumSize());
}

TEST_F(FaceWindowTest, DrawsShownElementsInOrderAndLetsWhiteShowThrough) {
  EXPECT_EQ(PixelAt({5, 5}), ColourOf(El::Im_Base));
  // Im_Man1 is hidden in the layout: the screen copy shows at its place.
  const QRgb beneath = PixelAt(LeftHalf(El::Im_Man1));
  EXPECT_EQ(PixelAt(Centre(El::Im_Man1)), ColourOf(El::Im_Base2));
  drawn.Show(El::Im_Man1);
  EXPECT_EQ(PixelAt({Info(El::Im_Man1).left + Info(El::Im_Man1).width - 2,
                     Info(El::Im_Man1).top + Info(El::Im_Man1).height - 2}),
            ColourOf(El::Im_Man1));
  EXPECT_EQ(PixelAt(LeftHalf(El::Im_Man1)), beneath);
  // The gambler's raised arm is drawn over the gambler (later in the drawing order).
  EXPECT_EQ(PixelAt({Info(El::Im_Gioc1B).left + Info(El::Im_Gioc1B).width - 1,
                     Info(El::Im_Gioc1B).top + 2}),
            ColourOf(El::Im_Gioc1B));
}

TEST_F(FaceWindowTest, ACopiedPictureShowsAndTheBlankLetsTheFaceShow) {
  const QPoint p = Centre(El::Im_NumPos3);
  EXPECT_EQ(PixelAt(p), ColourOf(El::Im_Base2));  // starts empty
  drawn.CopyPicture(El::Im_NumPos3, El::Im_Num7);
  EXPECT_EQ(PixelAt(p), ColourOf(El::Im_Num7));
  drawn.CopyPicture(El::Im_NumPos3, El::Im_NumBlank);
  EXPECT_EQ(PixelAt(p), ColourOf(El::Im_Base2));
}

TEST_F(FaceWindowTest, TheTopmostVisibleElementTakesTheMouseSeeThroughPixelsIncluded) {
  EXPECT_EQ(face.ElementAt(LeftHalf(El::Im_Gioc1)), El::Im_Gioc1);
  EXPECT_EQ(face.ElementAt(Centre(El::Im_Man1)), El::Im_Base2);  // hidden: what lies beneath
  drawn.Show(El::Im_Man1);
  EXPECT_EQ(face.ElementAt(LeftHalf(El::Im_Man1)), El::Im_Man1);
  EXPECT_EQ(face.ElementAt(Centre(El::Puls_SoundOn)), El::Puls_SoundOn);
  drawn.Hide(El::Puls_SoundOn);
  EXPECT_EQ(face.ElementAt(Centre(El::Puls_SoundOn)), El::Puls_SoundOff);
  EXPECT_EQ(face.ElementAt({2, 370}), El::Im_Base);  // never a hidden picture source
}

TEST_F(FaceWindowTest, ALeftDragMovesTheFaceRightAndMiddleDragsDoNot) {
  struct Case {
    const char* what;
    Qt::MouseButton button;
    QPoint press;  // in the window
    QPoint moved_by;
  };
  const Case cases[] = {
      {"left on the photo", Qt::LeftButton, {10, 10}, {20, 15}},
      {"left on a segment", Qt::LeftButton, Centre(El::Im_Gioc2), {20, 15}},
      {"right on the photo", Qt::RightButton, {10, 10}, {0, 0}},
      {"middle on the photo", Qt::MiddleButton, {10, 10}, {0, 0}},
      {"left on the mode button", Qt::LeftButton, Centre(El::Puls_Modo), {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    face.move(100, 100);
    const QPoint start = face.pos();
    const QPoint press = start + c.press;
    SendMouse(QEvent::MouseButtonPress, press, c.button, c.button);
    // Two moves: the grabbed point follows the pointer, each relative to the moved window.
    SendMouse(QEvent::MouseMove, press + QPoint(12, 5), Qt::NoButton, c.button);
    SendMouse(QEvent::MouseMove, press + QPoint(20, 15), Qt::NoButton, c.button);
    SendMouse(QEvent::MouseButtonRelease, press + QPoint(20, 15), c.button, Qt::NoButton);
    EXPECT_EQ(face.pos() - start, c.moved_by);
  }
}

TEST_F(FaceWindowTest, HintsAndCursorsFollowTheElementUnderTheMouse) {
  struct Case {
    El el;
    Qt::CursorShape cursor;
    QString hint;
  };
  const Case cases[] = {
      {El::Puls_Modo, Qt::PointingHandCursor, "Click to switch between modes"},
      {El::Puls_SoundOn, Qt::PointingHandCursor, "Click to turn sound off"},
      {El::Im_Puls_Dx, Qt::WhatsThisCursor, "Use right-arrow key to start or to move right"},
      {El::Im_Gioc2, Qt::ArrowCursor, ""},
  };
  face.move(0, 0);
  face.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(Info(c.el).name.data());
    const QPoint p = Centre(c.el);
    SendMouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(face.cursor().shape(), c.cursor);
    QHelpEvent help(QEvent::ToolTip, p, face.mapToGlobal(p));
    QApplication::sendEvent(&face, &help);
    if (c.hint.isEmpty())
      EXPECT_FALSE(help.isAccepted()) << "no hint to show";
    else
      EXPECT_EQ(QToolTip::text(), c.hint);
    QToolTip::hideText();
  }
}

TEST_F(FaceWindowTest, ClosingTheFaceEndsTheProgramWhateverElseIsOpen) {
  QWidget other;  // the About window, say
  other.show();
  face.show();
  QTimer::singleShot(0, &face, [this] { face.close(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });  // guards against a hang
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(FaceWindowTest, APressStoresTheAnchorRelativeToThePressedPicture) {
  face.move(0, 0);
  const QPoint p = Centre(El::Im_Gioc2);
  SendMouse(QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
  SendMouse(QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(device.handheld.Pointer().drag_x, p.x() - Info(El::Im_Gioc2).left);
  EXPECT_EQ(device.handheld.Pointer().drag_y, p.y() - Info(El::Im_Gioc2).top);
}

// Only changed elements' rectangles are drawn again: after any run of changes, each drawn as
// it comes, the window shows what a new window draws from scratch.
TEST_F(FaceWindowTest, AfterEveryChangeTheFaceMatchesAFreshDrawing) {
  const std::vector<std::function<void(FaceState&)>> changes = {
      [](FaceState& f) { f.Show(El::Im_Man1); },
      [](FaceState& f) { f.Show(El::Im_Moneta11); },
      [](FaceState& f) { f.Hide(El::Im_Gioc1B); },  // uncovers the gambler beneath
      [](FaceState& f) { f.CopyPicture(El::Im_NumPos2, El::Im_Num4); },
      [](FaceState& f) { f.Hide(El::Im_Base2); },  // a large element under many others
      [](FaceState& f) { f.Hide(El::Im_Man1); },
      [](FaceState& f) { f.Show(El::Im_Base2); },
      [](FaceState& f) { f.CopyPicture(El::Im_NumPos2, El::Im_NumBlank); },
  };
  face.grab();
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    changes[i](drawn);
    const QImage kept = face.grab().toImage();
    FaceState other;
    for (std::size_t k = 0; k <= i; ++k) changes[k](other);
    FaceWindow fresh{device.handheld, other, pictures};
    EXPECT_EQ(kept, fresh.grab().toImage());
  }
}

}  // namespace
}  // namespace mf
