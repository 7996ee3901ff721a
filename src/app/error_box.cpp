/*
 * Queues failure texts and shows them as modal boxes, one after another, once the current dispatch
 * ends or when asked.
 */
#include "app/error_box.h"

#include <QMessageBox>
#include <QMetaObject>

namespace mf {

void ErrorBox::ShowError(const std::string& text) {
  pending_.append(QString::fromStdString(text));
  if (show_boxes_ && !showing_)
    QMetaObject::invokeMethod(this, &ErrorBox::ShowPending, Qt::QueuedConnection);
}

void ErrorBox::ShowWaiting() {
  if (show_boxes_) ShowPending();
}

void ErrorBox::ShowPending() {
  // Errors reported while a box is open join the queue, and this running loop shows them too.
  if (showing_) return;
  showing_ = true;
  while (!pending_.isEmpty()) {
    const QString text = pending_.takeFirst();
    QMessageBox box(QMessageBox::Critical, kCaption, text, QMessageBox::Ok);
    box.exec();
  }
  showing_ = false;
}

}  // namespace mf
