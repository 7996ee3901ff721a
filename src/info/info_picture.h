#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

namespace mf {

// Loads a picture of the information windows by name at a scale (1 or 2); a null image when
// there is none.
using InfoPictureLoader = std::function<QImage(const QString& name, int scale)>;

// The pictures embedded in the program (":/pictures/<scale>x/<name>.jpg").
QImage LoadEmbeddedInfoPicture(const QString& name, int scale);

// The picture to draw at `size` pixels: the double-size one on a high-density screen (device
// pixel ratio 1.5 or more) when it exists, else the plain one; a null pixmap when neither
// exists. Either way it covers exactly `size` pixels of the window.
QPixmap InfoPicture(const QString& name, QSize size, qreal device_pixel_ratio,
                    const InfoPictureLoader& loader = &LoadEmbeddedInfoPicture);

}  // namespace mf
