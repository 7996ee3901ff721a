#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>
#include <utility>
#include <vector>

namespace mf::testing {

// The program's parts as they run, in folders of the test's own.
class ProgramFolders : public ::testing::Test {
 protected:
  // The cue files are found from the current folder, as the program finds them; the high
  // scores are read from, and the rendered pictures kept in, folders of the test's own; the
  // sound goes to SDL's silent driver, whatever sound hardware the machine has.
  void SetUp() override {
    old_dir_ = QDir::currentPath();
    QDir::setCurrent(MONEYFALL_BUILD_DIR);
    Set("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    Set("XDG_CACHE_HOME", (config_.path() + "/cache").toLocal8Bit());
    Set("SDL_AUDIODRIVER", "dummy");
  }
  void TearDown() override {
    QDir::setCurrent(old_dir_);
    for (const auto& [name, value] : old_env_) value ? qputenv(name, *value) : qunsetenv(name);
  }
  // The settings file, where the high scores and the program's settings are kept.
  QString ConfFile() const { return config_.path() + "/Quillon/Moneyfall.conf"; }
  // Lays the settings file down as a hand edit would, and reads it as it stands.
  void WriteConf(const QByteArray& text) {
    QDir().mkpath(QFileInfo(ConfFile()).path());
    QFile file(ConfFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
  }
  QByteArray ReadConf() const {
    QFile file(ConfFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private:
  void Set(const char* name, const QByteArray& value) {
    old_env_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                    ? std::optional<QByteArray>(qgetenv(name))
                                    : std::nullopt);
    qputenv(name, value);
  }

  QString old_dir_;
  std::vector<std::pair<const char*, std::optional<QByteArray>>> old_env_;
  QTemporaryDir config_;
};

}  // namespace mf::testing
