#pragma once

#include <QLibrary>
#include <QString>
#include <optional>
#include <string>

namespace mf {

// One of the modules that stand beside the program, as its messages name it.
struct ModuleKind {
  const char* what;           // "sound", "gamepad"
  const char* file_name;      // without the system's suffix
  const char* version_entry;  // the C function that tells the module's interface version
  int version;                // the interface version this program was built with
  const char* without;        // what the game then lacks: "sound", "gamepads"
};

// A module loaded only when it is safe to and of this program's interface: its file checked
// before the system's loader sees it (no FIFO, no device, no file cut short), then its
// interface version asked for before anything else of it is used. Every failure is one
// sentence naming the file, and the program goes on without the module. Never unloaded: the
// modules' SDL keeps threads of its own until the process ends.
class ProgramModule {
 public:
  // Loads the module `kind` from `directory`; the failure, if any.
  std::optional<std::string> Load(const QString& directory, const ModuleKind& kind);

  // The entry point `name` into `entry`; the failure, if the module lacks it.
  template <typename Entry>
  std::optional<std::string> Resolve(const char* name, Entry& entry) {
    entry = reinterpret_cast<Entry>(library_.resolve(name));
    if (entry != nullptr) return std::nullopt;
    return Lacking(name);
  }

 private:
  std::string Failure(const std::string& what_is_wrong) const;
  std::string Lacking(const char* name) const;

  QLibrary library_;
  const ModuleKind* kind_ = nullptr;
  QString path_;
};

}  // namespace mf
