#include "app/command_line.h"

#include <string_view>

#include "store/settings_high_score_store.h"

namespace mf {

CommandLineRequest ReadCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") return CommandLineRequest::Help;
    if (arg == "--version") return CommandLineRequest::Version;
  }
  return CommandLineRequest::Run;
}

std::string VersionText() {
  return MONEYFALL_PRODUCT_NAME " " MONEYFALL_VERSION_TEXT;
}

std::string UsageText(const std::string& high_scores_file) {
  return "Usage: moneyfall [--help | --version]\n"
         "\n" +
         VersionText() +
         ": the Orvanta Moneyfall handheld LCD game in a window of its own.\n"
         "Press - PLAY - in the splash window (or Return, Enter, Space) to bring the\n"
         "handheld to the screen.\n"
         "\n"
         "  mode button (click, M)  clock, game A, game B; shows the mode's high score\n"
         "  Left, Right arrow keys  start a game, walk the man; in the bonus game Right\n"
         "                          works the lever\n"
         "  ACL (click, A)          reset, held while the button or key is held\n"
         "  SOUND / OFF (click, S)  sound on or off\n"
         "  P, Pause                pause the handheld; the same key goes on\n"
         "  left drag               move the handheld\n"
         "  right click             menu: About (F1), readme (F2), what's new (F3), Exit (Esc)\n"
         "  Ctrl++ (or Ctrl+=), Ctrl+-\n"
         "                          zoom in, zoom out: 1x, 1.5x, 2x, 3x, fit the screen\n"
         "  Ctrl+0                  back to 1x\n"
         "  F11                     full screen (the handheld in the middle, on black); again\n"
         "                          to leave it\n"
         "  Ctrl+T                  keep the handheld above other windows, or not\n"
         "The zoom, full screen and always on top are remembered in the settings file\n"
         "(View/Zoom, View/FullScreen, View/OnTop); --zoom STEP, --fullscreen and --on-top\n"
         "choose them for the run, and are remembered alike.\n"
         "\n"
         "Gamepad (any game controller SDL knows, plugged in at any time; several act as one):\n"
         "  D-pad, left stick       Left, Right arrows\n"
         "  Back (Select)           mode button\n"
         "  Y (top button)          SOUND / OFF\n"
         "  right stick pressed in  ACL, held while held\n"
         "  Start                   PLAY on the splash; pause while playing\n"
         "  A (bottom button)       PLAY on the splash\n"
         "\n"
         "High scores (HiScore1 game A, HiScore2 game B): " +
         high_scores_file +
         "\n"
         "Sounds and texts: SOUND/, readme.txt and whatsnew.txt in the current folder\n"
         "(the moneyfall launcher starts the program in its data folder).\n"
         "Other keys: in that file's [Keys] group, Left, Right, Mode, Acl, Sound, Pause\n"
         "and Play, each one key or several split by \"; \" in Qt's key names\n"
         "(Mode=F5, Pause=P; Pause); [Pause] WhenMinimised=true pauses while minimised.\n";
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
  std::string answer;
  switch (ReadCommandLine(argc, argv)) {
    case CommandLineRequest::Run:
      return std::nullopt;
    case CommandLineRequest::Help:
      answer = UsageText(SettingsHighScoreStore::Location().toStdString());
      break;
    case CommandLineRequest::Version:
      answer = VersionText() + "\n";
      break;
  }
  out << answer << std::flush;
  if (out) return 0;
  err << "moneyfall: cannot write to the standard output\n";
  return 1;
}

}  // namespace mf
