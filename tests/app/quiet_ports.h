#pragma once

#include <string>
#include <vector>

#include "game/tform1.h"

namespace mf::testing {

// Ports for a device whose sound, store and clock do not matter to the test.
struct QuietPorts : SoundCues, HighScoreStore, TimeSource, RandomSource, ErrorSink {
  void Open(Cue, std::string_view) override {}
  void Play(Cue) override {}
  void Stop(Cue) override {}
  void Open() override {}
  int ReadInteger(std::string_view, int default_value) override { return default_value; }
  void WriteInteger(std::string_view, int) override {}
  TimeOfDay Now() const override { return {10, 42, 0, 0}; }
  void Seed(std::uint32_t) override {}
  int Draw(int) override { return 0; }
  void ShowError(const std::string& text) override { errors.push_back(text); }

  DevicePorts Ports() { return DevicePorts{*this, *this, *this, *this, *this}; }
  std::vector<std::string> errors;
};

}  // namespace mf::testing
