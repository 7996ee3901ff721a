#pragma once

#include <QImage>
#include <vector>

namespace mf::testing {

// Lengths of the dark runs along one row (or one column) of an image: how thick each stroke
// that the line crosses is.
inline std::vector<int> InkRuns(const QImage& image, int line, bool row) {
  std::vector<int> runs;
  const int n = row ? image.width() : image.height();
  int run = 0;
  for (int i = 0; i <= n; ++i) {
    if (i < n && qGray(image.pixel(row ? i : line, row ? line : i)) < 64) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  return runs;
}

}  // namespace mf::testing
