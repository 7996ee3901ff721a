#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace mf {

// The home folder the settings, the high scores and the picture cache go under: HOME, else
// the folder the system's user database gives the user (as a login would have set HOME).
// Nothing when neither names one.
std::optional<std::string> HomeFolder(const char* home_variable,
                                      const std::function<std::optional<std::string>()>& user_home);

// The user database's home folder of the user running the program, if it has one.
std::optional<std::string> UserDatabaseHome();

// Sets HOME to the home folder when it is unset or empty, before any thread starts, so that
// the toolkit never takes "/" for the home and aims at "//.config". Without any home folder
// it says so on `err`: the settings and scores are then not kept (the root folder is not the
// user's to write).
void SettleHomeFolder(std::ostream& err);

}  // namespace mf
