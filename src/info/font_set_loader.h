#pragma once

#include <future>

namespace mf {

// Loads the system's font configuration (fontconfig's rule files and its font cache) on a
// worker thread of the global thread pool. The splash window's text needs it before the
// window's first frame, and reading it is the largest part of what that text costs: made
// before the QApplication, the loader reads it while the toolkit loads its platform plugin
// and connects to the display. Where Qt does not use fontconfig it does nothing.
class FontSetLoader {
 public:
  FontSetLoader();
  ~FontSetLoader();  // waits for the loading
  FontSetLoader(const FontSetLoader&) = delete;
  FontSetLoader& operator=(const FontSetLoader&) = delete;

  // Returns once the configuration is loaded: the toolkit then finds it ready instead of
  // reading it a second time beside the worker.
  void Wait();

 private:
  std::future<void> loaded_;
};

}  // namespace mf
