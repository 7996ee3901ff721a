#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <functional>

namespace mf {

// A font whose height is the character height in pixels (the em height, as the device's
// layout gives it), never scaled by the screen's text size.
QFont PixelFont(const char* family, int pixel_height, bool bold = false, bool underline = false);

// One text label of an information window: place and size in pixels of the client area, text,
// font and colour, alignment in its box. A label sized to its text keeps its top-left corner.
// A label that is not see-through paints its box in the window's black before its text.
struct LabelLook {
  int pixel_height;
  bool bold;
  bool underline;
  QRgb colour;
  Qt::Alignment alignment;
};

struct LabelRow {
  const char* name;
  QRect place;
  const char* text;
  LabelLook look;
  bool auto_size = false;
  bool see_through = false;
};

// A label that runs an action on a click: a left press and a release over it.
class ClickLabel : public QLabel {
 public:
  explicit ClickLabel(QWidget* parent = nullptr) : QLabel(parent) {}
  void OnClick(std::function<void()> click) { click_ = std::move(click); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> click_;
  bool armed_ = false;
};

// The boxes were laid out for the hinted widths of the Windows fonts, a pixel or two narrower
// than the same text elsewhere. A text slightly too wide for its box has its letters drawn
// closer, by at most kMostTightening pixels each, rather than losing its last character.
inline constexpr qreal kMostTightening = 0.5;
void FitTextToBox(QLabel& label);

// Fills a label (plain or clickable) from its row; the labels' font family is Arial.
void SetUpLabel(QLabel& label, const LabelRow& row);

}  // namespace mf
