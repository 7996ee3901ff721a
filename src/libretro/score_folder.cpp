/*
 * Works out where high scores live from the frontend's folder. It also merges scores that an
 * earlier layout left in a nested folder of the core's name into that place.
 */
#include "libretro/score_folder.h"

#include "game/device_error.h"
#include "game/high_score_store.h"
#include "libretro/file_high_score_store.h"

namespace mf::libretro {

std::filesystem::path ScoreFolder(const std::filesystem::path& frontend_folder) {
  if (frontend_folder.empty()) return {};
  // "saves/" and "saves" name the same folder.
  const std::filesystem::path folder = frontend_folder.has_filename()
                                           ? frontend_folder
                                           : frontend_folder.parent_path();
  // Example: saves/Moneyfall is used as it is, while saves becomes saves/Moneyfall.
  if (folder.filename() == kCoreFolderName) return folder;
  return folder / kCoreFolderName;
}

void TakeEarlierScores(const std::filesystem::path& folder,
                       const std::function<void(const std::string&)>& report) {
  if (folder.empty()) return;
  std::error_code error;
  const std::filesystem::path earlier_folder = folder / kCoreFolderName;
  // A missing folder, or a failed check, ends the merge quietly.
  if (!std::filesystem::is_directory(earlier_folder, error)) return;
  FileHighScoreStore earlier(earlier_folder);
  FileHighScoreStore store(folder);
  earlier.Open();
  store.Open();
  for (const HighScoreName& name : kHighScoreNames) {
    try {
      // Only a positive score read from the earlier folder is passed on.
      const int score = earlier.ReadInteger(name.written, 0);
      // The store writes only a score higher than the one it holds.
      if (score > 0) store.WriteInteger(name.written, score);
    } catch (const DeviceError& e) {
      // Each name is tried on its own, so one failing score does not stop the rest.
      report(e.what());
    }
  }
}

}  // namespace mf::libretro
