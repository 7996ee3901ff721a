#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>

class QPainter;

namespace mf {

// A short message shown over the face (a state saved, a screenshot taken, the zoom changed):
// it stands for a moment and fades by itself. A lasting one ("Paused") stays until it is
// taken back, and comes again when a passing message has faded. Drawn by the face window on
// top of the face, it is never part of the face's picture or of the handheld's state.
class FaceMessage : public QObject {
 public:
  // `changed` is called whenever the message's text or look changes: its place is drawn again.
  explicit FaceMessage(std::function<void()> changed, QObject* parent = nullptr);

  // Shows `text` at once, in place of any passing message, for a moment.
  void Show(const QString& text);
  // The lasting message, or none when empty.
  void SetLasting(const QString& text);

  // The text shown now, and how opaque (1 full, 0 gone).
  QString Text() const;
  qreal Opacity() const;

  // Draws the message over a face standing at `face` in the window, drawn `zoom` times its
  // size; `Place` is where that puts it.
  void Paint(QPainter& painter, const QRect& face, qreal zoom) const;
  QRect Place(const QRect& face, qreal zoom) const;

  // How long a passing message stands, then fades; how opaque it is that long after shown.
  static constexpr int kStandMs = 1800;
  static constexpr int kFadeMs = 600;
  static qreal OpacityAfter(qint64 ms);

 private:
  void Step();

  std::function<void()> changed_;
  QString passing_;
  QString lasting_;
  QElapsedTimer shown_;
  QTimer fade_;
};

}  // namespace mf
