// The yardstick for start-up figures: the barest Qt window, shown centred.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare window");
  window.resize(285, 300);
  window.show();
  return app.exec();
}
