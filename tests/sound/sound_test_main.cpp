#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// SDL's output before the filter, which gets every message the filter lets through.
struct Output {
  SDL_LogOutputFunction function = nullptr;
  void* data = nullptr;
};

// SDL's disk driver, which these tests use in place of a sound card on purpose, announces
// itself at every opening as a critical message: "You are using the SDL disk i/o audio
// driver!" and " Writing to file [...]". Those two go; every other message is printed.
void DropDiskDriverNotice(void* next, int category, SDL_LogPriority priority,
                          const char* message) {
  if (category == SDL_LOG_CATEGORY_AUDIO && priority == SDL_LOG_PRIORITY_CRITICAL &&
      (std::strstr(message, "SDL disk i/o audio driver") != nullptr ||
       std::strstr(message, "Writing to file [") != nullptr))
    return;
  const auto* output = static_cast<const Output*>(next);
  output->function(output->data, category, priority, message);
}

}  // namespace

int main(int argc, char** argv) {
  Output sdl;
  SDL_LogGetOutputFunction(&sdl.function, &sdl.data);
  SDL_LogSetOutputFunction(&DropDiskDriverNotice, &sdl);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
