#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace mf {

// The window's size: the face at a whole or half multiple of its own pixels, or the largest
// size that fits the screen's free area.
enum class ZoomStep { X1, X1_5, X2, X3, Fit };

struct ZoomStepName {
  ZoomStep step;
  std::string_view name;  // as on the command line and in the settings file
};
inline constexpr std::array<ZoomStepName, 5> kZoomSteps{{{ZoomStep::X1, "1"},
                                                         {ZoomStep::X1_5, "1.5"},
                                                         {ZoomStep::X2, "2"},
                                                         {ZoomStep::X3, "3"},
                                                         {ZoomStep::Fit, "fit"}}};

// A step by its name; a times step may also be written as the keys' help writes it, "2x".
inline std::optional<ZoomStep> ParseZoomStep(std::string_view text) {
  for (const ZoomStepName& entry : kZoomSteps) {
    if (entry.name == text) return entry.step;
    if (entry.step != ZoomStep::Fit && text.size() == entry.name.size() + 1 &&
        text.substr(0, entry.name.size()) == entry.name && text.back() == 'x')
      return entry.step;
  }
  return std::nullopt;
}

inline std::string_view ZoomStepText(ZoomStep step) {
  for (const ZoomStepName& entry : kZoomSteps)
    if (entry.step == step) return entry.name;
  return "1";
}

}  // namespace mf
