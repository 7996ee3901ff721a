#pragma once

#include <QColor>
#include <QWidget>

namespace mf {

// A raised frame drawn over whatever lies beneath it: a light outline and, one pixel down and
// to the right, a dark one, the classic etched frame of a dialog with its light side out. It
// fills nothing inside and takes no mouse input.
class BevelFrame : public QWidget {
 public:
  static constexpr QRgb kLight = 0xFFFFFF;  // the system's button highlight
  static constexpr QRgb kDark = 0x808080;   // the system's button shadow

  explicit BevelFrame(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace mf
