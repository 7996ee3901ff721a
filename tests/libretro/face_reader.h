#pragma once

#include <optional>
#include <string>

#include "face/elements.h"
#include "test_frontend.h"

namespace mf::testing {

// Reads the face off the frames: whether an element's picture is drawn at its place, and
// the number on the digit row, from the pictures built into the core.
class FaceReader {
 public:
  explicit FaceReader(const TestFrontend& frontend) : frontend_(frontend) {}

  // Every pixel the picture draws (for a see-through element, its non-white ones) is in the
  // frame at the element's place. Pixels under the mode marks are left out, but for a mark.
  bool Shows(El element, El picture) const;
  bool Shows(El element) const { return Shows(element, element); }

  // The white pixels of a see-through element let the screen beneath show: where its picture
  // is white and the screen copy beneath is not, the frame is not white either.
  bool WhiteSeeThrough(El element) const;

  // The digit row as text: a digit or a blank per position ("1035", " 905"); '?' where a
  // position shows no glyph and is not blank either.
  std::string Digits() const;
  // The digit row as a number, if it shows one.
  std::optional<int> Number() const;

 private:
  const TestFrontend& frontend_;
};

}  // namespace mf::testing
