#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace mf {

// Replacing a small file so that a crash or a power cut leaves either the old file or the
// new one, whole: the new text goes to a temporary file, is flushed to the disk, and takes
// the old file's place in one step that is itself made durable.

// Writes `text` into a new file beside `target` under an unguessable name and flushes it to
// the disk. Nothing already at a name is ever opened (a FIFO would block the open, a link
// would be written through), so nothing left by an earlier write stands in the way. The new
// file's path, or none on any failure, with nothing left behind.
std::optional<std::filesystem::path> WriteTemporaryDurably(const std::filesystem::path& target,
                                                           std::string_view text);

// Puts the file `from` in the place of `to` in one step and makes the change durable; false,
// with `to` as it was, on failure.
bool ReplaceDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// What making one new file gave: the system's part of WriteTemporaryDurably.
enum class NewFile { Written, NameTaken, Failed };
NewFile WriteNewFileDurably(const std::filesystem::path& path, std::string_view text);

}  // namespace mf
