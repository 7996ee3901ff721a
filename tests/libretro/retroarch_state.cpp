// The test frontend's side of the RetroArch smoke test.
//   retroarch_state save STATE        a save state of a game in play, for RetroArch to load
//   retroarch_state match STATE SHOT FRAMES
//                                     runs on from the state and says which frame equals SHOT
//                                     (raw 8-bit RGB, 662 x 375), if any within FRAMES
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_frontend.h"

namespace {

using mf::testing::TestFrontend;

std::vector<std::uint8_t> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Save(const char* path) {
  TestFrontend f({});
  f.Run(5);
  f.Tap(RETRO_DEVICE_ID_JOYPAD_START);  // game A
  f.Tap(RETRO_DEVICE_ID_JOYPAD_RIGHT);  // start
  // Walk the man across now and then while the first coins fall.
  f.Run(300, [&](int i) {
    f.Hold(RETRO_DEVICE_ID_JOYPAD_RIGHT, i % 90 == 60);
    f.Hold(RETRO_DEVICE_ID_JOYPAD_LEFT, i % 90 == 20);
  });
  const auto state = f.Save();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(state.data()),
             static_cast<std::streamsize>(state.size()));
  return 0;
}

int Match(const char* state_path, const char* shot_path, int frames) {
  const auto shot = ReadAll(shot_path);
  TestFrontend f({});
  f.Run(1);
  if (!f.Load(ReadAll(state_path))) {
    std::fprintf(stderr, "the state was refused\n");
    return 1;
  }
  for (int n = 1; n <= frames; ++n) {
    f.Run(1);
    if (shot.size() != f.Frame().size() * 3) {
      std::fprintf(stderr, "the screenshot has %zu bytes, a frame %zu\n", shot.size(),
                   f.Frame().size() * 3);
      return 1;
    }
    bool same = true;
    for (std::size_t i = 0; i < f.Frame().size() && same; ++i) {
      const std::uint32_t p = f.Frame()[i];
      same = shot[3 * i] == ((p >> 16) & 0xFF) && shot[3 * i + 1] == ((p >> 8) & 0xFF) &&
             shot[3 * i + 2] == (p & 0xFF);
    }
    if (same) {
      std::printf("RetroArch showed the core's frame %d after the state, pixel for pixel\n", n);
      return 0;
    }
  }
  std::fprintf(stderr, "the screenshot is none of the %d frames after the state\n", frames);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "save" && argc == 3) return Save(argv[2]);
  if (mode == "match" && argc == 5) return Match(argv[2], argv[3], std::stoi(argv[4]));
  std::fprintf(stderr, "usage: %s save STATE | match STATE SHOT FRAMES\n", argv[0]);
  return 2;
}
