#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

namespace mf {

// How the shapes of a figure land on the device's pixel grid.
enum class Snap {
  // Each shape keeps its own size rounded to whole device pixels, centred where the scale
  // puts it: every bar of a given thickness comes out equally thick wherever it stands (the
  // digits, the colon and the reel symbols: no segment two pixels wide beside one three wide).
  Bars,
  // Every edge on the nearest device pixel: shapes that meet keep meeting (the mode marks,
  // letters drawn pixel by pixel).
  Grid,
};

// An LCD figure drawn on the pixel grid from an SVG drawing of upright bars and dots
// (rectangles and polygons, black on white, nothing else). White becomes `paper`. Nothing
// when the drawing holds anything else (curves, strokes, transforms, other colours).
std::optional<QImage> RenderSnappedFigure(const QByteArray& svg, QSize device_size, qreal scale,
                                          QRgb paper, Snap snap);

}  // namespace mf
