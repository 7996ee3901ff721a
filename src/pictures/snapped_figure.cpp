/*
 * Turns an SVG drawing of filled rectangles and polygons into a two-colour picture on the device
 * pixel grid. ReadShapes reads the drawing in document order and refuses anything it cannot place
 * exactly. RenderSnappedFigure then gives each shape's bounding box a snapped span per axis and
 * moves every point linearly into it. Shapes are painted in that same order without antialiasing,
 * so a later white shape cuts paper back out of earlier ink.
 */
#include "pictures/snapped_figure.h"

#include <QPainter>
#include <QPolygonF>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

#include "pictures/pixel_grid.h"

namespace mf {

namespace {

struct Shape {
  QPolygonF points;  // in the drawing's own units
  bool ink;          // black; otherwise white paper
};

// Only these exact spellings count, so "#FFF" or "red" gives no answer and the whole drawing is
// refused.
std::optional<bool> InkOf(QStringView fill) {
  if (fill == u"#000" || fill == u"#000000" || fill == u"black") return true;
  if (fill == u"#fff" || fill == u"#ffffff" || fill == u"white") return false;
  return std::nullopt;
}

// At least three points and an even count of numbers, commas read as blanks; any number that does
// not parse refuses the polygon.
std::optional<QPolygonF> PolygonPoints(QStringView text) {
  QPolygonF polygon;
  const auto numbers = text.toString().simplified().replace(',', ' ').split(' ');
  if (numbers.size() < 6 || numbers.size() % 2 != 0) return std::nullopt;
  for (qsizetype i = 0; i < numbers.size(); i += 2) {
    bool x_ok = false, y_ok = false;
    const double x = numbers[i].toDouble(&x_ok);
    const double y = numbers[i + 1].toDouble(&y_ok);
    if (!x_ok || !y_ok) return std::nullopt;
    polygon << QPointF(x, y);
  }
  return polygon;
}

// A missing x or y counts as 0 and stays valid; width and height must be present and above zero.
std::optional<QPolygonF> RectPoints(const QXmlStreamAttributes& a) {
  bool ok[4] = {true, true, false, false};
  const double x = a.hasAttribute("x") ? a.value("x").toDouble(&ok[0]) : 0.0;
  const double y = a.hasAttribute("y") ? a.value("y").toDouble(&ok[1]) : 0.0;
  const double w = a.value("width").toDouble(&ok[2]);
  const double h = a.value("height").toDouble(&ok[3]);
  if (!(ok[0] && ok[1] && ok[2] && ok[3]) || w <= 0 || h <= 0) return std::nullopt;
  return QPolygonF(QRectF(x, y, w, h));
}

// One axis of a shape: its extent rounded to whole device pixels (at least one), centred on
// where the scale puts the shape's centre, kept inside the picture.
struct Span {
  double from, to;       // in units
  double start, length;  // in device pixels
  // Linear from the units span onto the device span; a shape flat on this axis maps every point to
  // its start.
  double Map(double v) const {
    return to == from ? start : start + (v - from) / (to - from) * length;
  }
};

Span SnapSpan(double from, double to, qreal scale, int limit, Snap snap) {
  if (snap == Snap::Grid) {
    const double start = DevicePixel(from, scale);
    return {from, to, start, DevicePixel(to, scale) - start};
  }
  const double length = std::max(1, DevicePixel(to - from, scale));
  double start = std::floor((from + to) / 2 * scale - length / 2 + 0.5);
  // The upper bound never falls below 0, so a bar longer than the picture still gives std::clamp a
  // valid range.
  start = std::clamp(start, 0.0, std::max(0.0, limit - length));
  return {from, to, start, length};
}

std::optional<std::vector<Shape>> ReadShapes(const QByteArray& svg) {
  std::vector<Shape> shapes;
  // The first entry stands for the document itself; every start element pushes one entry and every
  // end element pops it.
  std::vector<std::optional<bool>> fills{std::nullopt};  // inherited fill per open element
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      fills.pop_back();
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    const auto a = xml.attributes();
    // A transform would move points off the grid they are snapped on, and a stroke would draw
    // outside the filled shape.
    if (a.hasAttribute("transform") || (a.hasAttribute("stroke") && a.value("stroke") != u"none"))
      return std::nullopt;
    std::optional<bool> ink = fills.back();
    if (a.hasAttribute("fill")) {
      ink = InkOf(a.value("fill"));
      if (!ink) return std::nullopt;
    }
    fills.push_back(ink);
    if (name == u"svg" || name == u"g") continue;
    std::optional<QPolygonF> points;
    if (name == u"rect")
      points = RectPoints(a);
    else if (name == u"polygon")
      points = PolygonPoints(a.value("points"));
    // Any element other than svg, g, rect or polygon, and a shape with no fill anywhere above it,
    // refuses the drawing.
    if (!points || !ink) return std::nullopt;
    shapes.push_back({*points, *ink});
  }
  if (xml.hasError()) return std::nullopt;
  return shapes;
}

}  // namespace

std::optional<QImage> RenderSnappedFigure(const QByteArray& svg, QSize device_size, qreal scale,
                                          QRgb paper, Snap snap) {
  const auto shapes = ReadShapes(svg);
  if (!shapes || device_size.isEmpty()) return std::nullopt;
  QImage image(device_size, QImage::Format_RGB32);
  image.fill(paper);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  for (const auto& shape : *shapes) {
    const QRectF box = shape.points.boundingRect();
    const Span x = SnapSpan(box.left(), box.right(), scale, device_size.width(), snap);
    const Span y = SnapSpan(box.top(), box.bottom(), scale, device_size.height(), snap);
    QPolygonF placed;
    for (const QPointF& p : shape.points) placed << QPointF(x.Map(p.x()), y.Map(p.y()));
    painter.setBrush(QColor::fromRgb(shape.ink ? qRgb(0, 0, 0) : paper));
    painter.drawPolygon(placed);
  }
  return image;
}

}  // namespace mf
