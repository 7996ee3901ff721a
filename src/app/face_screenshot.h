#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

namespace mf {

// Screenshots of the face, as PNG files in the user's pictures folder: $XDG_PICTURES_DIR, else
// the one the user's folders name (user-dirs.dirs), else ~/Pictures; in a folder of the
// program's name there, each named for the moment it was taken.
class FaceScreenshots {
 public:
  static QString UserFolder();

  explicit FaceScreenshots(QString folder = UserFolder()) : folder_(std::move(folder)) {}

  // What writing one did: the file written, or the reason it was not.
  struct Outcome {
    bool failed = false;
    QString file;
    QString message;
  };
  // Writes `face` taken at `when` into a new file (a second taken in the same second gets a
  // number after the time).
  Outcome Write(const QImage& face, const QDateTime& when = QDateTime::currentDateTime()) const;

 private:
  QString folder_;
};

}  // namespace mf
