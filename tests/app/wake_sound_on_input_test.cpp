// Every key or mouse press on the face wakes the sound cues before the face handles it;
// releases and moves do not.
#include "app/wake_sound_on_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

namespace mf::testing {
namespace {

// Logs the wakes, and the presses the window itself got, in the order they came.
struct WakeLog : SoundCues {
  void Open(Cue, std::string_view) override {}
  void Play(Cue) override {}
  void Stop(Cue) override {}
  void Wake() override { log.push_back("wake"); }
  std::vector<std::string> log;
};

struct LoggingWindow : QWidget {
  explicit LoggingWindow(std::vector<std::string>& log) : log_(log) {}
  void keyPressEvent(QKeyEvent*) override { log_.push_back("key"); }
  void mousePressEvent(QMouseEvent*) override { log_.push_back("mouse"); }
  std::vector<std::string>& log_;
};

TEST(WakeSoundOnInput, PressesWakeTheCuesBeforeTheWindowGetsThem) {
  WakeLog cues;
  LoggingWindow window(cues.log);
  new WakeSoundOnInput(window, cues);
  const QPointF at(5, 5);
  QKeyEvent key_press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QKeyEvent key_release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
  QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QMouseEvent right_press(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
  for (QEvent* event :
       std::vector<QEvent*>{&key_press, &key_release, &press, &release, &move, &right_press})
    QApplication::sendEvent(&window, event);
  EXPECT_EQ(cues.log, (std::vector<std::string>{"wake", "key", "wake", "mouse", "wake", "mouse"}));
}

}  // namespace
}  // namespace mf::testing
