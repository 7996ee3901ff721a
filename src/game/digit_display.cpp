#include <algorithm>

#include "game/tform1.h"

namespace mf {

namespace {
// The row shows 0 to 19999: a half digit (1 or blank) and four full digits.
constexpr int kRollOver = 20000;
constexpr int kRollOverHighScore = 19990;
}  // namespace

void TForm1::BlankDigit(int position) {
  face_.CopyPicture(Digit_Pos[position], El::Im_NumBlank);
}

void TForm1::SetDigit(int position, int digit) {
  face_.CopyPicture(Digit_Pos[position], Digit_Glyph[digit]);
}

void TForm1::Trasforma_Score(int& value) {
  if (value > kRollOver - 1) {
    value -= kRollOver;
    BlankDigit(1);
    if (Mode == 1) HiScore1 = kRollOverHighScore;
    if (Mode == 2) HiScore2 = kRollOverHighScore;
  }

  // Play never gives a negative value; an altered stored high score can. It shows as 0000
  // and the variable keeps its value.
  const int shown = std::max(value, 0);
  if (shown > 9999) SetDigit(1, 1);
  SetDigit(2, shown / 1000 % 10);
  SetDigit(3, shown / 100 % 10);
  SetDigit(4, shown / 10 % 10);
  SetDigit(5, shown % 10);
}

void TForm1::TimerOrologioTimer() {
  TimerOrologio.SetInterval(kClockTickMs);

  const TimeOfDay now = ports_.time.Now();
  int hour = now.hour;
  const int minute = now.minute;

  // Twelve-hour clock without a morning or afternoon mark; midnight stays 0.
  if (hour > 12) hour -= 12;
  if (hour < 10) {
    BlankDigit(1);
    SetDigit(2, hour);
  } else {
    SetDigit(1, 1);
    SetDigit(2, hour - 10);
  }
  SetDigit(3, minute / 10);
  SetDigit(4, minute % 10);
}

}  // namespace mf
