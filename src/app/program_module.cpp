/*
 * Loads a module library of a given kind from a folder. It builds the module's absolute path,
 * checks the file before handing it to QLibrary, then calls the module's version entry and
 * compares the number. Each failure is one sentence built by Failure, naming the kind, the file
 * and what the game plays without. Load sets kind_ and path_ first, so Failure and Lacking rely on
 * a Load having run.
 */
#include "app/program_module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "files/module_file.h"

namespace mf {

namespace {

#ifdef _WIN32
constexpr const char* kModuleSuffix = ".dll";
#else
constexpr const char* kModuleSuffix = ".so";
#endif

// What keeps a file from being loaded, as the middle of the sentence; none when it may be.
std::optional<std::string> FileFault(ModuleFileStatus status) {
  switch (status) {
    case ModuleFileStatus::Loadable:
      return std::nullopt;
    case ModuleFileStatus::Missing:
      return "is missing";
    case ModuleFileStatus::NotRegular:
      return "is not a regular file";
    case ModuleFileStatus::Unreadable:
      return "cannot be read";
    case ModuleFileStatus::Damaged:
      return "is damaged (cut short, or not a module for this system)";
  }
  // Reached only for a status outside the listed ones, which is worded as unreadable.
  return "cannot be read";
}

}  // namespace

std::optional<std::string> ProgramModule::Load(const QString& directory, const ModuleKind& kind) {
  kind_ = &kind;
  // cleanPath removes doubled separators and dot segments, so the sentence names one tidy path.
  path_ = QDir::cleanPath(QFileInfo(directory).absoluteFilePath() + QLatin1Char('/') +
                          QLatin1String(kind.file_name) + QLatin1String(kModuleSuffix));
  // The file is checked first, so a missing or cut-short file gets its own reason rather than the
  // loader's error text.
  if (const auto fault = FileFault(CheckModuleFile(QFile::encodeName(path_).toStdString())))
    return Failure(*fault);
  library_.setFileName(path_);
  if (!library_.load())
    return Failure("cannot be loaded (" + library_.errorString().toStdString() + ")");
  using Version = int (*)();
  // The version entry takes no arguments and returns the module's interface number.
  const auto version = reinterpret_cast<Version>(library_.resolve(kind.version_entry));
  if (version == nullptr)
    return Failure("tells no interface version (this program needs version " +
                   std::to_string(kind.version) + ")");
  // Example: a sound module giving 2 to a program needing 3 yields "… has interface version 2 and
  // this program needs version 3, so the game plays without sound."
  if (const int found = version(); found != kind.version)
    return Failure("has interface version " + std::to_string(found) +
                   " and this program needs version " + std::to_string(kind.version));
  return std::nullopt;
}

std::string ProgramModule::Failure(const std::string& what_is_wrong) const {
  return "The " + std::string(kind_->what) + " module " + QFile::encodeName(path_).toStdString() +
         " " + what_is_wrong + ", so the game plays without " + kind_->without + ".";
}

std::string ProgramModule::Lacking(const char* name) const {
  return Failure(std::string("lacks its function ") + name);
}

}  // namespace mf
