#include "sound/pulse_latency_keeper.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "private_pulse_server.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

TEST(DriverWantsLatencyKeeperTest, OnlySdlsPulseAudioDriver) {
  const struct {
    const char* driver;
    bool wanted;
  } cases[] = {{"pulseaudio", true}, {"pipewire", false}, {"alsa", false},
               {"disk", false},      {"dummy", false},    {"", false}};
  for (const auto& c : cases) EXPECT_EQ(DriverWantsLatencyKeeper(c.driver), c.wanted) << c.driver;
}

TEST(ServerWantsLatencyKeeperTest, OnlyPulseAudioItself) {
  EXPECT_TRUE(ServerWantsLatencyKeeper("pulseaudio"));
  EXPECT_FALSE(ServerWantsLatencyKeeper("PulseAudio (on PipeWire 0.3.65)"));
  EXPECT_FALSE(ServerWantsLatencyKeeper(""));
}

class PulseLatencyKeeperTest : public testing::PrivatePulseServer {
 protected:
  // How far ahead the sink has rendered, in ms, as the server reports its latency.
  static double SinkAheadMs() {
    std::smatch m;
    const std::string sinks = Pactl("sinks");
    if (!std::regex_search(sinks, m, std::regex("Latency: (\\d+) usec"))) return -1;
    return std::stod(m[1]) / 1000.0;
  }
  static std::string SinkState() {
    std::smatch m;
    const std::string sinks = Pactl("sinks");
    return std::regex_search(sinks, m, std::regex("State: (\\w+)")) ? m[1].str() : "";
  }
};

TEST_F(PulseLatencyKeeperTest, NoKeeperWithoutLibpulseOrAServer) {
  // No server at the address: libpulse must neither start one nor wait for one.
  EXPECT_EQ(PulseLatencyKeeper::Start({}), nullptr);
  EXPECT_EQ(PulseLatencyKeeper::Start({}, "libmoneyfall-no-such-library.so.0"), nullptr);
  // A library that is there but is not libpulse.
  EXPECT_EQ(PulseLatencyKeeper::Start({}, "libm.so.6"), nullptr);
}

TEST_F(PulseLatencyKeeperTest, AServerWithoutASinkRefusesTheKeeper) {
  StartServer({});
  if (IsSkipped()) return;
  EXPECT_EQ(PulseLatencyKeeper::Start({}), nullptr);
}

// The null sink renders seconds of silence ahead while no stream asks it for a latency; once
// the keeper is linked it holds no more than a buffer ahead, the keeper's stream is corked,
// and the sink still falls idle and is suspended.
TEST_F(PulseLatencyKeeperTest, HoldsTheNullSinkToABufferAndLetsItSuspend) {
  // The sink is suspended two seconds after it fell idle: the first look comes well before.
  StartServer({"module-null-sink sink_name=test", "module-suspend-on-idle timeout=2"});
  if (IsSkipped()) return;
  std::this_thread::sleep_for(milliseconds(100));
  ASSERT_GT(SinkAheadMs(), 100) << "the sink should have rendered ahead: the fault to fix";
  const LatencyRequest request;
  const auto keeper = PulseLatencyKeeper::Start(request);
  ASSERT_NE(keeper, nullptr);
  EXPECT_LE(SinkAheadMs(), 1000.0 * request.buffer_frames / request.frequency);
  EXPECT_NE(Pactl("sink-inputs").find("Corked: yes"), std::string::npos) << Pactl("sink-inputs");
  for (int i = 0; i < 300 && SinkState() != "SUSPENDED"; ++i)
    std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(SinkState(), "SUSPENDED");
  // libpulse kept its cookie in the test's own config folder, not in the user's.
  EXPECT_TRUE(fs::exists(dir_ / "home/config/pulse/cookie"));
}

}  // namespace
}  // namespace mf
