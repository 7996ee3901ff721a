/*
 * Reads whether to ask before ending a game, decides whether exit may go ahead, and asks the
 * player with a Yes/No box.
 */
#include "app/exit_question.h"

#include <QMessageBox>

namespace mf {

bool ReadAskBeforeExit(const SettingReader& read, const std::function<void(const QString&)>& warn) {
  return ReadTrueOrFalse(read, QStringLiteral("Exit/AskDuringGame"), warn);
}

bool MayExit(bool ask, bool game_on, const std::function<bool()>& ask_player) {
  // Short-circuits, so ask_player is called only when asking is on and a game is on.
  return !ask || !game_on || ask_player();
}

bool AskToEndGame(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Moneyfall Simulator"),
                  QStringLiteral("End the game in progress?"), QMessageBox::Yes | QMessageBox::No,
                  parent);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace mf
