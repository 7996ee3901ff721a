#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace mf {

// The settings file, touched only when it is a regular file: a FIFO, a device or a folder
// in its place (or at the end of its symlinks) is never opened for reading, never blocks
// and is never replaced.
struct ConfContents {
  enum class Status { Missing, Regular, NotRegular, TooLarge, Unreadable };
  Status status = Status::Missing;
  QByteArray bytes;
};

// The largest settings file read, far larger than any this program writes: what QSettings
// makes of a file costs memory and time in proportion to it, at start and at every write.
inline constexpr std::size_t kLargestConf = 1 << 20;

// The file's bytes, following symlinks; TooLarge, without its bytes, past kLargestConf.
ConfContents ReadConf(const QString& path);

// Whether the regular file at `path` is larger than kLargestConf, found without reading it.
bool ConfTooLarge(const QString& path);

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
