#include "info/bevel_frame.h"

#include <QPainter>

namespace mf {

BevelFrame::BevelFrame(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void BevelFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int right = width() - 1;
  const int bottom = height() - 1;
  // The dark outline first, its top-left corner one pixel in; then the light outline from
  // the corner, ending one pixel short on the right and at the bottom.
  painter.setPen(QColor::fromRgb(kDark));
  painter.drawRect(1, 1, right - 1, bottom - 1);
  painter.setPen(QColor::fromRgb(kLight));
  painter.drawRect(0, 0, right - 1, bottom - 1);
}

}  // namespace mf
