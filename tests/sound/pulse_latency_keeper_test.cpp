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

#include "support/temp_folder.h"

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

// Every test runs with a home, config and runtime folder of its own: libpulse writes its cookie
// into the config folder, and the private servers put their socket into the runtime folder.
class PulseLatencyKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "PULSE_SERVER"}) {
      const char* value = getenv(name);
      saved_env_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    setenv("HOME", (dir_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_ / "home/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + (dir_ / "pulse/native").string()).c_str(), 1);
    fs::create_directories(dir_ / "home/config");
  }
  void TearDown() override {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    for (const auto& [name, value] : saved_env_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

  // A PulseAudio server of this test's own, with the modules given (and its native socket);
  // skips the test where PulseAudio or pactl is not installed.
  void StartServer(const std::vector<std::string>& modules) {
    if (system("command -v pulseaudio >/dev/null && command -v pactl >/dev/null") != 0)
      GTEST_SKIP() << "PulseAudio or pactl is not installed";
    std::vector<std::string> args = {"pulseaudio",
                                     "-n",
                                     "--daemonize=no",
                                     "--exit-idle-time=-1",
                                     "--use-pid-file=no",
                                     "--disallow-exit=yes",
                                     "--log-target=file:" + (dir_ / "server.log").string(),
                                     "--load=module-native-protocol-unix auth-anonymous=1"};
    for (const std::string& module : modules) args.push_back("--load=" + module);
    server_ = fork();
    ASSERT_GE(server_, 0);
    if (server_ == 0) {
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execvp("pulseaudio", argv.data());
      _exit(127);
    }
    for (int i = 0; i < 250 && !fs::exists(dir_ / "pulse/native"); ++i)
      std::this_thread::sleep_for(milliseconds(20));
    ASSERT_TRUE(fs::exists(dir_ / "pulse/native")) << "the server did not start";
  }

  // What `pactl list` says of the null sink or of the sink inputs.
  static std::string Pactl(const char* what) {
    std::string out;
    const std::string command = std::string("LC_ALL=C pactl list ") + what + " 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
      pclose(pipe);
    }
    return out;
  }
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

  testing::TempFolder temp_{"mf_pulse"};
  const fs::path& dir_ = temp_.Path();
  pid_t server_ = 0;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_env_;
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
