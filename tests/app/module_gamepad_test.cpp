// The gamepad module loaded and started off the GUI thread, its pads' buttons delivered on it;
// without the module, nothing at all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <utility>
#include <vector>

#include "app/module_gamepad.h"
#include "support/virtual_pad.h"

namespace mf::testing {
namespace {

using Told = std::vector<std::pair<MoneyfallPadButton, bool>>;

TEST(ModuleGamepad, WithoutTheModuleNothingHappensAndNothingIsSaid) {
  QTemporaryDir empty;
  ::testing::internal::CaptureStderr();
  Told told;
  {
    // The inner scope destroys the pad before stderr is read, so anything printed while it shuts
    // down is caught too; with no module in the empty folder, nothing may be printed and the
    // listener is never called.
    ModuleGamepad pad(empty.path(), [&](MoneyfallPadButton b, bool down) { told.emplace_back(b, down); });
    EXPECT_FALSE(pad.WaitStarted());
    pad.SetAttentive(true);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(told.empty());
}

TEST(ModuleGamepad, ButtonsComeOnTheGuiThreadAndAnUnpluggedPadLetsGo) {
  Told told;
  bool off_gui_thread = false;
  ModuleGamepad pad(MONEYFALL_BUILD_DIR, [&](MoneyfallPadButton b, bool down) {
    // The flag is or-ed in, so one call off the GUI thread keeps it set even if later calls come
    // on the GUI thread.
    off_gui_thread |= QThread::currentThread() != qApp->thread();
    told.emplace_back(b, down);
  });
  ASSERT_TRUE(pad.WaitStarted());
  pad.SetAttentive(true);
  VirtualPad virtual_pad;
  ASSERT_TRUE(virtual_pad.Plugged()) << SDL_GetError();
  virtual_pad.Set(SDL_CONTROLLER_BUTTON_Y, true);
  // qWaitFor runs the event loop while it waits, so deliveries queued to the GUI thread can
  // arrive, for up to 5000 ms.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 5000));
  EXPECT_EQ(told, (Told{{MONEYFALL_PAD_Y, true}}));
  // Y is still held when the pad goes away, so its release must still be told.
  virtual_pad.Unplug();
  EXPECT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }, 5000));
  EXPECT_EQ(told, (Told{{MONEYFALL_PAD_Y, true}, {MONEYFALL_PAD_Y, false}}));
  EXPECT_FALSE(off_gui_thread);
}

}  // namespace
}  // namespace mf::testing
