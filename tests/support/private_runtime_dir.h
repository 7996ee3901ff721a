#pragma once

#include <stdlib.h>

#include <optional>

#include "support/temp_folder.h"

namespace mf::testing {

// A session gives every user a runtime folder of their own (XDG_RUNTIME_DIR, mode 0700); where
// the tests run without one (as root in a container, under CI) Qt warns about it in every
// process it starts. Made for the test program and the programs it starts, when the
// environment has none, and removed with the object.
class PrivateRuntimeDir {
 public:
  PrivateRuntimeDir() {
    const char* given = getenv("XDG_RUNTIME_DIR");
    if (given != nullptr && *given != '\0') return;
    folder_.emplace("runtime");
    setenv("XDG_RUNTIME_DIR", folder_->Path().c_str(), 1);
  }
  PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
  PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;

 private:
  std::optional<TempFolder> folder_;
};

}  // namespace mf::testing
