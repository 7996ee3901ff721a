// The view's rules as data: which zoom the steps draw at and where the zoom keys lead on
// screens of every size, and which keys are the view's.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "app/view_keys.h"
#include "app/zoom_rule.h"

namespace mf {
namespace {

TEST(ZoomRule, StepsDrawAtTheirZoomButNeverLargerThanTheScreenAllows) {
  struct Case {
    ZoomStep step;
    double fit;
    double zoom;
  };
  const Case cases[] = {
      {ZoomStep::X1, 3.2, 1},   {ZoomStep::X1_5, 3.2, 1.5}, {ZoomStep::X2, 3.2, 2},
      {ZoomStep::X3, 3.2, 3},   {ZoomStep::Fit, 3.2, 3.2},  {ZoomStep::X3, 2.4, 2.4},
      {ZoomStep::X2, 2.0, 2.0}, {ZoomStep::X1, 0.8, 0.8},   {ZoomStep::Fit, 0.8, 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ZoomStepText(c.step)) + " fit " + std::to_string(c.fit));
    EXPECT_DOUBLE_EQ(StepZoom(c.step, c.fit), c.zoom);
  }
}

TEST(ZoomRule, ZoomKeysWalkTheStepsThatFitInOrderOfSize) {
  struct Case {
    ZoomStep now;
    double fit;
    ZoomStep in, out;
  };
  const Case cases[] = {
      // A large screen: every step, "fit" the largest.
      {ZoomStep::X1, 3.2, ZoomStep::X1_5, ZoomStep::X1},
      {ZoomStep::X1_5, 3.2, ZoomStep::X2, ZoomStep::X1},
      {ZoomStep::X2, 3.2, ZoomStep::X3, ZoomStep::X1_5},
      {ZoomStep::X3, 3.2, ZoomStep::Fit, ZoomStep::X2},
      {ZoomStep::Fit, 3.2, ZoomStep::Fit, ZoomStep::X3},
      // 3x does not fit: "fit" comes after 2x, and a remembered 3x draws as "fit".
      {ZoomStep::X2, 2.4, ZoomStep::Fit, ZoomStep::X1_5},
      {ZoomStep::Fit, 2.4, ZoomStep::Fit, ZoomStep::X2},
      {ZoomStep::X3, 2.4, ZoomStep::X3, ZoomStep::X2},
      // "fit" exactly at 2x: the two draw alike, one step.
      {ZoomStep::X1_5, 2.0, ZoomStep::X2, ZoomStep::X1},
      {ZoomStep::X2, 2.0, ZoomStep::X2, ZoomStep::X1_5},
      // A screen smaller than the face: everything draws as "fit", nowhere to go.
      {ZoomStep::X1, 0.8, ZoomStep::X1, ZoomStep::X1},
      {ZoomStep::Fit, 0.8, ZoomStep::Fit, ZoomStep::Fit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ZoomStepText(c.now)) + " fit " + std::to_string(c.fit));
    EXPECT_EQ(ZoomIn(c.now, c.fit), c.in);
    EXPECT_EQ(ZoomOut(c.now, c.fit), c.out);
  }
}

// At every step and screen scale the window is exactly the face's device pixels: no blank row
// or column beside the face (at 1.25 and 1.5x the face's 703.125 rows draw as 703, and a
// window of 563 rows would be 704).
TEST(ZoomRule, TheWindowIsExactlyTheFacesDevicePixelsAtEveryStepAndScale) {
  for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
    for (const double step : {1.0, 1.5, 2.0, 3.0, 2.215, 3.323 / ratio, 1.2345}) {
      SCOPED_TRACE("ratio " + std::to_string(ratio) + ", zoom " + std::to_string(step));
      const double zoom = WholeWindowZoom(step, ratio, 662, 375);
      EXPECT_NEAR(zoom * ratio, step * ratio, 0.0205);
      for (const int side : {662, 375}) {
        const int face = WindowDevicePixels(side, zoom * ratio);
        const std::optional<int> window = WindowSide(face, ratio);
        ASSERT_TRUE(window.has_value()) << side;
        EXPECT_EQ(WindowDevicePixels(*window, ratio), face) << side;
      }
    }
  }
  // Where the step's own zoom already fills whole windows it stays, at every whole ratio.
  EXPECT_DOUBLE_EQ(WholeWindowZoom(1.5, 1, 662, 375), 1.5);
  EXPECT_DOUBLE_EQ(WholeWindowZoom(1.5, 1.25, 662, 375), 1.5);
  EXPECT_EQ(WindowSide(703, 1.25), 562);
  // At 2 an odd number of device pixels is no window's: 1.5x draws a hair smaller.
  EXPECT_EQ(WindowSide(1125, 2), std::nullopt);
  EXPECT_LT(WholeWindowZoom(1.5, 2, 662, 375), 1.5);
}

TEST(ViewKeys, CtrlPlusMinusZeroF11AndCtrlTAreTheViewsAndNothingElse) {
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<ViewAction> action;
  };
  const Case cases[] = {
      {"Ctrl++ (Shift held for +)", Qt::Key_Plus, ctrl | Qt::ShiftModifier, ViewAction::ZoomIn},
      {"Ctrl++ where + needs no Shift", Qt::Key_Plus, ctrl, ViewAction::ZoomIn},
      {"Ctrl and the keypad's +", Qt::Key_Plus, ctrl | Qt::KeypadModifier, ViewAction::ZoomIn},
      {"Ctrl+=", Qt::Key_Equal, ctrl, ViewAction::ZoomIn},
      {"Ctrl+-", Qt::Key_Minus, ctrl, ViewAction::ZoomOut},
      {"Ctrl and the keypad's -", Qt::Key_Minus, ctrl | Qt::KeypadModifier, ViewAction::ZoomOut},
      {"Ctrl+0", Qt::Key_0, ctrl, ViewAction::ActualSize},
      {"F11", Qt::Key_F11, Qt::NoModifier, ViewAction::FullScreen},
      {"Ctrl+T", Qt::Key_T, ctrl, ViewAction::OnTop},
      {"Ctrl+Up", Qt::Key_Up, ctrl, ViewAction::VolumeUp},
      {"Ctrl+Down", Qt::Key_Down, ctrl, ViewAction::VolumeDown},
      {"Up alone", Qt::Key_Up, Qt::NoModifier, std::nullopt},
      {"Ctrl+Shift+Down", Qt::Key_Down, ctrl | Qt::ShiftModifier, std::nullopt},
      {"+ alone", Qt::Key_Plus, Qt::NoModifier, std::nullopt},
      {"0 alone", Qt::Key_0, Qt::NoModifier, std::nullopt},
      {"T alone", Qt::Key_T, Qt::NoModifier, std::nullopt},
      {"Ctrl+Alt+T", Qt::Key_T, ctrl | Qt::AltModifier, std::nullopt},
      {"Ctrl+Shift+T", Qt::Key_T, ctrl | Qt::ShiftModifier, std::nullopt},
      {"Ctrl+F11", Qt::Key_F11, ctrl, std::nullopt},
      {"Ctrl+Left", Qt::Key_Left, ctrl, std::nullopt},
      {"F1, the menu's", Qt::Key_F1, Qt::NoModifier, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ViewActionFor(c.key, c.modifiers), c.action);
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(ViewActionFor(event), c.action);
  }
}

}  // namespace
}  // namespace mf
