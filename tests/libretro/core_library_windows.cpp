#include "core_library.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace mf::testing {

// A name without a folder is looked for first beside the test program, where the build puts
// the core's DLL.
void* OpenCoreLibrary(const char* path) {
  HMODULE library = LoadLibraryA(path);
  if (library == nullptr)
    throw std::runtime_error(std::string("cannot load ") + path + ": error " +
                             std::to_string(GetLastError()));
  return reinterpret_cast<void*>(library);
}

void* CoreSymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseCoreLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace mf::testing
