#pragma once

namespace mf::testing {

// The core as a library loaded at run time, as a frontend loads it. Opening throws
// std::runtime_error with the system's reason; a function the library lacks is null.
void* OpenCoreLibrary(const char* path);
void* CoreSymbol(void* library, const char* name);
void CloseCoreLibrary(void* library);

}  // namespace mf::testing
