// The floor for start-up figures: what any program that shows our splash window pays, and
// nothing else (no device, no sound, no face). Its text loads the fonts a bare window never
// touches.
#include <QApplication>

#include "info/font_set_loader.h"
#include "info/splash_form.h"

int main(int argc, char** argv) {
  // As the program does: the font configuration is read while the toolkit starts.
  mf::FontSetLoader fonts;
  QApplication app(argc, argv);
  fonts.Wait();
  mf::TSplashForm splash(nullptr, nullptr);
  splash.ShowCentred();
  return app.exec();
}
