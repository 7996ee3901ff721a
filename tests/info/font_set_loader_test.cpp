// The font set loader reads the font configuration on a worker while the GUI thread goes on.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "info/font_set_loader.h"
#include "info/info_label.h"

namespace mf {
namespace {

TEST(FontSetLoader, TheSplashFontsResolveTheSameWhileItLoadsAndAfter) {
  // Each test runs in a process of its own, so the GUI thread's first lookup races the worker.
  FontSetLoader loader;
  const QString during = QFontInfo(PixelFont("Arial", 12, true)).family();
  loader.Wait();
  loader.Wait();  // waiting again returns at once
  EXPECT_FALSE(during.isEmpty());
  EXPECT_EQ(QFontInfo(PixelFont("Arial", 12, true)).family(), during);
  EXPECT_EQ(QFontInfo(PixelFont("Arial", 11, false)).family(), during);
}

}  // namespace
}  // namespace mf
