#pragma once

#include <sys/types.h>

#include <string>

namespace mf::bench {

// A private X server (Xvfb) on a display number it picks itself, for the lifetime of the
// object. Name() is empty when Xvfb could not be started.
class PrivateDisplay {
 public:
  PrivateDisplay();
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace mf::bench
