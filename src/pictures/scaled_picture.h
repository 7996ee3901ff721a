#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace mf {

// How a picture is made at a device pixel ratio.
enum class PictureStyle {
  Photo,   // smooth: the nearest committed raster at or above the ratio, scaled smoothly
  Figure,  // an LCD figure, black on white, from its vector drawing
  Glyph,   // an LCD figure, black on the screen's grey #DBDBDB, from its vector drawing
};

// The embedded picture `name` drawn `device_size` pixels large for a device pixel ratio:
// the committed picture itself where it is exactly that size; otherwise a photo scaled
// smoothly from its sharpest committed raster, a figure from its vector drawing in two
// colours (a glyph's bars each rounded to whole pixels, a figure's straight edges on the
// nearest pixel, curves thresholded). A null image when the
// program carries no such picture.
QImage RenderPicture(const QString& name, PictureStyle style, QSize device_size, qreal scale);

// Loads the committed raster of a photo at a scale (1, 2 or 3), or straight at `device_size`
// when the decoder can shrink it on the way; a null image when there is none.
using CommittedRaster = std::function<QImage(int scale, QSize device_size)>;

// Reads an embedded raster, decoded straight at `device_size` when that is given and smaller.
QImage ReadRaster(const QString& path, QSize device_size);

// A photo at `device_size` for a device pixel ratio: scaled smoothly from the least committed
// raster at or above the ratio (the most detail for the least decoding), else from the
// largest there is. A null image when there is none.
QImage ScaledPhoto(const CommittedRaster& load, QSize device_size, qreal scale);

// A two-colour figure from an SVG drawing: black where the drawing covers at least half of a
// pixel, `paper` elsewhere.
QImage ThresholdedFigure(const QByteArray& svg, QSize device_size, qreal scale, QRgb paper);

}  // namespace mf
