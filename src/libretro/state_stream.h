#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace mf::libretro {

// A save state's bytes: fixed-width little-endian numbers, one after the other. The writer
// appends; the reader takes them back in the same order and remembers any read past the end,
// so a short state is found out once, at the end, and never read beyond its size.
class StateWriter {
 public:
  template <typename T>
  void Put(T value) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    const auto bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
      bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class StateReader {
 public:
  StateReader(const void* data, std::size_t size)
      : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}

  template <typename T>
  T Get() {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    if (size_ - pos_ < sizeof(T)) {
      short_ = true;
      pos_ = size_;
      return T{};
    }
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      bits |= static_cast<U>(U{data_[pos_ + i]} << (8 * i));
    pos_ += sizeof(T);
    return static_cast<T>(bits);
  }
  // Every byte read, none missing and none left over.
  bool Complete() const { return !short_ && pos_ == size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool short_ = false;
};

}  // namespace mf::libretro
