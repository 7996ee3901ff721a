#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "timers/clock.h"

namespace mf {

// A save state's bytes, written and read by one function per part: the part calls the same
// Integer, Boolean, Text and Time on its fields whichever way the state goes (as the
// emulators' one `serialize` does). Numbers are fixed-width little-endian, one after the
// other.
//
// Reading takes two passes over the same bytes: Check, in which every part reads its fields
// and refuses what its device cannot be in, changing nothing; and only when no part refused
// and every byte was read, Load, in which the parts take the values. So a state is taken
// whole or not at all.
class StateSerializer {
 public:
  enum class Pass : std::uint8_t { Save, Check, Load };

  // Saving: appends.
  StateSerializer() = default;
  // Reading the bytes in a Check or Load pass.
  StateSerializer(Pass pass, std::span<const std::uint8_t> bytes) : pass_(pass), bytes_(bytes) {}

  bool Saving() const { return pass_ == Pass::Save; }
  bool Reading() const { return pass_ != Pass::Save; }
  bool Applying() const { return pass_ == Pass::Load; }

  template <typename T>
  void Integer(T& value) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    using U = std::make_unsigned_t<T>;
    if (Saving()) {
      const auto bits = static_cast<U>(value);
      for (std::size_t i = 0; i < sizeof(T); ++i)
        out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
      return;
    }
    if (bytes_.size() - pos_ < sizeof(T)) {
      Refuse("the state ends early");
      pos_ = bytes_.size();
      value = T{};
      return;
    }
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      bits |= static_cast<U>(U{bytes_[pos_ + i]} << (8 * i));
    pos_ += sizeof(T);
    value = static_cast<T>(bits);
  }
  // One byte, 0 or 1; any other value is refused.
  void Boolean(bool& value);
  // A name: its length in one byte, then its bytes.
  void Text(std::string& text);
  // Microseconds as a signed 64-bit number.
  void Time(TimePoint& time);
  // Writes `version`; reading, refuses any other.
  void Version(std::uint32_t version, std::string_view part);

  // The state is not one the device can be in: nothing will be loaded. The first reason is
  // kept.
  void Refuse(std::string_view why);
  bool Ok() const { return refusal_.empty(); }
  const std::string& Refusal() const { return refusal_; }
  // Read whole: nothing refused, every byte read.
  bool Complete() const { return Ok() && pos_ == bytes_.size(); }

  const std::vector<std::uint8_t>& Bytes() const { return out_; }

  // The state `serialize` writes.
  static std::vector<std::uint8_t> Save(const std::function<void(StateSerializer&)>& serialize);
  // Checks the bytes with `serialize`, then, if they are whole and acceptable, loads them.
  // False (and `why`, when given, says why) if refused; nothing changed then.
  static bool Load(std::span<const std::uint8_t> bytes,
                   const std::function<void(StateSerializer&)>& serialize,
                   std::string* why = nullptr);

 private:
  Pass pass_ = Pass::Save;
  std::vector<std::uint8_t> out_;
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::string refusal_;
};

}  // namespace mf
