#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace mf {

// Hands a link or a file to whatever program the desktop has registered for it. It returns at
// once and reports nothing: a missing file or a missing handler is the desktop's business.
using UrlOpener = std::function<void(const QUrl&)>;

// The desktop's own opener (QDesktopServices): no command line is ever built from strings.
void OpenWithDesktop(const QUrl& url);

// A file name relative to the process's current directory, as a file URL; the current
// directory is read at the moment of the call.
QUrl CurrentDirectoryFile(const QString& file_name);

}  // namespace mf
