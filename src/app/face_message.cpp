/*
 * Keeps a passing and a lasting message, timing the passing one with an elapsed clock and a
 * repeating timer. It places and paints whichever is shown as a rounded dark pill over the face.
 * Show restarts both clocks, and Step clears the passing text once stand plus fade has elapsed,
 * which lets the lasting text return. The changed callback asks the window to redraw.
 */
#include "app/face_message.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace mf {

namespace {

// In the face's own pixels: the message stands in the plain red above the screen's frame, in
// letters as tall as the face's own captions and a little bolder.
constexpr qreal kLeft = 14;
constexpr qreal kTop = 12;
constexpr qreal kTextPixels = 13;
constexpr qreal kRightMargin = 14;
// Redrawn this often while it fades.
constexpr int kFadeStepMs = 40;

QFont MessageFont(qreal zoom) {
  QFont font = QApplication::font();
  // Never below 9 pixels: at zoom 0.5, 13 × 0.5 = 6.5 rounds to 7, so 9 is used.
  font.setPixelSize(std::max(9, static_cast<int>(std::lround(kTextPixels * zoom))));
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

FaceMessage::FaceMessage(std::function<void()> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {
  fade_.setInterval(kFadeStepMs);
  connect(&fade_, &QTimer::timeout, this, [this] { Step(); });
}

void FaceMessage::Show(const QString& text) {
  // A new passing message replaces the old one and restarts its stand from zero.
  passing_ = text;
  shown_.start();
  fade_.start();
  changed_();
}

void FaceMessage::SetLasting(const QString& text) {
  if (text == lasting_) return;
  lasting_ = text;
  changed_();
}

QString FaceMessage::Text() const {
  return passing_.isEmpty() ? lasting_ : passing_;
}

qreal FaceMessage::OpacityAfter(qint64 ms) {
  const qint64 fading = ms - kStandMs;
  if (fading <= 0) return 1;
  // Example: 2100 ms after shown is 300 ms into the 600 ms fade, giving 0.5; from 2400 ms on it
  // stays 0.
  return std::max<qreal>(0, 1 - static_cast<qreal>(fading) / kFadeMs);
}

qreal FaceMessage::Opacity() const {
  if (passing_.isEmpty()) return lasting_.isEmpty() ? 0 : 1;
  return OpacityAfter(shown_.elapsed());
}

void FaceMessage::Step() {
  if (shown_.elapsed() >= kStandMs + kFadeMs) {
    // Faded: the lasting message, if any, comes back.
    passing_.clear();
    fade_.stop();
    changed_();
    return;
  }
  // During the stand nothing redraws; only the fade's steps, every 40 ms, need repainting.
  if (shown_.elapsed() > kStandMs) changed_();
}

QRect FaceMessage::Place(const QRect& face, qreal zoom) const {
  if (Text().isEmpty()) return {};
  const QFontMetricsF metrics(MessageFont(zoom));
  const qreal pad_x = metrics.height() * 0.6;
  const qreal pad_y = metrics.height() * 0.25;
  const qreal widest = face.width() - (kLeft + kRightMargin) * zoom;
  // Capped so the pill never runs past the right margin; Paint elides longer text in the middle.
  const qreal width = std::min(widest, metrics.horizontalAdvance(Text()) + 2 * pad_x);
  return QRectF(face.left() + kLeft * zoom, face.top() + kTop * zoom, width,
                metrics.height() + 2 * pad_y)
      .toAlignedRect();
}

void FaceMessage::Paint(QPainter& painter, const QRect& face, qreal zoom) const {
  const qreal opacity = Opacity();
  // Nothing is drawn once the message has faded, or when no message is set.
  if (opacity <= 0) return;
  const QRectF box = Place(face, zoom);
  const QFont font = MessageFont(zoom);
  const QFontMetricsF metrics(font);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity);
  const qreal inset = 0.5;
  const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
  // A radius of half the height makes both ends fully round.
  const qreal radius = inner.height() / 2;
  painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
  painter.setBrush(QColor(20, 20, 20, 200));
  painter.drawRoundedRect(inner, radius, radius);
  painter.setFont(font);
  painter.setPen(Qt::white);
  const qreal pad_x = metrics.height() * 0.6;
  const QRectF text_area = box.adjusted(pad_x, 0, -pad_x, 0);
  painter.drawText(text_area, Qt::AlignVCenter | Qt::AlignLeft,
                   metrics.elidedText(Text(), Qt::ElideMiddle, text_area.width()));
  painter.restore();
}

}  // namespace mf
