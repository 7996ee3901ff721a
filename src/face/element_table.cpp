/*
 * Describes every element of the face as one row of kElementTable, in the same order as El. The
 * order matters because Info reads a row by the enum's value, so a row's place in the array is its
 * identity. The array's size is kElementCount, so a spare row fails to compile. The columns give
 * the layout rectangle that Contains tests, the picture kind, the layout visibility and
 * see-through flags, and the mouse role, cursor and hint. Later rows are drawn above earlier ones,
 * and FaceState::ElementAt searches from the end. So Puls_SoundOn, which shares the rectangle
 * 78,86 52x34 with Puls_SoundOff, is hit whenever it is visible.
 */
#include "face/elements.h"

namespace mf {

namespace {
using K = PictureKind;
using M = MouseRole;
using C = CursorShape;
// Y and N keep each row to one line under the header, for the shown and see-through columns. Only
// glyph and blank sources carry MouseRole::None, so ElementAt never picks them even if shown. As
// an example, Puls_ACL at left 98, top 225, size 13x13 contains x 98 to 110 and y 225 to 237,
// because Contains excludes left+width and top+height. The digit and reel sources sit off the
// screen in a row at top 340, 15 pixels apart. The LCD positions start empty (K::None) and receive
// those pictures by CopyPicture.
constexpr bool Y = true;
// The position elements are shown but pictureless (K::None). They stay blank until the logic
// copies a glyph in, while their rectangles still take the mouse and drag the window.
constexpr bool N = false;
}  // namespace

// clang-format off
const std::array<ElementInfo, kElementCount> kElementTable{{
  // id                name             left top    w    h  picture        shown see  mouse     cursor        hint
  {El::Im_Base,      "Im_Base",         0,   0, 662, 375, K::JpegStrong,  Y, N, M::Drag, C::Default, ""},
  {El::Im_Base2,     "Im_Base2",      202, 107, 253, 167, K::Jpeg,        Y, N, M::Drag, C::Default, ""},
  {El::Puls_SoundOff,"Puls_SoundOff",  78,  86,  52,  34, K::Jpeg,        Y, N, M::Own,  C::HandPoint, "Click to turn sound on"},
  {El::Puls_SoundOn, "Puls_SoundOn",   78,  86,  52,  34, K::Jpeg,        Y, N, M::Own,  C::HandPoint, "Click to turn sound off"},
  {El::Puls_Modo,    "Puls_Modo",      80, 152,  46,  30, K::Jpeg,        Y, N, M::Own,  C::HandPoint, "Click to switch between modes"},
  {El::Puls_ACL,     "Puls_ACL",       98, 225,  13,  13, K::Jpeg,        Y, N, M::Own,  C::HandPoint, "Click to reset game"},
  {El::Im_Num0,      "Im_Num0",         0, 340,  12,  21, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_Num1,      "Im_Num1",        15, 340,  12,  21, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_Num2,      "Im_Num2",        30, 340,  12,  21, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_Num3,      "Im_Num3",        45, 340,  12,  21, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_Num4,      "Im_Num4",        60, 340,  12,  21, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_Num5,      "Im_Num5",        75, 340,  12,  21, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_Num6,      "Im_Num6",        90, 340,  12,  21, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_Num7,      "Im_Num7",       105, 340,  12,  21, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_Num8,      "Im_Num8",       120, 340,  12,  21, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_Num9,      "Im_Num9",       135, 340,  12,  21, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_NumPos1,   "Im_NumPos1",    226, 108,  12,  21, K::None,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_NumPos2,   "Im_NumPos2",    245, 108,  12,  21, K::None,        Y, N, M::Drag, C::Default, ""},
  {El::Im_NumPosPP,  "Im_NumPosPP",   262, 114,   4,  10, K::Glyph,       Y, N, M::Drag, C::Default, ""},
  {El::Im_NumPos3,   "Im_NumPos3",    270, 108,  12,  21, K::None,        Y, N, M::Drag, C::Default, ""},
  {El::Im_NumPos4,   "Im_NumPos4",    289, 108,  12,  21, K::None,        Y, N, M::Drag, C::Default, ""},
  {El::Im_NumPos5,   "Im_NumPos5",    308, 108,  12,  21, K::None,        Y, N, M::Drag, C::Default, ""},
  {El::Im_NumBlank,  "Im_NumBlank",   150, 340,  12,  21, K::None,        N, N, M::None, C::Default, ""},
  {El::Im_Man1,      "Im_Man1",       215, 198,  50,  66, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Man2,      "Im_Man2",       273, 205,  47,  59, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Man3,      "Im_Man3",       334, 203,  46,  63, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Gioc1,     "Im_Gioc1",      235, 152,  35,  53, K::Mono,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_Gioc2,     "Im_Gioc2",      292, 153,  30,  48, K::Mono,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_Gioc3,     "Im_Gioc3",      346, 153,  31,  48, K::Mono,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_Gioc1B,    "Im_Gioc1B",     266, 144,  11,  31, K::Mono,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_Gioc2B,    "Im_Gioc2B",     317, 149,  15,  23, K::Mono,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_Gioc3B,    "Im_Gioc3B",     375, 148,  16,  31, K::Mono,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_Slot1,     "Im_Slot1",      226, 138,  28,   9, K::Mono,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_Slot2,     "Im_Slot2",      286, 138,  30,   9, K::Mono,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_Slot3,     "Im_Slot3",      341, 139,  28,   8, K::Mono,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta11,  "Im_Moneta11",   220, 159,   9,  11, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta12,  "Im_Moneta12",   223, 176,  10,  12, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta13,  "Im_Moneta13",   219, 195,  14,  13, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta22,  "Im_Moneta22",   276, 176,  12,  11, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta21,  "Im_Moneta21",   281, 161,   7,  10, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta23,  "Im_Moneta23",   277, 191,  11,  15, K::Rgb24,       N, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta32,  "Im_Moneta32",   330, 178,  13,   9, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta31,  "Im_Moneta31",   333, 163,   6,  10, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta33,  "Im_Moneta33",   323, 191,  14,  14, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta14,  "Im_Moneta14",   210, 224,  18,  34, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta24,  "Im_Moneta24",   260, 221,  24,  30, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Moneta34,  "Im_Moneta34",   317, 225,  19,  37, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Miss1,     "Im_Miss1",      345, 109,  13,  18, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Miss2,     "Im_Miss2",      361, 110,  13,  17, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Miss3,     "Im_Miss3",      378, 109,  13,  19, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Man4,      "Im_Man4",       379, 212,  41,  55, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Man4C,     "Im_Man4C",      416, 238,  28,  26, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Man4B,     "Im_Man4B",      418, 213,  28,  38, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Girl,      "Im_Girl",       410, 114,  26,  45, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Sacco1,    "Im_Sacco1",     395, 160,  17,  16, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Sacco2,    "Im_Sacco2",     413, 163,  20,  13, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Sacco3,    "Im_Sacco3",     430, 161,  16,  15, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_777Pos1,   "Im_777Pos1",    391, 186,   8,  16, K::None,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_777Pos2,   "Im_777Pos2",    405, 186,   8,  16, K::None,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_777Pos3,   "Im_777Pos3",    418, 186,   8,  16, K::None,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_777_1,     "Im_777_1",      180, 340,   8,  16, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_777_3,     "Im_777_3",      195, 340,   8,  16, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_777_7,     "Im_777_7",      210, 340,   8,  16, K::Glyph,       N, N, M::None, C::Default, ""},
  {El::Im_777_Blank, "Im_777_Blank",  225, 340,   8,  16, K::None,        N, N, M::None, C::Default, ""},
  {El::Im_Puls_Sx,   "Im_Puls_Sx",     51, 279,  76,  33, K::Jpeg,        Y, N, M::Drag, C::Help, "Use left-arrow key to start or to move left"},
  {El::Im_Puls_Dx,   "Im_Puls_Dx",    535, 278,  75,  31, K::Jpeg,        Y, N, M::Drag, C::Help, "Use right-arrow key to start or to move right"},
  {El::Im_Time,      "Im_Time",       214, 108,  15,   5, K::Mono,        Y, Y, M::Drag, C::Default, ""},
  {El::Im_Game2,     "Im_Game2",      214, 124,  14,   5, K::Mono,        N, Y, M::Drag, C::Default, ""},
  {El::Im_Game1,     "Im_Game1",      214, 116,  13,   5, K::Mono,        N, Y, M::Drag, C::Default, ""},
}};
// clang-format on

}  // namespace mf
