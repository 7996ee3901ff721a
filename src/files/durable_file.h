#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mf {

// Replacing a small file so that a crash or a power cut leaves either the old file or the
// new one, whole: the new text goes to a temporary file of this process, is flushed to the
// disk, and takes the old file's place in one step that is itself made durable.

// A name for the temporary file of `target`, beside it, that no other running process uses.
std::filesystem::path TemporaryFor(const std::filesystem::path& target);

// Writes `text` into a new file at `path` and flushes it to the disk; false on any failure.
bool WriteDurably(const std::filesystem::path& path, std::string_view text);

// Puts the file `from` in the place of `to` in one step and makes the change durable; false,
// with `to` as it was, on failure.
bool ReplaceDurably(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace mf
