#include "info/picture_label.h"

#include "info/screen_place.h"
#include "pictures/pixel_grid.h"

namespace mf {

PictureLabel::PictureLabel(const QString& name, const QRect& place, InfoPictureLoader loader,
                           QWidget* parent)
    : QLabel(parent), loader_(std::move(loader)) {
  setObjectName(name);
  setGeometry(place);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Not on a screen yet: the primary screen is where the window will come up.
  DrawFor(PrimaryScreenPixelRatio());
}

void PictureLabel::DrawFor(qreal ratio) {
  if (ratio == ratio_) return;
  ratio_ = ratio;
  setPixmap(InfoPicture(objectName(), size(), ratio, loader_));
}

bool PictureLabel::event(QEvent* event) {
  if (MayChangePixelRatio(*event)) DrawFor(devicePixelRatioF());
  return QLabel::event(event);
}

}  // namespace mf
