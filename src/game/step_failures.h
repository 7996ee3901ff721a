#pragma once

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "game/device_error.h"

namespace mf {

// Collects the failures of one creation step, so that every part of the step still runs and
// the step reports once: one error box, one line per failure.
class StepFailures {
 public:
  template <typename Action>
  void Try(Action&& action, std::string_view subject = {}) {
    try {
      action();
    } catch (const std::exception& e) {
      failures_.push_back({std::string(subject), e.what()});
    }
  }

  // A failure already put in words by a part that runs apart from the step.
  void Add(std::string text) { failures_.push_back({{}, std::move(text)}); }

  // A text that several parts share (no audio device at all) is told once; a text that does
  // not say which part it is about (a damaged file) is told with the part's name.
  void Report(ErrorSink& errors) const {
    std::string text;
    for (std::size_t i = 0; i < failures_.size(); ++i) {
      const Failure& f = failures_[i];
      const auto same_text = [&](const Failure& other) { return other.text == f.text; };
      if (std::any_of(failures_.begin(), failures_.begin() + static_cast<long>(i), same_text))
        continue;
      const bool shared = std::count_if(failures_.begin(), failures_.end(), same_text) > 1;
      if (!text.empty()) text += '\n';
      if (!shared && !f.subject.empty() && f.text.find(f.subject) == std::string::npos)
        text += f.subject + ": ";
      text += f.text;
    }
    if (!text.empty()) errors.ShowError(text);
  }

 private:
  struct Failure {
    std::string subject;
    std::string text;
  };
  std::vector<Failure> failures_;
};

}  // namespace mf
