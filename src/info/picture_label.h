#pragma once

#include <QLabel>

#include "info/info_picture.h"

namespace mf {

// A picture of an information window at its place: drawn for the pixel ratio of the screen
// the window is on, and drawn again when the window lands on a screen of another ratio.
class PictureLabel : public QLabel {
 public:
  PictureLabel(const QString& name, const QRect& place, InfoPictureLoader loader, QWidget* parent);

  qreal Ratio() const { return ratio_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void DrawFor(qreal ratio);

  InfoPictureLoader loader_;
  qreal ratio_ = 0;
};

}  // namespace mf
