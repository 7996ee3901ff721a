#include "info/shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <array>

namespace mf {
namespace {

// xdg-open's exit codes, as xdg-utils documents them, and what each means for the file.
constexpr int kViewerFailed = 4;
struct OpenerFailure {
  int code;
  const char* reason;
};
constexpr std::array<OpenerFailure, 6> kXdgOpenFailures{{
    {1, "xdg-open did not take its command line"},
    {2, "xdg-open did not find the file"},
    {3, "no program to show it was found"},
    {kViewerFailed, "the program that should show it failed"},
    {5, "xdg-open may not read the file"},
    {6, "xdg-open may not write a file it needs"},
}};

QString XdgOpenReason(int code) {
  for (const OpenerFailure& failure : kXdgOpenFailures)
    if (failure.code == code)
      return QStringLiteral("%1 (xdg-open ended with code %2)").arg(failure.reason).arg(code);
  return QStringLiteral("xdg-open ended with code %1").arg(code);
}

// xdg-open may run the viewer itself and end only when the viewer does, so it is watched
// without waiting. It shares the program's output, as a viewer started by the desktop would,
// and it is never stopped: closing the game leaves the viewer open (a process that has not
// ended when the program does is left to run). Run that way, xdg-open ends with code 4 whenever
// the viewer ends with a failure, and many viewers do when the close box closes them: a
// viewer that stayed open for `shown_after` showed the file, however it ended.
void RunXdgOpen(const QString& opener, const QString& path, const OpenFailed& failed,
                std::chrono::milliseconds shown_after) {
  auto* process = new QProcess;
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  QElapsedTimer running;
  running.start();
  QObject::connect(process, &QProcess::finished, process,
                   [process, failed, running, shown_after](int code, QProcess::ExitStatus status) {
                     const bool viewer_closed =
                         code == kViewerFailed && running.elapsed() >= shown_after.count();
                     if (status != QProcess::NormalExit)
                       failed(QStringLiteral("xdg-open ended abnormally"));
                     else if (code != 0 && !viewer_closed)
                       failed(XdgOpenReason(code));
                     process->deleteLater();
                   });
  QObject::connect(
      process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        failed(QStringLiteral("xdg-open could not be started: ") + process->errorString());
        process->deleteLater();
      });
  process->start(opener, {path});
}

}  // namespace

void OpenWithDesktop(const QUrl& url) {
  // The result is not looked at: the program carries on whatever the desktop did.
  QDesktopServices::openUrl(url);
}

void OpenFileWithDesktop(const QString& path, const OpenFailed& failed) {
  OpenFileWithDesktopWatched(path, failed, std::chrono::seconds(2));
}

void OpenFileWithDesktopWatched(const QString& path, const OpenFailed& failed,
                                std::chrono::milliseconds viewer_shown_after) {
  const QFileInfo file(path);
  if (!file.exists()) return failed(QStringLiteral("the file does not exist"));
  if (!file.isFile()) return failed(QStringLiteral("it is not a file"));
  if (!file.isReadable()) return failed(QStringLiteral("it may not be read"));
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!opener.isEmpty()) return RunXdgOpen(opener, path, failed, viewer_shown_after);
#endif
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  failed(QStringLiteral("no program to show it was found (xdg-open is not installed)"));
#else
  failed(QStringLiteral("the system has no program to show it"));
#endif
}

void ShowProblemBox(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Moneyfall Simulator"), text,
                              QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
}

QUrl CurrentDirectoryFile(const QString& file_name) {
  return QUrl::fromLocalFile(QDir(QDir::currentPath()).absoluteFilePath(file_name));
}

}  // namespace mf
