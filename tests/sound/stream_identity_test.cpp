// The sound stream as the system's mixer shows it: the program's name, its icon and the
// stream's name, read back from a private PulseAudio server through pactl.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "pcm_files.h"
#include "private_pulse_server.h"
#include "sound/sdl_sound_cues.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// The block of `pactl list sink-inputs` that describes SDL's stream (not the latency keeper's).
std::string SdlSinkInput(const std::string& list) {
  std::size_t at = 0;
  while ((at = list.find("Sink Input #", at)) != std::string::npos) {
    const std::size_t end = list.find("Sink Input #", at + 1);
    const std::string block = list.substr(at, end == std::string::npos ? end : end - at);
    if (block.find("latency keeper") == std::string::npos) return block;
    at = end;
  }
  return {};
}

std::size_t Count(const std::string& list, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = list.find(what); at != std::string::npos; at = list.find(what, at + 1)) ++n;
  return n;
}

class StreamIdentityTest : public testing::PrivatePulseServer {
 protected:
  // The sink inputs of a private server with a null sink while the cues play there through
  // SDL's PulseAudio driver, once `ready` holds for them (or as they are after two seconds).
  std::string SinkInputsWhileOpen(const std::function<bool(const std::string&)>& ready) {
    StartServer({"module-null-sink sink_name=test"});
    if (IsSkipped()) return {};
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    unsetenv("PULSE_PROP_application.icon_name");
    const fs::path old_cwd = fs::current_path();
    fs::current_path(dir_);
    test::WriteFlatWav("cue.wav", 4410, 1000);
    std::string list;
    {
      SdlSoundCues cues;
      cues.Open(Cue::Avvio, "cue.wav");
      EXPECT_TRUE(cues.DeviceOpen());
      for (int i = 0; i < 100 && !ready(list = Pactl("sink-inputs")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    fs::current_path(old_cwd);
    return list;
  }
};

TEST_F(StreamIdentityTest, TheMixerShowsTheProgramsNameAndIconAndTheStreamsName) {
  const std::string list =
      SinkInputsWhileOpen([](const std::string& l) { return !SdlSinkInput(l).empty(); });
  if (IsSkipped()) return;
  const std::string input = SdlSinkInput(list);
  ASSERT_FALSE(input.empty()) << list;
  for (const std::string property :
       {"application.name = \"Moneyfall Simulator\"", "media.name = \"Game sounds\"",
        "application.icon_name = \"org.example.Quillon.Moneyfall\""})
    EXPECT_NE(input.find(property), std::string::npos) << property << " in\n" << input;
}

// The latency keeper's stream is one the mixers leave out, as they leave out system sounds
// (the event role's restore name is what they look for): the program shows one stream.
TEST_F(StreamIdentityTest, TheMixerListsOneStreamOfTheProgram) {
  const std::string list =
      SinkInputsWhileOpen([](const std::string& l) { return Count(l, "Sink Input #") >= 2; });
  if (IsSkipped()) return;
  // SDL's stream and the keeper's, which alone is marked as a system sound.
  ASSERT_EQ(Count(list, "Sink Input #"), 2u) << list;
  EXPECT_EQ(Count(list, "module-stream-restore.id = \"sink-input-by-media-role:event\""), 1u)
      << list;
  EXPECT_EQ(Count(list, "media.role = \"event\""), 1u) << list;
  EXPECT_EQ(SdlSinkInput(list).find("media.role"), std::string::npos) << list;
  // The keeper is on the sink SDL plays on.
  EXPECT_EQ(Count(list, "Sink: 0"), 2u) << list;
}

// A name or icon the user set in the environment stays theirs.
TEST_F(StreamIdentityTest, TheEnvironmentsOwnChoiceWins) {
  setenv("PULSE_PROP_application.icon_name", "users-icon", 1);
  NameSoundStream({"A", "B", "C"});
  EXPECT_STREQ(getenv("PULSE_PROP_application.icon_name"), "users-icon");
  unsetenv("PULSE_PROP_application.icon_name");
  NameSoundStream({"A", "B", "C"});
  EXPECT_STREQ(getenv("PULSE_PROP_application.icon_name"), "C");
  NameSoundStream();  // the program's own names again, for what follows in this process
}

}  // namespace
}  // namespace mf
