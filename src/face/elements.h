#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mf {

// Every picture element of the device face, in drawing order (the first at the bottom).
enum class El : std::uint8_t {
  Im_Base,
  Im_Base2,
  Puls_SoundOff,
  Puls_SoundOn,
  Puls_Modo,
  Puls_ACL,
  Im_Num0,
  Im_Num1,
  Im_Num2,
  Im_Num3,
  Im_Num4,
  Im_Num5,
  Im_Num6,
  Im_Num7,
  Im_Num8,
  Im_Num9,
  Im_NumPos1,
  Im_NumPos2,
  Im_NumPosPP,
  Im_NumPos3,
  Im_NumPos4,
  Im_NumPos5,
  Im_NumBlank,
  Im_Man1,
  Im_Man2,
  Im_Man3,
  Im_Gioc1,
  Im_Gioc2,
  Im_Gioc3,
  Im_Gioc1B,
  Im_Gioc2B,
  Im_Gioc3B,
  Im_Slot1,
  Im_Slot2,
  Im_Slot3,
  Im_Moneta11,
  Im_Moneta12,
  Im_Moneta13,
  Im_Moneta22,
  Im_Moneta21,
  Im_Moneta23,
  Im_Moneta32,
  Im_Moneta31,
  Im_Moneta33,
  Im_Moneta14,
  Im_Moneta24,
  Im_Moneta34,
  Im_Miss1,
  Im_Miss2,
  Im_Miss3,
  Im_Man4,
  Im_Man4C,
  Im_Man4B,
  Im_Girl,
  Im_Sacco1,
  Im_Sacco2,
  Im_Sacco3,
  Im_777Pos1,
  Im_777Pos2,
  Im_777Pos3,
  Im_777_1,
  Im_777_3,
  Im_777_7,
  Im_777_Blank,
  Im_Puls_Sx,
  Im_Puls_Dx,
  Im_Time,
  Im_Game2,
  Im_Game1,
};

inline constexpr int kElementCount = 69;

// The kind of picture an element is stored with.
enum class PictureKind : std::uint8_t {
  None,        // starts empty (digit positions, reel windows, the two blanks)
  JpegStrong,  // the face photo, compressed more strongly than the others
  Jpeg,        // full-quality photographs: the screen copy and the pictured buttons
  Mono,        // 1-bit, black on white: an LCD segment
  Glyph,       // 1-bit, black on the screen's grey #DBDBDB: digits, colon, reel symbols
  Rgb24,       // 24-bit but black and white only (one coin)
};

// What the mouse does on an element.
enum class MouseRole : std::uint8_t {
  None,  // hidden picture source: never shown, never hit
  Drag,  // press and move drag the face window
  Own,   // a pictured button with handlers of its own
};

enum class CursorShape : std::uint8_t { Default, HandPoint, Help };

struct ElementInfo {
  El id;
  std::string_view name;
  int left, top, width, height;
  PictureKind picture;
  bool shown;        // visible in the layout, before the creation handler runs
  bool see_through;  // white pixels let what lies beneath show
  MouseRole mouse;
  CursorShape cursor;
  std::string_view hint;

  constexpr bool Contains(int x, int y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
};

// The element table, indexed by El.
extern const std::array<ElementInfo, kElementCount> kElementTable;

inline const ElementInfo& Info(El e) {
  return kElementTable[static_cast<std::size_t>(e)];
}
inline constexpr int Index(El e) {
  return static_cast<int>(e);
}

// The screen's grey: the colour of the LCD area under every glyph.
inline constexpr std::uint32_t kLcdGrey = 0xDBDBDB;

// Size of the face photo and of the window's client area.
inline constexpr int kFaceWidth = 662;
inline constexpr int kFaceHeight = 375;

}  // namespace mf
