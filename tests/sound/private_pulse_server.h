#pragma once

// A PulseAudio server of the test's own, and pactl to read what it holds.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace mf::testing {

namespace fs = std::filesystem;

// Every test runs with a home, config and runtime folder of its own: libpulse writes its cookie
// into the config folder, and the private servers put their socket into the runtime folder.
class PrivatePulseServer : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "PULSE_SERVER",
                             "SDL_AUDIODRIVER", "PULSE_PROP_application.icon_name"}) {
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
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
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

  testing::TempFolder temp_{"mf_pulse"};
  const fs::path& dir_ = temp_.Path();
  pid_t server_ = 0;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_env_;
};

}  // namespace mf::testing
