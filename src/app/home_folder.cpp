/*
 * Finds the home folder from HOME, falling back on the running user's entry in the user database,
 * and on non-Windows systems writes the result back into HOME when HOME was unset or empty. On
 * Windows the database lookup gives nothing and HOME is left as it is.
 */
#include "app/home_folder.h"

#include <cstdlib>
#include <ostream>
#include <vector>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace mf {

std::optional<std::string> HomeFolder(
    const char* home_variable, const std::function<std::optional<std::string>()>& user_home) {
  // An empty HOME counts as unset and falls through to the user database.
  if (home_variable != nullptr && *home_variable != '\0') return std::string(home_variable);
  std::optional<std::string> entry = user_home();
  // An empty home in the database is treated like no entry at all.
  if (entry && entry->empty()) return std::nullopt;
  return entry;
}

std::optional<std::string> UserDatabaseHome() {
#ifdef _WIN32
  return std::nullopt;
#else
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system sets no limit, and 16384 bytes is then used for the entry's
  // strings.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r reports an error by its return value and an unknown user by leaving `found` null,
  // and either gives nothing.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr)
    return std::nullopt;
  return std::string(found->pw_dir);
#endif
}

void SettleHomeFolder(std::ostream& err) {
#ifndef _WIN32
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return;
  if (const std::optional<std::string> folder = HomeFolder(home, &UserDatabaseHome)) {
    ::setenv("HOME", folder->c_str(), 1);
    return;
  }
  err << "moneyfall: HOME is not set and the user database names no home folder: the high "
         "scores and settings are not kept\n";
#else
  static_cast<void>(err);
#endif
}

}  // namespace mf
