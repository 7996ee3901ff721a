#pragma once

#include <QByteArray>
#include <QString>

namespace mf {

// The settings file, touched only when it is a regular file: a FIFO, a device or a folder
// in its place (or at the end of its symlinks) is never opened for reading, never blocks
// and is never replaced.
struct ConfContents {
  enum class Status { Missing, Regular, NotRegular, Unreadable };
  Status status = Status::Missing;
  QByteArray bytes;
};

// The file's bytes, following symlinks. A file larger than any settings file this program
// writes by far counts as unreadable.
ConfContents ReadConf(const QString& path);

// Makes the folder and an empty file when they are missing; true when a regular file is
// there afterwards.
bool CreateConf(const QString& path);

// Replaces the regular file at `path` (no symlink) with `bytes` in one step: a new file
// beside it, with its mode, is written, flushed and synced, and only a complete one takes the
// file's place. False, with the old file untouched, when any step fails or the file may not
// be written, `error` (if given) then holding the failed step's errno. Call it under the
// store's lock: it first removes the new files that writers killed before their rename left
// (their name is this store's alone).
bool ReplaceConf(const QString& path, const QByteArray& bytes, int* error = nullptr);

}  // namespace mf
