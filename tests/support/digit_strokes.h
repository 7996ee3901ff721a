// The check that LCD digits drawn at a ratio keep strokes of one width, for the tests that
// look at the face in a window or on a screenshot.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <utility>
#include <vector>

#include "face/elements.h"
#include "pictures/pixel_grid.h"
#include "support/ink_runs.h"

namespace mf::testing {

// Every lit segment of the four right-hand digits of a face drawn at `ratio` device pixels
// per face pixel, its origin at `face` on the image, is equally thick: across the middle of
// the upper and lower verticals and down the middle of the bars.
inline void ExpectEvenDigitStrokes(const QImage& shot, QPoint face, qreal ratio) {
  const int thick = DevicePixel(2, ratio);
  for (El p : {El::Im_NumPos2, El::Im_NumPos3, El::Im_NumPos4, El::Im_NumPos5}) {
    const auto& i = Info(p);
    // A digit's picture is made for the digit's own place and may reach a pixel beyond the
    // position's rectangle at a fractional ratio.
    const QImage digit = shot.copy(
        DeviceRect({i.left, i.top, i.width, i.height}, ratio).adjusted(0, 0, 1, 1).translated(face));
    for (const auto& [line, row] :
         {std::pair{int(5 * ratio), true}, std::pair{int(15 * ratio), true},
          std::pair{int(6.5 * ratio), false}}) {
      const std::vector<int> runs = InkRuns(digit, line, row);
      EXPECT_FALSE(runs.empty()) << i.name;
      for (int run : runs) EXPECT_EQ(run, thick) << i.name << (row ? " row " : " column ") << line;
    }
  }
}

}  // namespace mf::testing
