// A private settings folder per test, and the tools to look at the file the store keeps.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QProcess>
#include <QSettings>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "store/settings_high_score_store.h"
#include "support/temp_folder.h"

namespace mf {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys and raw values of a settings file, or nothing if any line is not a whole
// "key=value" line of the [General] section: a torn or half-written file fails here.
inline std::optional<std::map<std::string, std::string>> ParseConf(const std::string& text) {
  std::map<std::string, std::string> values;
  if (text.empty()) return values;
  if (text.rfind("[General]\n", 0) != 0 || text.back() != '\n') return std::nullopt;
  std::size_t pos = std::string("[General]\n").size();
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty()) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

// Every test gets its own configuration folder: this process finds the store through
// QSettings::setPath (Qt reads XDG_CONFIG_HOME only once per process), the writer processes
// it starts through XDG_CONFIG_HOME.
// What a store call did, run on a thread of its own so that a call that hangs fails the test
// instead of stopping it: the error text it threw, and how long the caller waited.
struct BoundedCall {
  bool returned = false;
  std::optional<std::string> error;
  std::chrono::milliseconds waited{0};
};

// Opens a fresh store and runs `call` on it, waiting at most `bound`.
inline BoundedCall CallWithin(std::function<void(SettingsHighScoreStore&)> call,
                              std::chrono::seconds bound = std::chrono::seconds(10)) {
  struct Shared {
    std::mutex mutex;
    std::condition_variable done;
    BoundedCall result;
  };
  auto shared = std::make_shared<Shared>();
  std::thread([shared, call = std::move(call)] {
    SettingsHighScoreStore store;
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::string> error;
    try {
      store.Open();
      call(store);
    } catch (const std::exception& e) {
      error = e.what();
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    std::lock_guard lock(shared->mutex);
    shared->result = {true, error, waited};
    shared->done.notify_all();
  }).detach();
  std::unique_lock lock(shared->mutex);
  shared->done.wait_for(lock, bound, [&] { return shared->result.returned; });
  return shared->result;
}

class SettingsHighScoreStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseConfigFolder(dir_ / "config");
    // The store's private copies of the file, of this process and of the writers it starts,
    // go to a folder of the test's own too.
    fs::create_directory(RuntimeFolder());
    setenv("XDG_RUNTIME_DIR", RuntimeFolder().c_str(), 1);
  }
  fs::path RuntimeFolder() const { return dir_ / "runtime"; }

  void UseConfigFolder(const fs::path& folder) {
    config_ = folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(folder.string()));
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  fs::path ConfFile() const { return config_ / "Quillon" / "Moneyfall.conf"; }

  // Lays down a settings file as another program or a hand edit could leave it.
  void WriteConf(const std::string& general_lines) {
    fs::create_directories(ConfFile().parent_path());
    std::ofstream(ConfFile(), std::ios::binary) << "[General]\n" << general_lines;
  }
  std::map<std::string, std::string> StoredValues() {
    auto values = ParseConf(ReadText(ConfFile()));
    EXPECT_TRUE(values.has_value()) << ReadText(ConfFile());
    return values.value_or(std::map<std::string, std::string>{});
  }

  QProcess* StartWriter(const std::string& name, int value, long count,
                        std::function<void()> child_setup = {}) {
    auto* p = new QProcess;
    p->setProgram(STORE_WRITER);
    p->setArguments({QString::fromStdString(name), QString::number(value), QString::number(count)});
    if (child_setup) p->setChildProcessModifier(child_setup);
    p->start();
    EXPECT_TRUE(p->waitForStarted());
    return p;
  }
  static void Finish(QProcess* p, int expected_exit = 0) {
    if (p->state() != QProcess::NotRunning) {
      EXPECT_TRUE(p->waitForFinished(30000));
    }
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    // The store's own line, on standard output, says why a write failed.
    EXPECT_EQ(p->exitCode(), expected_exit) << p->readAllStandardError().toStdString() << "\n"
                                            << p->readAllStandardOutput().toStdString();
  }

  testing::TempFolder temp_{"mf_store"};
  const fs::path& dir_ = temp_.Path();
  fs::path config_;
  SettingsHighScoreStore store_;
};

}  // namespace mf
