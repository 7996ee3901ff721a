#pragma once

// The device's ports as tests and benches fake them: every call recorded, failures on
// request, time and draws set by hand.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/device_error.h"
#include "game/high_score_store.h"
#include "game/sound_cues.h"
#include "game/device_ports.h"
#include "game/time_source.h"

namespace mf::testing {

// The short name of a cue: "Beep2" for MediaPlayerBeep2.
inline std::string CueName(Cue cue) {
  return std::string(kCueTable[static_cast<std::size_t>(cue)].name.substr(11));
}

// Counts every play and stop and records every open, play and stop in order ("play Beep"),
// unless told to keep no log (long runs); opening a cue listed in `failing` throws with the
// given text.
class FakeCues final : public SoundCues {
 public:
  void Open(Cue cue, std::string_view file) override {
    Record("open ", cue);
    files.emplace_back(file);
    if (auto f = failing.find(cue); f != failing.end()) throw DeviceError(f->second);
  }
  void Play(Cue cue) override {
    ++calls;
    Record("play ", cue);
  }
  void Stop(Cue cue) override {
    ++calls;
    Record("stop ", cue);
  }
  void Pause() override {
    if (keep_log) log.emplace_back("pause");
  }
  void Resume() override {
    if (keep_log) log.emplace_back("resume");
  }

  // The calls since the last Take, and forget them.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  bool keep_log = true;
  long calls = 0;  // plays and stops
  std::vector<std::string> log;
  std::vector<std::string> files;
  std::map<Cue, std::string> failing;

 private:
  void Record(const char* what, Cue cue) {
    if (keep_log) log.push_back(what + CueName(cue));
  }
};

// Value names compared without regard to case, as in the real store.
class FakeStore final : public HighScoreStore {
 public:
  void Open() override { opened = true; }
  int ReadInteger(std::string_view name, int default_value) override {
    reads.emplace_back(name);
    const std::string key = Lower(name);
    if (wrong_type.count(key)) throw InvalidDataType(name);
    const auto v = values.find(key);
    return v == values.end() ? default_value : v->second;
  }
  void WriteInteger(std::string_view name, int value) override {
    if (fail_writes) throw FailedToSetData(name);
    writes.emplace_back(std::string(name), value);
    values[Lower(name)] = value;
  }

  static std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
  }

  bool opened = false;
  bool fail_writes = false;
  std::map<std::string, int> values;  // by lower-case name
  std::set<std::string> wrong_type;   // lower-case names whose value is not text
  std::vector<std::string> reads;
  std::vector<std::pair<std::string, int>> writes;
};

// A time of day that stays where the test puts it.
class FakeTime final : public TimeSource {
 public:
  TimeOfDay Now() const override { return now; }
  TimeOfDay now{10, 30, 15, 250};
};

// Draws come from the script; once it is used up they cycle 0, 1, 2, 3.
class ScriptedRandom final : public RandomSource {
 public:
  void Seed(std::uint32_t seed) override { seeds.push_back(seed); }
  int Draw(int range) override {
    ++draws;
    if (!script.empty()) {
      const int p = script.front();
      script.pop_front();
      return p;
    }
    return fallback_++ % range;
  }

  std::deque<int> script;
  std::vector<std::uint32_t> seeds;
  int draws = 0;

 private:
  int fallback_ = 0;
};

class RecordingErrors final : public ErrorSink {
 public:
  void ShowError(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// All five, for a test that needs a device and none of its ports in particular.
struct FakePorts {
  DevicePorts Ports() { return DevicePorts{cues, store, time, random, errors}; }

  FakeCues cues;
  FakeStore store;
  FakeTime time;
  ScriptedRandom random;
  RecordingErrors errors;
};

}  // namespace mf::testing
