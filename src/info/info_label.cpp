/*
 * Builds the information windows' labels from their rows: SetUpLabel names each label, sets plain
 * text, a pixel-sized Arial font and a colour on black, and places it. It then either sizes the
 * label to its text, or fixes it to its box and tightens overlong text with FitTextToBox.
 * ClickLabel turns a left press and release inside itself into its action.
 */
#include "info/info_label.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <algorithm>

namespace mf {

QFont PixelFont(const char* family, int pixel_height, bool bold, bool underline) {
  QFont font{QString::fromLatin1(family)};
  font.setPixelSize(pixel_height);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) armed_ = true;
  QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Only a press armed here and released inside the label's own rectangle counts; a press begun
  // elsewhere runs nothing.
  const bool click =
      event->button() == Qt::LeftButton && armed_ && rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) armed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click && click_) click_();
}

void FitTextToBox(QLabel& label) {
  const QString text = label.text();
  if (text.isEmpty()) return;
  const qreal overflow = QFontMetricsF(label.font()).horizontalAdvance(text) - label.width();
  if (overflow <= 0) return;
  // Shared among the gaps between letters (Qt narrows the last advance too, so the text
  // comes out a little narrower still), plus a hair against rounding.
  const qreal gaps = static_cast<qreal>(std::max<qsizetype>(1, text.size() - 1));
  QFont font = label.font();
  // Example: text 4.5 pixels too wide with 20 letters shares 4.55 over 19 gaps, about 0.24 closer
  // each; text 20 pixels too wide is capped at 0.5 each and still overflows.
  font.setLetterSpacing(QFont::AbsoluteSpacing,
                        -std::min(kMostTightening, (overflow + 0.05) / gaps));
  label.setFont(font);
}

void SetUpLabel(QLabel& label, const LabelRow& row) {
  label.setObjectName(QString::fromLatin1(row.name));
  label.setTextFormat(Qt::PlainText);
  label.setText(QString::fromUtf8(row.text));
  label.setFont(PixelFont("Arial", row.look.pixel_height, row.look.bold, row.look.underline));
  label.setAlignment(row.look.alignment);
  label.setWordWrap(false);
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgb(row.look.colour));
  palette.setColor(QPalette::Window, Qt::black);
  label.setPalette(palette);
  label.setAutoFillBackground(!row.see_through);
  label.move(row.place.topLeft());
  if (row.auto_size) {
    label.adjustSize();
  } else {
    label.setFixedSize(row.place.size());
    FitTextToBox(label);
  }
}

}  // namespace mf
