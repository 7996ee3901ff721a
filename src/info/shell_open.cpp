#include "info/shell_open.h"

#include <QDesktopServices>
#include <QDir>

namespace mf {

void OpenWithDesktop(const QUrl& url) {
  // The result is not looked at: the program carries on whatever the desktop did.
  QDesktopServices::openUrl(url);
}

QUrl CurrentDirectoryFile(const QString& file_name) {
  return QUrl::fromLocalFile(QDir(QDir::currentPath()).absoluteFilePath(file_name));
}

}  // namespace mf
