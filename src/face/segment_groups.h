#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "face/elements.h"

namespace mf {

// A segment group: elements indexed the way the device logic counts them (digit 0..9,
// position 1..5, column 1..3, stage 1..4, symbol code 1..3). An index outside the range
// is a fault in the logic; it throws rather than reaching a wrong element.
template <int First, int Last>
class Group {
 public:
  static constexpr int kSize = Last - First + 1;

  constexpr Group() = default;
  constexpr explicit Group(const std::array<El, kSize>& members) : members_(members) {}

  El operator[](int i) const {
    if (i < First || i > Last)
      throw std::out_of_range("segment group index " + std::to_string(i) + " out of range");
    return members_[static_cast<std::size_t>(i - First)];
  }

 private:
  std::array<El, kSize> members_{};
};

// Coin_Im[c][s]: the coin of column c (1..3) at stage s (1..4), by name, not by layout order.
class CoinGroup {
 public:
  constexpr CoinGroup() = default;
  constexpr explicit CoinGroup(const std::array<Group<1, 4>, 3>& columns) : columns_(columns) {}
  const Group<1, 4>& operator[](int column) const {
    if (column < 1 || column > 3)
      throw std::out_of_range("coin column " + std::to_string(column) + " out of range");
    return columns_[static_cast<std::size_t>(column - 1)];
  }

 private:
  std::array<Group<1, 4>, 3> columns_{};
};

// The members of each group, as the creation handler fills them.
namespace groups {
inline constexpr Group<0, 9> kDigitGlyph{{El::Im_Num0, El::Im_Num1, El::Im_Num2, El::Im_Num3,
                                          El::Im_Num4, El::Im_Num5, El::Im_Num6, El::Im_Num7,
                                          El::Im_Num8, El::Im_Num9}};
inline constexpr Group<1, 5> kDigitPos{
    {El::Im_NumPos1, El::Im_NumPos2, El::Im_NumPos3, El::Im_NumPos4, El::Im_NumPos5}};
inline constexpr Group<1, 3> kManIm{{El::Im_Man1, El::Im_Man2, El::Im_Man3}};
inline constexpr Group<1, 3> kSlotIm{{El::Im_Slot1, El::Im_Slot2, El::Im_Slot3}};
inline constexpr Group<1, 3> kGiocIm{{El::Im_Gioc1, El::Im_Gioc2, El::Im_Gioc3}};
inline constexpr Group<1, 3> kGiocBIm{{El::Im_Gioc1B, El::Im_Gioc2B, El::Im_Gioc3B}};
inline constexpr CoinGroup kCoinIm{{
    Group<1, 4>{{El::Im_Moneta11, El::Im_Moneta12, El::Im_Moneta13, El::Im_Moneta14}},
    Group<1, 4>{{El::Im_Moneta21, El::Im_Moneta22, El::Im_Moneta23, El::Im_Moneta24}},
    Group<1, 4>{{El::Im_Moneta31, El::Im_Moneta32, El::Im_Moneta33, El::Im_Moneta34}},
}};
inline constexpr Group<1, 3> kReelWindow{{El::Im_777Pos1, El::Im_777Pos2, El::Im_777Pos3}};
inline constexpr Group<1, 3> kReelSymbol{{El::Im_777_1, El::Im_777_3, El::Im_777_7}};
}  // namespace groups

}  // namespace mf
