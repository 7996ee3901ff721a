// The modules beside the program are loaded only when safe and of the program's interface:
// a file cut short, a FIFO, a missing file or a module of another version is told in one
// sentence naming the file, and the program goes on without it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>

#include "app/module_gamepad.h"
#include "app/module_sound_cues.h"
#include "game/device_error.h"

namespace mf::testing {
namespace {

// Why the module in `folder` could not be used, as the program tells it; none when it was.
using Attempt = std::function<std::optional<std::string>(const QString& folder)>;

std::optional<std::string> LoadSound(const QString& folder) {
  try {
    ModuleSoundCues cues(folder);
  } catch (const DeviceError& e) {
    return e.what();
  }
  return std::nullopt;
}

std::optional<std::string> LoadGamepad(const QString& folder) {
  ModuleGamepad pad(folder, [](MoneyfallPadButton, bool) {});
  return pad.Failure();
}

struct ModuleCase {
  const char* what;
  const char* file;  // the module's file name
  Attempt load;
  int version;
  const char* without;
};

const ModuleCase kModules[] = {
    {"sound", "moneyfall-sound.so", LoadSound, MONEYFALL_SOUND_INTERFACE_VERSION, "sound"},
    {"gamepad", "moneyfall-gamepad.so", LoadGamepad, MONEYFALL_GAMEPAD_INTERFACE_VERSION,
     "gamepads"},
};

// What is put at the module's name, and what the program then says is wrong with it.
struct FaultCase {
  const char* what;
  std::function<void(const QString& built, const QString& target)> lay;
  std::function<std::string(const ModuleCase&)> fault;
};

void CopyCut(const QString& from, const QString& to, qint64 size) {
  QFile in(from);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QFile out(to);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(in.read(size));
}

const FaultCase kFaults[] = {
    {"nothing", [](const QString&, const QString&) {},
     [](const ModuleCase&) { return std::string("is missing"); }},
    {"a FIFO",
     [](const QString&, const QString& target) {
       ASSERT_EQ(mkfifo(QFile::encodeName(target).constData(), 0644), 0);
     },
     [](const ModuleCase&) { return std::string("is not a regular file"); }},
    {"the module cut to 8 KiB",
     [](const QString& built, const QString& target) { CopyCut(built, target, 8 * 1024); },
     [](const ModuleCase&) {
       return std::string("is damaged (cut short, or not a module for this system)");
     }},
    {"a module of another version",
     [](const QString&, const QString& target) {
       ASSERT_TRUE(QFile::copy(MONEYFALL_OTHER_VERSION_MODULE, target));
     },
     [](const ModuleCase& m) {
       return "has interface version " + std::to_string(m.version + 1) +
              " and this program needs version " + std::to_string(m.version);
     }},
};

TEST(ProgramModule, EachFaultIsToldInOneSentenceNamingTheFileAndNothingOfTheModuleRuns) {
  for (const ModuleCase& module : kModules) {
    for (const FaultCase& fault : kFaults) {
      SCOPED_TRACE(std::string(module.file) + ": " + fault.what);
      QTemporaryDir folder;
      const QString target = folder.path() + "/" + module.file;
      fault.lay(QString(MONEYFALL_BUILD_DIR) + "/" + module.file, target);
      const std::optional<std::string> told = module.load(folder.path());
      EXPECT_EQ(told, "The " + std::string(module.what) + " module " +
                          QFile::encodeName(target).toStdString() + " " + fault.fault(module) +
                          ", so the game plays without " + module.without + ".");
    }
  }
}

TEST(ProgramModule, TheBuiltModulesLoad) {
  for (const ModuleCase& module : kModules) {
    SCOPED_TRACE(module.file);
    EXPECT_EQ(module.load(MONEYFALL_BUILD_DIR), std::nullopt);
  }
}

}  // namespace
}  // namespace mf::testing
