#include "game/speed_table.h"
#include "game/tform1.h"

namespace mf {

void TForm1::Puls_ModoMouseDown(MouseButton button) {
  if (button != MouseButton::Left) return;
  face_.Hide(El::Puls_Modo);
  if (Game_On) return;

  ClearPlayField();
  // Up already, unless the reset button is held: a mode chosen then shows its whole field.
  SetGamblersVisible(true);
  Keys_Armed = true;

  Mode = Mode + 1;
  if (Mode > 2) Mode = 0;

  switch (Mode) {
    case 0:
      BlankDigit(5);
      face_.Hide(El::Im_Game2);
      face_.Show(El::Im_Time);
      face_.Show(El::Im_NumPosPP);
      RestartClock();
      break;
    case 1:
      SetCoinSpeed(kGameASpeed);
      TimerOrologio.SetEnabled(false);
      face_.Hide(El::Im_Time);
      face_.Hide(El::Im_NumPosPP);
      face_.Show(El::Im_Game1);
      BlankDigit(1);
      Trasforma_Score(HiScore1);
      break;
    default:
      // Game B is entered only from game A, which already turned the clock off.
      SetCoinSpeed(kGameBSpeed);
      face_.Hide(El::Im_Game1);
      face_.Show(El::Im_Game2);
      BlankDigit(1);
      Trasforma_Score(HiScore2);
      break;
  }
}

void TForm1::Puls_ModoMouseUp(MouseButton button) {
  if (button != MouseButton::Left) return;
  face_.Show(El::Puls_Modo);
}

void TForm1::Puls_ACLMouseDown(MouseButton button) {
  if (button != MouseButton::Left) return;
  face_.Hide(El::Puls_ACL);
  Azzera_Tutto();
  face_.Hide(El::Im_Time);
  face_.Hide(El::Im_NumPosPP);
  for (int p = 1; p <= 5; ++p) BlankDigit(p);
  SetGamblersVisible(false);
  HideMissMarks();
  SetArmsAndSymbolsVisible(false);
}

void TForm1::Puls_ACLMouseUp(MouseButton button) {
  if (button != MouseButton::Left) return;
  face_.Show(El::Puls_ACL);
  // A game mode chosen while the button was held stays chosen, its field already up: the
  // clock coming back now would run on into the game and write the time over the score.
  if (Mode != 0) return;
  face_.Show(El::Im_Time);
  SetArmsAndSymbolsVisible(true);
  SetGamblersVisible(true);
  face_.Show(El::Im_NumPosPP);
  RestartClock();
}

void TForm1::FormKeyDown(Key key) {
  // The pressed look follows every key-down, auto-repeats included.
  if (key == Key::Left) face_.Hide(El::Im_Puls_Sx);
  if (key == Key::Right) face_.Hide(El::Im_Puls_Dx);

  // One action per press: the latch holds until some key is released.
  if (key == Key::Left && !Key_Held) {
    Key_Held = true;
    if (Keys_Armed) {
      if (!Game_On && Mode != 0) Avvia_Gioco();
      if (Play_Active && Man_Pos > 1 && !Slot_Mode) MoveMan(-1);
    }
  }

  if (key == Key::Right && !Key_Held) {
    Key_Held = true;
    if (Keys_Armed) {
      if (!Game_On && Mode != 0) Avvia_Gioco();
      if (Play_Active && Man_Pos < 3 && !Slot_Mode) MoveMan(+1);
    }
    // The bonus lever does not ask for armed keys.
    if (Play_Active && Slot_Mode) PullLever();
  }
}

void TForm1::FormKeyUp(Key key) {
  if (key == Key::Left) face_.Show(El::Im_Puls_Sx);
  if (key == Key::Right) face_.Show(El::Im_Puls_Dx);
  Key_Held = false;
}

void TForm1::Avvia_Gioco() {
  Game_On = true;

  Score = 0;
  Level = 1;
  Slot_Threshold = Level * 1000 - 1;
  Miss_Count = 0;
  // Pattern 1 cannot come first, so the first coin never drops where the man starts.
  Last_Pattern = 1;

  ClearPlayField();

  PlayCue(Cue::Avvio);
  Timer_MusicaAvvio.SetEnabled(true);
}

void TForm1::Timer_MusicaAvvioTimer() {
  BlankDigit(1);
  Trasforma_Score(Score);

  Man_Pos = 1;
  face_.Show(Man_Im[1]);

  Play_Active = true;

  Timer_MusicaAvvio.SetEnabled(false);
  Timer_Genera.SetEnabled(true);
}

}  // namespace mf
