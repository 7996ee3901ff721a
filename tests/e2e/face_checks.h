#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <utility>

#include "support/digit_strokes.h"
#include "x_session.h"

namespace mf::e2e {

using testing::ExpectEvenDigitStrokes;

// The four right-hand digits as a face drawn at that ratio shows them.
inline QString RightDigits(const FaceReader& face) {
  QString row;
  for (El p : {El::Im_NumPos2, El::Im_NumPos3, El::Im_NumPos4, El::Im_NumPos5})
    row += QString::number(face.DigitAt(p));
  return row;
}

}  // namespace mf::e2e
