// What a player hears: the real program's sound captured by SDL's disk audio driver while
// a game starts, then cut into the stretches where something sounds.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <vector>

#include "x_session.h"

namespace mf::e2e {
namespace {

struct Stretch {
  double start_ms;
  double length_ms;
};

// The disk driver writes signed 16-bit stereo frames at 44.1 kHz; a stretch is sound with
// gaps shorter than 100 ms inside it (the notes of a jingle belong together).
std::vector<Stretch> SoundingStretches(const QByteArray& raw) {
  constexpr double kFramesPerMs = 44.1;
  const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
  const long frames = raw.size() / 4;
  std::vector<Stretch> out;
  long start = -1, last = -1;
  for (long f = 0; f < frames; ++f) {
    const bool loud = std::abs(samples[2 * f]) > 300 || std::abs(samples[2 * f + 1]) > 300;
    if (!loud) continue;
    if (start >= 0 && f - last > 100 * kFramesPerMs) {
      out.push_back({start / kFramesPerMs, (last - start) / kFramesPerMs});
      start = -1;
    }
    if (start < 0) start = f;
    last = f;
  }
  if (start >= 0) out.push_back({start / kFramesPerMs, (last - start) / kFramesPerMs});
  return out;
}

TEST(SoundHeard, TheStartJingleThenACoinBeepAtEveryCoinStep) {
  if (const auto missing = XSession::Missing())
    GTEST_SKIP() << "end-to-end tests skipped: " << missing->toStdString();
  XSession session;
  ASSERT_TRUE(session.Started());
  QTemporaryDir dir;
  const QString capture = dir.path() + "/heard.raw";
  ASSERT_TRUE(session.StartProgram(MONEYFALL_PROGRAM, MONEYFALL_BUILD_DIR,
                                   {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + capture}));
  const auto face = session.PressPlay();
  ASSERT_TRUE(face.has_value()) << "PLAY did not bring the face";
  session.ClickElement(*face, El::Puls_Modo);
  session.Key("Right");
  QThread::msleep(3500);  // the jingle, the 700 ms start delay, the first drop, two coin steps

  QFile file(capture);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const auto stretches = SoundingStretches(file.readAll());
  ASSERT_GE(stretches.size(), 2u) << "not the jingle and a beep";
  // The start jingle is the first sound: about 610 ms long.
  EXPECT_NEAR(stretches[0].length_ms, 610, 60);
  // Then short coin-step beeps, the first about 2180 ms after the start (700 ms delay, one
  // drop period, one arm delay, 30 ms, one coin step), the next one coin step (440 ms) later.
  const Stretch& beep = stretches[1];
  EXPECT_NEAR(beep.length_ms, 45, 20);
  EXPECT_NEAR(beep.start_ms - stretches[0].start_ms, 2180, 150);
  if (stretches.size() >= 3) {
    EXPECT_NEAR(stretches[2].start_ms - beep.start_ms, 440, 60);
  }
}

}  // namespace
}  // namespace mf::e2e
