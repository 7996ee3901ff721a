#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace mf {

// A failure inside a handler: its text is what the error box shows.
class DeviceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where failures are reported: the program's error box, or a recorder in tests.
class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  virtual void ShowError(const std::string& text) = 0;
};

// The one guard at every dispatch point (timer tick, key, mouse, creation): a failure ends
// the handler at the failing step, is reported, and the program goes on.
// A template, so that a handler passed as a lambda is called directly; inline, so that the
// guard itself folds into its dispatch point.
template <typename Handler>
inline void RunGuarded(ErrorSink& errors, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    errors.ShowError(e.what());
  } catch (...) {
    errors.ShowError("Unknown error");
  }
}

}  // namespace mf
