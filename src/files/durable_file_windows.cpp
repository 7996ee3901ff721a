#include "files/durable_file.h"

#include <windows.h>

#include <system_error>


namespace mf {

namespace fs = std::filesystem;

// CREATE_NEW fails on any name already there, a link included, and Windows' file system has
// no FIFOs.
NewFile WriteNewFileDurably(const fs::path& path, std::string_view text) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_FILE_EXISTS ? NewFile::NameTaken : NewFile::Failed;
  DWORD written = 0;
  bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size();
  ok = FlushFileBuffers(file) && ok;
  ok = CloseHandle(file) && ok;
  if (ok) return NewFile::Written;
  std::error_code ignored;
  fs::remove(path, ignored);
  return NewFile::Failed;
}

// Windows has no flush for a folder; the move itself is written through to the disk before
// it returns.
bool ReplaceDurably(const fs::path& from, const fs::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace mf
