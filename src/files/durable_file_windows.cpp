#include "files/durable_file.h"

#include <windows.h>

namespace mf {

namespace fs = std::filesystem;

fs::path TemporaryFor(const fs::path& target) {
  return target.parent_path() / ("." + target.filename().string() + "." +
                                 std::to_string(GetCurrentProcessId()) + ".new");
}

bool WriteDurably(const fs::path& path, std::string_view text) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size();
  ok = FlushFileBuffers(file) && ok;
  ok = CloseHandle(file) && ok;
  return ok;
}

// Windows has no flush for a folder; the move itself is written through to the disk before
// it returns.
bool ReplaceDurably(const fs::path& from, const fs::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace mf
