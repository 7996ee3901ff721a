#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <utility>

#include "pictures/pixel_grid.h"
#include "support/ink_runs.h"
#include "x_session.h"

namespace mf::e2e {

// Every lit segment of the four right-hand digits of a face drawn at `ratio` device pixels
// per face pixel, its origin at `face` on the screenshot, is equally thick: across the middle
// of the upper and lower verticals and down the middle of the bars.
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
      const std::vector<int> runs = testing::InkRuns(digit, line, row);
      EXPECT_FALSE(runs.empty()) << i.name;
      for (int run : runs) EXPECT_EQ(run, thick) << i.name << (row ? " row " : " column ") << line;
    }
  }
}

// The four right-hand digits as a face drawn at that ratio shows them.
inline QString RightDigits(const FaceReader& face) {
  QString row;
  for (El p : {El::Im_NumPos2, El::Im_NumPos3, El::Im_NumPos4, El::Im_NumPos5})
    row += QString::number(face.DigitAt(p));
  return row;
}

}  // namespace mf::e2e
