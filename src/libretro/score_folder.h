#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace mf::libretro {

// The folder the core's name gives its files in the frontend's save folder.
inline constexpr const char* kCoreFolderName = "Moneyfall";

// Where the high scores live, given the frontend's save folder (or, lacking one, its system
// folder). RetroArch's "Sort saves by core name" hands a core a save folder already named after
// it (saves/Moneyfall rather than saves), so a folder of that name is used as it is: the scores
// stay in saves/Moneyfall whichever way the setting is. Empty when the frontend gave no folder.
std::filesystem::path ScoreFolder(const std::filesystem::path& frontend_folder);

// Scores that an earlier core kept one folder further down (saves/Moneyfall/Moneyfall, made
// when sorting by core name was on) join those in `folder`: each name's higher score is kept
// there, and the earlier files are left as they are. A score that cannot be written is
// reported; nothing else is.
void TakeEarlierScores(const std::filesystem::path& folder,
                       const std::function<void(const std::string&)>& report);

}  // namespace mf::libretro
