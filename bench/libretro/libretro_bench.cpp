// Time per frame of the libretro core: one retro_run's work (input, the frame's ticks, the
// face's changed rectangles, the frame's samples) at 1x and 2x, while the clock runs and while
// a scripted player plays game A; and the cost of loading a save state (a full composition).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "libretro/core_session.h"

namespace {

using mf::PadButton;
using mf::libretro::CoreSession;
using mf::libretro::PadButtons;
using mf::libretro::PointerState;
using Clock = std::chrono::steady_clock;

struct Figures {
  double mean_ms, p50_ms, p99_ms, max_ms;
};

Figures Summarize(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  const auto at = [&](double q) { return ms[static_cast<std::size_t>(q * (ms.size() - 1))]; };
  return {sum / ms.size(), at(0.5), at(0.99), ms.back()};
}

// A player who starts game A and walks left and right on a fixed rhythm; a new game after each.
PadButtons Player(int frame) {
  PadButtons pad;
  const auto hold = [&](PadButton button, bool held) {
    pad.set(static_cast<std::size_t>(button), held);
  };
  const int phase = frame % 5400;  // a game every 90 s
  hold(PadButton::Start, phase >= 10 && phase < 12);
  hold(PadButton::DpadRight, (phase >= 30 && phase < 32) || (phase > 100 && frame % 40 < 2));
  hold(PadButton::DpadLeft, phase > 100 && frame % 40 >= 20 && frame % 40 < 22);
  hold(PadButton::LeftShoulder, phase >= 5390);
  return pad;
}

Figures Measure(int scale, int frames, const std::function<PadButtons(int)>& input) {
  CoreSession session({{}, 12 * 3'600'000, scale, {}});
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    const PadButtons pad = input(f);
    const auto start = Clock::now();
    session.RunFrame(pad, PointerState{});
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return Summarize(std::move(ms));
}

Figures MeasureLoads(int scale, int loads) {
  CoreSession session({{}, 12 * 3'600'000, scale, {}});
  for (int f = 0; f < 600; ++f) session.RunFrame(Player(f), PointerState{});
  std::vector<std::uint8_t> state(session.StateSize());
  session.Save(state.data(), state.size());
  std::vector<double> ms;
  for (int i = 0; i < loads; ++i) {
    const auto start = Clock::now();
    session.Load(state.data(), state.size());
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return Summarize(std::move(ms));
}

void Print(const char* what, int scale, const Figures& f) {
  std::printf("%-34s %dx: mean %.4f ms, p50 %.4f ms, p99 %.4f ms, max %.3f ms\n", what, scale,
              f.mean_ms, f.p50_ms, f.p99_ms, f.max_ms);
}

}  // namespace

int main() {
  constexpr int kFrames = 36'000;  // ten virtual minutes
  for (int scale : {1, 2}) {
    Print("retro_run, clock idle", scale,
          Measure(scale, kFrames, [](int) { return PadButtons{}; }));
    Print("retro_run, game A played", scale, Measure(scale, kFrames, Player));
    Print("save state load (full composition)", scale, MeasureLoads(scale, 200));
  }
  return 0;
}
