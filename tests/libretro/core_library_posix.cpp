/*
 * Loads the core with dlopen, binding every symbol at load time and keeping them out of the global
 * namespace; a failure throws dlerror's text.
 */
#include "core_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace mf::testing {

void* OpenCoreLibrary(const char* path) {
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(dlerror());
  return library;
}

void* CoreSymbol(void* library, const char* name) { return dlsym(library, name); }

void CloseCoreLibrary(void* library) { dlclose(library); }

}  // namespace mf::testing
