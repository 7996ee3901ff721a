#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

#include "pictures/picture_cache.h"

namespace mf {

// Draws a picture of the information windows by name, `device_size` pixels large, for a
// device pixel ratio; a null image when there is none.
using InfoPictureLoader =
    std::function<QImage(const QString& name, QSize device_size, qreal scale)>;

// The pictures embedded in the program: the photo scaled smoothly from its sharpest
// committed raster (":/pictures/<n>x/<name>.jpg").
QImage LoadEmbeddedInfoPicture(const QString& name, QSize device_size, qreal scale);

// The same, kept in `cache` once made and read back from it next time.
InfoPictureLoader CachedInfoPictures(const PictureCache& cache);

// The picture to draw at `size` pixels of the window on a screen of the given device pixel
// ratio: whole device pixels large, so that it is drawn pixel for pixel. A null pixmap when
// there is none.
QPixmap InfoPicture(const QString& name, QSize size, qreal device_pixel_ratio,
                    const InfoPictureLoader& loader = &LoadEmbeddedInfoPicture);

}  // namespace mf
