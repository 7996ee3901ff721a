#pragma once

#include <QString>
#include <functional>

#include "store/program_settings.h"

class QWidget;

namespace mf {

// The settings file's "Exit/AskDuringGame": "true" asks before Esc or Exit ends the program
// while a game is on; "false", or no value, ends it at once as the handheld's software did.
// Any other text gives `warn` one line and false.
bool ReadAskBeforeExit(const SettingReader& read, const std::function<void(const QString&)>& warn);

// Whether Esc or Exit may end the program now: at once when not asked to ask, or when no game
// is on; else as the player answers `ask_player`.
bool MayExit(bool ask, bool game_on, const std::function<bool()>& ask_player);

// The question, in a box over `parent` that waits for its answer: "End the game in
// progress?"; No is the default, so a second Esc or Enter keeps the game.
bool AskToEndGame(QWidget* parent);

}  // namespace mf
