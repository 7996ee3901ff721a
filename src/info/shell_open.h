#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

namespace mf {

// Hands a link to whatever program the desktop has registered for it. It returns at once and
// reports nothing: a link that does not open is the desktop's business.
using UrlOpener = std::function<void(const QUrl&)>;

// The desktop's own opener (QDesktopServices): no command line is ever built from strings.
void OpenWithDesktop(const QUrl& url);

// Why a file could not be shown, in a few words: "the file does not exist".
using OpenFailed = std::function<void(const QString& reason)>;

// Hands a file to the desktop's viewer and returns at once; `failed` is told why the file was
// not shown, when that is known: at once (no such file, no viewer), or once the desktop's
// opener has ended with a failure. Told nothing, the viewer has the file.
using FileOpener = std::function<void(const QString& path, const OpenFailed& failed)>;

// The desktop's viewer: on a freedesktop system xdg-open, run and watched (QDesktopServices
// reports only whether it could start it), elsewhere QDesktopServices.
void OpenFileWithDesktop(const QString& path, const OpenFailed& failed);
// The same, where an xdg-open that ran the viewer itself for at least `viewer_shown_after`
// and ended with the viewer's failure (code 4) is no failure: the viewer showed the file, and
// a viewer closed by its window's close box may end so. OpenFileWithDesktop waits two seconds.
void OpenFileWithDesktopWatched(const QString& path, const OpenFailed& failed,
                                std::chrono::milliseconds viewer_shown_after);

// Shows a problem in a warning box, without waiting for its answer.
void ShowProblemBox(const QString& text);

// A file name relative to the process's current directory, as a file URL; the current
// directory is read at the moment of the call.
QUrl CurrentDirectoryFile(const QString& file_name);

}  // namespace mf
