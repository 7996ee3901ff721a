// The sound module as the program loads it: through its C entry points only, by name.
#include "sound/sound_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pcm_files.h"
#include "support/temp_folder.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

template <typename Entry>
Entry Find(void* module, const char* name) {
  return reinterpret_cast<Entry>(dlsym(module, name));
}

class SoundModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = dlopen(MONEYFALL_SOUND_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    create_ = Find<decltype(&moneyfall_sound_create)>(module_, "moneyfall_sound_create");
    destroy_ = Find<decltype(&moneyfall_sound_destroy)>(module_, "moneyfall_sound_destroy");
    open_ = Find<decltype(&moneyfall_sound_open)>(module_, "moneyfall_sound_open");
    play_ = Find<decltype(&moneyfall_sound_play)>(module_, "moneyfall_sound_play");
    for (void* entry : {reinterpret_cast<void*>(create_), reinterpret_cast<void*>(destroy_),
                        reinterpret_cast<void*>(open_), reinterpret_cast<void*>(play_)})
      ASSERT_NE(entry, nullptr) << dlerror();
    // Opened on the disk driver of the test's environment, writing into the test's folder.
    setenv("SDL_DISKAUDIOFILE", (folder_.Path() / "out.raw").c_str(), 1);
  }
  // Never unloaded, as in the program: SDL may keep threads of its own.

  std::string Open(MoneyfallSound* sound, int cue, const std::string& file) {
    const char* failure = open_(sound, cue, file.data(), file.size());
    return failure == nullptr ? std::string() : std::string(failure);
  }

  static void RecordSilenceTimer(void* asked, long milliseconds) {
    static_cast<std::vector<long>*>(asked)->push_back(milliseconds);
  }

  testing::TempFolder folder_{"sound_module"};
  void* module_ = nullptr;
  decltype(&moneyfall_sound_create) create_ = nullptr;
  decltype(&moneyfall_sound_destroy) destroy_ = nullptr;
  decltype(&moneyfall_sound_open) open_ = nullptr;
  decltype(&moneyfall_sound_play) play_ = nullptr;
};

TEST_F(SoundModuleTest, OpensCuesAndHandsFailuresBackAsText) {
  std::vector<long> asked;
  MoneyfallSound* sound = create_(&SoundModuleTest::RecordSilenceTimer, &asked);
  ASSERT_NE(sound, nullptr);

  const std::string missing = (folder_.Path() / "MISSING.WAV").string();
  EXPECT_NE(Open(sound, 0, missing).find("MISSING.WAV"), std::string::npos);
  // The opening of the device asked for the silence that closes it again.
  EXPECT_EQ(asked, std::vector<long>{3000});

  const fs::path wav = folder_.Path() / "BEEP.WAV";
  test::WriteFlatWav(wav, 441, 1000);
  // The file's name is taken by its length: what follows it is not part of it.
  const std::string padded = wav.string() + "_and_more";
  EXPECT_EQ(open_(sound, 6, padded.data(), wav.string().size()), nullptr);
  play_(sound, 6);

  EXPECT_NE(Open(sound, 7, wav.string()), "") << "a cue past the seventh";
  EXPECT_NE(Open(sound, -1, wav.string()), "");
  play_(sound, 7);
  destroy_(sound);
  destroy_(nullptr);
}

}  // namespace
}  // namespace mf
