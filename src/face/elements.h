#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mf {

// Every picture element of the device face, in drawing order (the first at the bottom).
// The names are the device's own, Italian, with a prefix by kind: Im_ a picture ("immagine"),
// Puls_ a pictured button ("pulsante"). Elements marked "source" are never shown: the logic
// copies their pictures into the digit positions and reel windows.
enum class El : std::uint8_t {
  // The photo of the handheld, and its screen area again at full quality ("base").
  Im_Base,
  Im_Base2,
  // The pictured buttons: the sound switch at OFF and at SOUND, the mode button ("modo"),
  // the reset hole (ACL, all clear).
  Puls_SoundOff,
  Puls_SoundOn,
  Puls_Modo,
  Puls_ACL,
  // Source: the digit glyphs ("numero", number) 0 to 9.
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
  // The five digit positions ("posizione") left to right, the first a half digit, with the
  // colon (PP, "punti", dots) between the second and the third.
  Im_NumPos1,
  Im_NumPos2,
  Im_NumPosPP,
  Im_NumPos3,
  Im_NumPos4,
  Im_NumPos5,
  // Source: the empty picture that blanks a digit position.
  Im_NumBlank,
  // The player's man in column 1, 2, 3.
  Im_Man1,
  Im_Man2,
  Im_Man3,
  // The gamblers ("giocatore", player) at the three small machines, and each one's arm
  // raised to his lever (B, "braccio").
  Im_Gioc1,
  Im_Gioc2,
  Im_Gioc3,
  Im_Gioc1B,
  Im_Gioc2B,
  Im_Gioc3B,
  // The three like symbols in each small slot machine's window.
  Im_Slot1,
  Im_Slot2,
  Im_Slot3,
  // The coins ("moneta", coin): Im_Moneta<column><stage>, stage 1 at the machine, 2 and 3
  // falling (3 at the man's hands), 4 on the floor.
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
  // The three miss marks.
  Im_Miss1,
  Im_Miss2,
  Im_Miss3,
  // The man at the large fourth machine, and his arm pulling the lever down (C) or raised
  // to its knob (B, "braccio").
  Im_Man4,
  Im_Man4C,
  Im_Man4B,
  // The hostess who shows after three 7s.
  Im_Girl,
  // The money bags ("sacco", bag): spare spins of the bonus game.
  Im_Sacco1,
  Im_Sacco2,
  Im_Sacco3,
  // The large machine's three reel windows.
  Im_777Pos1,
  Im_777Pos2,
  Im_777Pos3,
  // Source: the reel symbols 1, 3 and 7, and the empty picture that blanks a reel window.
  Im_777_1,
  Im_777_3,
  Im_777_7,
  Im_777_Blank,
  // The LEFT and RIGHT keys released ("sinistro", left; "destro", right), hidden while
  // their arrow key is down.
  Im_Puls_Sx,
  Im_Puls_Dx,
  // The mode marks: TIME, and G2 and G1 for game B and game A.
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
