#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace mf {

// A file opened for reading only where it is a regular file, following links. Its kind is
// checked before opening, since opening a device node can act on the device and a FIFO would
// block, and again on the open descriptor, in case the name was pointed elsewhere in between.
// The descriptor is non-blocking and closes with the object unless released.
class RegularFile {
 public:
  enum class Status { Opened, Missing, NotRegular, Unreadable };

  static RegularFile Open(const std::string& path);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&&) = delete;
  RegularFile(const RegularFile&) = delete;
  ~RegularFile();

  Status status() const { return status_; }
  bool opened() const { return status_ == Status::Opened; }
  // The size the open file had when it was checked.
  std::uint64_t size() const { return size_; }
  // The whole file from where it stands, or none when reading fails or it holds more than
  // `limit` bytes.
  std::optional<std::string> ReadAtMost(std::size_t limit);
  // Exactly `length` bytes from `offset`, or none when the file holds fewer there or reading
  // fails. Leaves where reading stands undefined.
  std::optional<std::string> ReadAt(std::uint64_t offset, std::size_t length);
  // Hands the descriptor over to the caller, who closes it from then on.
  int Release();

 private:
  RegularFile(Status status, int fd, std::uint64_t size) : status_(status), fd_(fd), size_(size) {}

  Status status_;
  int fd_;
  std::uint64_t size_;
};

}  // namespace mf
