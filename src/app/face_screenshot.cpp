/*
 * Builds a timestamped file name in the screenshot folder, makes the folder, and writes the PNG
 * through a save file committed at the end. Each failure returns its reason along with the chosen
 * file, and messages show the home folder as ~.
 */
#include "app/face_screenshot.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace mf {

namespace {

// The file's place as a player reads it: the home folder as ~.
QString Shown(const QString& file) {
  const QString home = QDir::homePath();
  // The match needs the home followed by a slash, so /home/user2/x is not shortened under a home
  // of /home/user; an empty or root home never is.
  if (!home.isEmpty() && home != QStringLiteral("/") && file.startsWith(home + '/'))
    return QStringLiteral("~") + file.mid(home.size());
  return QDir::toNativeSeparators(file);
}

}  // namespace

QString FaceScreenshots::UserFolder() {
  QString pictures = qEnvironmentVariable("XDG_PICTURES_DIR");
  // A relative XDG_PICTURES_DIR is ignored in favour of the platform's pictures location.
  if (pictures.isEmpty() || QDir::isRelativePath(pictures))
    pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return pictures + QStringLiteral("/Moneyfall Simulator");
}

FaceScreenshots::Outcome FaceScreenshots::Write(const QImage& face, const QDateTime& when) const {
  const QString stem = folder_ + QStringLiteral("/Moneyfall ") +
                       when.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
  QString file = stem + QStringLiteral(".png");
  // Example: with ".png" and " (2).png" already there for that second, the next file gets "
  // (3).png".
  for (int n = 2; QFile::exists(file); ++n) file = stem + QStringLiteral(" (%1).png").arg(n);
  const auto failed = [&](const QString& reason) {
    return Outcome{true, file,
                   QStringLiteral("Cannot save the screenshot %1: %2").arg(Shown(file), reason)};
  };
  if (!QDir().mkpath(folder_)) return failed(QStringLiteral("its folder cannot be made"));
  // Written whole under another name, then renamed: never a half-written picture.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return failed(out.errorString());
  if (!face.save(&out, "PNG")) {
    out.cancelWriting();
    // When the device reports no error, the PNG encoding itself failed.
    return failed(out.error() != QFileDevice::NoError
                      ? out.errorString()
                      : QStringLiteral("the picture cannot be made"));
  }
  if (!out.commit()) return failed(out.errorString());
  return {false, file, QStringLiteral("Screenshot saved: %1").arg(Shown(file))};
}

}  // namespace mf
