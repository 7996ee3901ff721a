#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>
#include <vector>

#include "info/about_form.h"
#include "info/splash_form.h"

namespace mf::testing {

inline constexpr QRgb kPiccinaColour = 0xC03020;
inline constexpr QRgb kFotoColour = 0x2040C0;

// Test pictures: each one plain in a colour of its own, at the size the windows ask for.
inline QImage TestPicture(const QString& name, QSize device_size, qreal) {
  QImage image;
  if (name == QLatin1String("Im_Piccina")) {
    image = QImage(device_size, QImage::Format_RGB32);
    image.fill(kPiccinaColour);
  } else if (name == QLatin1String("Im_Foto")) {
    image = QImage(device_size, QImage::Format_RGB32);
    image.fill(kFotoColour);
  }
  return image;
}

// The splash window with its face and About window, opening nothing and ending nothing: what
// would be opened and how often the program would end are recorded.
class InfoWindows : public ::testing::Test {
 protected:
  InfoWindows() {
    face.setObjectName(QStringLiteral("Form1"));
    face.setFixedSize(662, 375);
    face.move(-700, 0);
    face.show();
  }
  ~InfoWindows() override {
    // Leave no popup open for the next test.
    splash.PM_Menu().close();
    QApplication::processEvents();
  }

  SplashPorts Recording() {
    return SplashPorts{[this](const QUrl& url) { opened.push_back(url); }, [this] { ++exits; },
                       [this](const QString& path, const OpenFailed&) {
                         opened.push_back(QUrl::fromLocalFile(path));
                       },
                       [this](const QString& text) { problems.push_back(text); },
                       [this] { ++settings_opened; }};
  }
  static QKeyEvent Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return QKeyEvent(QEvent::KeyPress, key, modifiers);
  }

  std::vector<QUrl> opened;
  std::vector<QString> problems;
  int exits = 0;
  int settings_opened = 0;
  QWidget face{nullptr, Qt::FramelessWindowHint};
  TAboutForm about{&TestPicture};
  TSplashForm splash{&face, &about, Recording(), &TestPicture};
};

}  // namespace mf::testing
