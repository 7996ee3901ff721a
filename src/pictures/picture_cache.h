#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

namespace mf {

struct NamedPicture {
  QString name;
  QImage image;
};

// Pictures rendered for one device pixel ratio, kept on disk so that the next start at that
// ratio reads them instead of rendering again. A set is stored in one file named after the
// set, the ratio and a fingerprint of the pictures' sources, so new sources or another ratio
// never find old pictures. The cache is only a help: a file that is missing, cut short,
// altered or unreadable counts as no file, and a folder that cannot be written is left alone.
// A copy is read from its start only as far as what it says it holds fits the file, straight
// into the pictures, so a damaged file however large costs no more than the set it names.
class PictureCache {
 public:
  // `sources` is the fingerprint of the sources the pictures are made from.
  PictureCache(QString folder, QString sources);

  // The user's cache folder for the program: $XDG_CACHE_HOME/Quillon/Moneyfall.
  static QString UserFolder();

  QString FileFor(const QString& set, qreal scale) const;

  // The set's pictures as stored, in the order stored; nothing when there is no intact copy.
  std::optional<std::vector<NamedPicture>> Load(const QString& set, qreal scale) const;

  // Writes the set (replacing earlier copies of it at this ratio); false when it could not.
  bool Store(const QString& set, qreal scale, const std::vector<NamedPicture>& pictures) const;

 private:
  QString folder_;
  QString sources_;
};

}  // namespace mf
