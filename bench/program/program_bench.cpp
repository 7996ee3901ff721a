// Figures of the running program, measured in process on a real X server: how late the game
// timers tick while a game is played, and how long a key press takes to reach the screen.
// Each is measured idle and with one core kept busy by a spinning thread.
//
// Usage: program_bench [--seconds N] [--presses N] [--give-up N] [--offscreen | --display]
//   --seconds N   length of each play run (default 60)
//   --presses N   arrow presses for the key-to-paint runs (default 400)
//   --give-up N   the player stops moving after N s of a game, so games end (default 35; 0 never)
//   --offscreen   Qt's offscreen platform instead of a private Xvfb
//   --display     the X server in $DISPLAY instead of a private Xvfb
//   --idle-only   skip the runs with one core busy
//   --play-only   skip the key-to-paint runs
// Run it from the build folder, as the program runs from its own: the sound cues are found in
// SOUND/ of the current folder, and without them the program plays silently (one device error).
#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "face_input.h"
#include "paint_latency.h"
#include "player_bot.h"
#include "private_display.h"
#include "program_stack.h"
#include "tick_recorder.h"

namespace {

using mf::bench::PaintLatency;
using mf::bench::ProgramStack;

struct Options {
  int seconds = 60;
  int presses = 400;
  int give_up = 35;
  bool offscreen = false;
  bool existing_display = false;
  bool idle_only = false;
  bool play_only = false;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--seconds") == 0 && more)
      o.seconds = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--presses") == 0 && more)
      o.presses = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--give-up") == 0 && more)
      o.give_up = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--offscreen") == 0)
      o.offscreen = true;
    else if (std::strcmp(argv[i], "--idle-only") == 0)
      o.idle_only = true;
    else if (std::strcmp(argv[i], "--play-only") == 0)
      o.play_only = true;
    else if (std::strcmp(argv[i], "--display") == 0)
      o.existing_display = true;
  }
  return o;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

void PrintSeries(const char* label, const std::vector<double>& ms) {
  std::printf("    %-34s n %6zu  p50 %7.3f ms  p99 %7.3f ms  max %7.3f ms\n", label, ms.size(),
              Percentile(ms, 0.5), Percentile(ms, 0.99), Percentile(ms, 1.0));
}

void PrintNotable(const char* label, const std::vector<mf::bench::TickRecorder::Notable>& list) {
  std::printf("    %s:", label);
  for (const auto& n : list) std::printf(" %s %.2f ms (at %.1f s);", n.timer.c_str(), n.ms, n.at_s);
  std::printf("\n");
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five;
  in >> one >> five;
  return one + " " + five;
}

// One core kept busy by a spinning thread while it lives (when asked to).
class Burner {
 public:
  explicit Burner(bool on) {
    if (on)
      thread_ = std::thread([this] {
        volatile unsigned long x = 0;
        while (!stop_.load(std::memory_order_relaxed)) x = x + 1;
      });
  }
  ~Burner() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The floor under any timer that sleeps: how much later than asked the system wakes a
// thread from a 5 ms sleep (a virtual machine often wakes its threads late). A thread of its
// own sleeps again and again while the program runs, so the floor is measured under the same
// load, moment by moment, as the ticks it is compared with.
class SleepOvershoot {
 public:
  SleepOvershoot()
      : thread_([this] {
          while (!stop_.load(std::memory_order_relaxed)) {
            const auto start = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ms_.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count() -
                5.0);
          }
        }) {}
  ~SleepOvershoot() { Stop(); }

  const std::vector<double>& Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return ms_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<double> ms_;
  std::thread thread_;
};

void RunEventsFor(std::chrono::milliseconds length) {
  QEventLoop loop;
  QTimer end;
  end.setSingleShot(true);
  end.setTimerType(Qt::PreciseTimer);
  QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
  end.start(length);
  loop.exec();
}

qreal PixelRatio() {
  return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio()
                                          : 1.0;
}

void PlayRun(const Options& o, bool busy) {
  const std::string load_before = LoadAverage();
  Burner burner(busy);
  SleepOvershoot sleeper;
  ProgramStack stack(PixelRatio());
  mf::bench::TickRecorder ticks(stack.parts.handheld, stack.parts.driver);
  PaintLatency key_paints(stack.face);
  mf::bench::PlayerBot bot(stack.parts.handheld, stack.face, key_paints,
                           std::chrono::seconds(o.give_up));
  bot.Start();
  RunEventsFor(std::chrono::seconds(o.seconds));
  const std::vector<double>& overshoot = sleeper.Stop();

  const auto& t = bot.Counts();
  std::printf("  %s, %d s of play (load average before %s, after %s):\n",
              busy ? "one core busy" : "idle", o.seconds, load_before.c_str(),
              LoadAverage().c_str());
  std::printf(
      "    player: %d games, %d game overs, %d coins caught, best score %d, %d bonus "
      "games, %d lever pulls, %d moves; device errors %d\n",
      t.games, t.game_overs, t.coins_caught, t.best_score, t.bonus_games, t.lever_pulls, t.moves,
      stack.Errors());
  if (!stack.parts.errors.Pending().isEmpty())
    std::printf("    first device error: %s\n",
                stack.parts.errors.Pending().front().toUtf8().constData());
  std::printf("    ticks by timer:");
  for (const auto& [name, count] : ticks.TicksByTimer())
    std::printf(" %s %ld", name.c_str(), count);
  std::printf("\n");
  PrintSeries("every tick, late vs its due time", ticks.LateMs());
  PrintSeries("(the system: 5 ms sleep overshoot)", overshoot);
  std::printf("    every tick's p99 above the system's: %.3f ms (goal <= 0.5 ms)\n",
              Percentile(ticks.LateMs(), 0.99) - Percentile(overshoot, 0.99));
  PrintSeries("earliest due tick at each wake", ticks.WakeLateMs());
  PrintSeries("tick handler run time", ticks.HandlerMs());
  PrintSeries("face update (paint + flush) time", stack.face.update_ms);
  const auto& run = ticks.LongestRun();
  std::printf(
      "    drift: longest run %s (%d ms), %ld ticks over %.1f s, last tick %.3f ms "
      "after start + n x interval\n",
      run.timer.c_str(), run.interval_ms, run.ticks, run.seconds, run.last_late_ms);
  PrintNotable("latest ticks", ticks.Latest(5));
  PrintNotable("slowest handlers", ticks.Slowest(3));
  if (ticks.Inferred() > 0)
    std::printf("    (%ld ticks' due times taken from the phase rule)\n", ticks.Inferred());
  PrintSeries("player's arrow press to paint done", key_paints.ToPaintMs());
  PrintSeries("... and handed to the display", key_paints.ToFlushMs());
  std::fflush(stdout);
}

void PressRun(const Options& o, bool busy) {
  const std::string load_before = LoadAverage();
  Burner burner(busy);
  ProgramStack stack(PixelRatio());
  PaintLatency key_paints(stack.face);
  // A game runs meanwhile: game A armed and started, then arrows pressed and released in
  // turn, left and right, 25 ms apart; each press hides its arrow button's picture and, while
  // the game is on, moves the man.
  mf::bench::SendClick(stack.face, mf::El::Puls_Modo, true);
  mf::bench::SendClick(stack.face, mf::El::Puls_Modo, false);
  mf::bench::SendKey(stack.face, Qt::Key_Right, true);
  mf::bench::SendKey(stack.face, Qt::Key_Right, false);
  RunEventsFor(std::chrono::milliseconds(800));

  int presses = 0;
  bool held = false;
  QEventLoop loop;
  QTimer step;
  step.setInterval(std::chrono::milliseconds(25));
  QObject::connect(&step, &QTimer::timeout, [&] {
    const Qt::Key key = presses % 2 ? Qt::Key_Left : Qt::Key_Right;
    if (held) {
      mf::bench::SendKey(stack.face, key, false);
      held = false;
      ++presses;
      if (presses == o.presses) loop.quit();
      return;
    }
    const mf::El button = key == Qt::Key_Left ? mf::El::Im_Puls_Sx : mf::El::Im_Puls_Dx;
    if (stack.parts.handheld.Face().Visible(button)) key_paints.Expect(mf::bench::RectOf(button));
    mf::bench::SendKey(stack.face, key, true);
    held = true;
  });
  step.start();
  loop.exec();

  std::printf("  %s, %d presses (load average before %s, after %s):\n",
              busy ? "one core busy" : "idle", presses, load_before.c_str(), LoadAverage().c_str());
  PrintSeries("arrow press to paint done", key_paints.ToPaintMs());
  PrintSeries("... and handed to the display", key_paints.ToFlushMs());
  if (key_paints.Unpainted() > 0)
    std::printf("    %d presses never painted\n", key_paints.Unpainted());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);

  // The program's surroundings: no sound card needed, high scores in a folder of our own.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  char config_home[] = "/tmp/moneyfall-program-bench-XXXXXX";
  if (!mkdtemp(config_home)) return 1;
  setenv("XDG_CONFIG_HOME", config_home, 1);

  std::unique_ptr<mf::bench::PrivateDisplay> display;
  if (o.offscreen) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else {
    if (!o.existing_display) {
      display = std::make_unique<mf::bench::PrivateDisplay>();
      if (display->Name().empty()) {
        std::fprintf(stderr, "Xvfb could not be started (or use --offscreen / --display)\n");
        return 1;
      }
      setenv("DISPLAY", display->Name().c_str(), 1);
    }
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }

  {
    QApplication app(argc, argv);
    std::printf("The running program on Qt platform %s%s, SDL audio driver %s, %u cores\n",
                QGuiApplication::platformName().toUtf8().constData(),
                display ? (" (private Xvfb " + display->Name() + ")").c_str() : "",
                std::getenv("SDL_AUDIODRIVER"), std::thread::hardware_concurrency());
    std::printf(
        "Game timer lateness while playing (goal: p99 <= 1.5 ms idle, <= 2 ms with one "
        "core busy, no drift)\n");
    PlayRun(o, false);
    if (!o.idle_only) PlayRun(o, true);
    if (!o.play_only) {
      std::printf("Arrow key press to repaint done, in process (goal: p99 <= 2 ms)\n");
      PressRun(o, false);
      if (!o.idle_only) PressRun(o, true);
    }
    std::fflush(stdout);
  }
  std::filesystem::remove_all(config_home);
  return 0;
}
