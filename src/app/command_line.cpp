/*
 * Turns the program's arguments into a CommandLine (a request, view choices and, on refusal, a
 * message) and turns that request into output and an exit code. ReadCommandLine walks the
 * arguments once, setting fields from a table of switches plus the one --zoom option, and stops at
 * the first problem or at a help or version request. AnswerCommandLine is called with its result:
 * it returns no code for a plain run, so the caller goes on, and otherwise prints the message,
 * usage, version or runs the forget-scores dialogue. The usage text is assembled from fixed tables
 * of rows, aligned in one column.
 */
#include "app/command_line.h"

#include <array>
#include <string_view>

#include "app/forget_scores.h"
#include "store/program_settings.h"
#include "store/settings_high_score_store.h"

namespace mf {
namespace {

// The option that takes a value, and the switches without one, with what each sets.
constexpr std::string_view kZoom = "--zoom";

// Matched exactly against the part of an argument before any '='; apply sets the one field that
// switch controls.
struct Switch {
  std::string_view name;
  void (*apply)(CommandLine&);
};
constexpr std::array<Switch, 6> kSwitches{{
    {"--help", [](CommandLine& c) { c.request = CommandLineRequest::Help; }},
    {"-h", [](CommandLine& c) { c.request = CommandLineRequest::Help; }},
    {"--version", [](CommandLine& c) { c.request = CommandLineRequest::Version; }},
    {"--fullscreen", [](CommandLine& c) { c.view.full_screen = true; }},
    {"--on-top", [](CommandLine& c) { c.view.on_top = true; }},
    {"--forget-scores", [](CommandLine& c) { c.request = CommandLineRequest::ForgetScores; }},
}};

// Linear search of the six switches; nullptr means the name is unknown.
const Switch* FindSwitch(std::string_view name) {
  for (const Switch& s : kSwitches)
    if (s.name == name) return &s;
  return nullptr;
}

// Joins the zoom step names with ", " and " or " before the last, so three steps a, b, c give "a,
// b or c"; a single step gives just its name.
std::string StepList() {
  std::string list;
  for (std::size_t i = 0; i < kZoomSteps.size(); ++i) {
    if (i > 0) list += i + 1 == kZoomSteps.size() ? " or " : ", ";
    list += kZoomSteps[i].name;
  }
  return list;
}

// Starts from a default CommandLine, so a refusal carries no view choices; the message is prefixed
// with the program's name and ends with a hint.
CommandLine Refused(std::string problem) {
  CommandLine refused;
  refused.request = CommandLineRequest::Refuse;
  refused.problem = "moneyfall: " + std::move(problem) + " (try --help)";
  return refused;
}

// Help and Version end the reading at once, so arguments after them are never checked; the other
// switches let reading go on, and a later switch can replace their request.
bool Answers(CommandLineRequest request) {
  return request == CommandLineRequest::Help || request == CommandLineRequest::Version;
}

// The usage's lines: what to type or press, and what it does (a "\n" continues the text on
// the next line, in its column). One line per option or key, in the order shown.
struct HelpLine {
  std::string_view what;
  std::string_view does;
};
// The column where each description starts, counting the two-space indent.
constexpr std::size_t kHelpColumn = 26;

constexpr std::array<HelpLine, 7> kOptionLines{{
    {"--zoom STEP",
     "the face at STEP times its size: 1, 1.5, 2, 3, or fit\n(the largest that "
     "fits the screen)"},
    {"--fullscreen", "full screen, the face centred on black"},
    {"--on-top", "the window stays above the others"},
    {"--forget-scores",
     "forget the high scores of game A and game B, after\nasking on the "
     "terminal, and exit"},
    {"-h, --help", "print this help and exit"},
    {"--version", "print the version and exit"},
    {"--", "end of the options"},
}};

constexpr std::array<HelpLine, 21> kKeyLines{{
    {"Return, Enter, Space", "PLAY, in the splash window"},
    {"Left, Right arrow keys",
     "start a game, walk the man; in the bonus game Right\nworks "
     "the lever"},
    {"M, mode button (click)", "clock, game A, game B; shows the mode's high score"},
    {"A, ACL (click)", "reset, held while the key or the button is held"},
    {"S, SOUND / OFF (click)", "sound on or off"},
    {"P, Pause", "pause the handheld; the same key goes on"},
    {"left drag", "move the handheld"},
    {"right click", "the menu: About, readme, what's new, Settings, Exit"},
    {"F1", "About"},
    {"F2", "view readme.txt"},
    {"F3", "view whatsnew.txt"},
    {"F4", "the settings window: keys, volume, view, pause"},
    {"Esc", "exit; in full screen, leave full screen"},
    {"Ctrl++ (or Ctrl+=), Ctrl+-", "zoom in, zoom out: 1x, 1.5x, 2x, 3x, fit the screen"},
    {"Ctrl+0", "back to 1x"},
    {"F11", "full screen, the handheld in the middle on black;\nagain to leave it"},
    {"Ctrl+T", "keep the handheld above other windows, or not"},
    {"Ctrl+Up, Ctrl+Down", "volume up, down, in steps of 10 %"},
    {"F5, F7", "save the whole handheld to the state slot, load it\nback"},
    {"Shift+1 ... Shift+9", "choose the state slot (1 at the start)"},
    {"F12", "a screenshot of the face, as shown, into the\npictures folder"},
}};

// A pad's buttons, named by their places on an Xbox pad (the default pad layout).
constexpr std::array<HelpLine, 5> kPadLines{{
    {"D-pad, left stick", "the Left and Right arrow keys"},
    {"Start, A (bottom)", "the mode button; PLAY on the splash window"},
    {"Back (Select)", "SOUND / OFF"},
    {"left shoulder (LB)", "ACL, held while held"},
    {"Y (top button)", "pause the handheld; again to go on"},
}};

// The settings file's own entries, beside the high scores.
constexpr std::array<HelpLine, 7> kSettingLines{{
    {"[View] Zoom, FullScreen, OnTop", "the view, as last chosen"},
    {"[Keys] Left, Right, Mode, Acl, Sound, Pause, Play",
     "each one key or several split by \", \", in Qt's key\nnames "
     "(Mode=F6, Pause=P, Pause); \";\" begins a comment"},
    {"[Pause] WhenMinimised", "true: the handheld stands still while minimised"},
    {"[Sound] Volume", "0 to 100, the volume as last chosen (100 by default)"},
    {"[Exit] AskDuringGame", "true: Esc and Exit ask before they end a game"},
    {"[Pad] Left, Right, Mode, Acl, Sound, Pause, Play",
     "each a list of pad buttons (Pause=Y, RightShoulder)"},
    {"", "A bad entry is named on standard error; its default\nholds."},
}};

// Each row is two spaces and the name, padded to the column: "--on-top" makes a 10-character row,
// so 16 spaces follow. A row of 26 or more characters moves its text to the next line, indented
// 26, and every "\n" inside the text is followed by 26 spaces. An empty name, as in the settings'
// last row, gives 24 spaces of padding.
template <std::size_t N>
void AppendSection(std::string& text, std::string_view title,
                   const std::array<HelpLine, N>& lines) {
  text += "\n";
  text += title;
  text += ":\n";
  for (const HelpLine& line : lines) {
    std::string row = "  ";
    row += line.what;
    // A name too long for its column puts its text on the next line.
    row += row.size() < kHelpColumn ? std::string(kHelpColumn - row.size(), ' ')
                                    : "\n" + std::string(kHelpColumn, ' ');
    for (const char c : line.does) {
      row += c;
      if (c == '\n') row += std::string(kHelpColumn, ' ');
    }
    text += row + "\n";
  }
}

}  // namespace

// The first bad argument returns a refusal at once; "-" alone fails the size check, and after "--"
// every further argument is refused.
CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The handheld opens no file: an argument that is no option is a mistake, not a wish.
    if (options_ended || arg.size() < 2 || arg[0] != '-')
      return Refused("unexpected argument '" + std::string(arg) + "'");
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    // "--zoom=2" splits at the '='; without one, substr with npos keeps the whole argument as the
    // name.
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    if (name == kZoom) {
      std::optional<std::string_view> value;
      // A value after '=' is taken even when empty; otherwise the next argument is consumed as the
      // step, even if it starts with '-'.
      if (equals != std::string_view::npos)
        value = arg.substr(equals + 1);
      else if (i + 1 < argc)
        value = argv[++i];
      if (!value) return Refused("--zoom needs a step: " + StepList());
      const auto step = ParseZoomStep(*value);
      if (!step)
        return Refused("--zoom takes " + StepList() + ", not '" + std::string(*value) + "'");
      // A later --zoom replaces an earlier one.
      line.view.zoom = step;
      continue;
    }
    const Switch* option = FindSwitch(name);
    if (option == nullptr) return Refused("unknown option '" + std::string(arg) + "'");
    // Only --zoom takes a value; a known switch written with '=' is refused rather than having its
    // value ignored.
    if (equals != std::string_view::npos)
      return Refused("option '" + std::string(name) + "' takes no value");
    option->apply(line);
    if (Answers(line.request)) return line;
  }
  return line;
}

// The two macros are joined with the space by string-literal concatenation at compile time.
std::string VersionText() {
  return MONEYFALL_PRODUCT_NAME " " MONEYFALL_VERSION_TEXT;
}

// The files section is built on each call because its first row names the settings file, whose
// location the caller supplies.
std::string UsageText(const std::string& high_scores_file) {
  std::string text = "Usage: moneyfall [OPTION]...\n" + VersionText() +
                     ": the Orvanta Moneyfall handheld LCD game in a window\nof its own. "
                     "Press - PLAY - in the splash window to bring it to the screen.\n";
  AppendSection(text, "Options", kOptionLines);
  text += "A view chosen here is kept for the next start, as one chosen by key.\n";
  AppendSection(text, "Keys and mouse, on the handheld", kKeyLines);
  AppendSection(text, "Gamepad, on the handheld (any controller SDL knows; several act as one)",
                kPadLines);
  const std::array<HelpLine, 4> files{{
      {high_scores_file, "the high scores (HiScore1 game A, HiScore2 game B)\nand the settings"},
      {"$XDG_DATA_HOME/Quillon/Moneyfall/states/",
       "the save states, slot1.state to slot9.state\n(~/.local/share without XDG_DATA_HOME)"},
      {"$XDG_PICTURES_DIR/Moneyfall Simulator/",
       "the screenshots (the user's pictures folder, else\n~/Pictures)"},
      {"SOUND/, readme.txt, whatsnew.txt",
       "the sounds and texts, in the current folder (the\nmoneyfall launcher starts the "
       "program in its\ndata folder)"},
  }};
  AppendSection(text, "Files", files);
  AppendSection(text, "Settings, in the high scores' file", kSettingLines);
  return text;
}

// Returns no value for a plain run so the caller starts the program; 2 after printing a refusal to
// err; the forget-scores dialogue's own code; for help or version, 0 once written, or 1 if the
// output stream failed.
std::optional<int> AnswerCommandLine(const CommandLine& command_line, std::ostream& out,
                                     std::ostream& err, std::istream& in) {
  // A lambda, so the settings location is looked up only for the forget-scores and help requests
  // that need it.
  const auto location = [] { return SettingsHighScoreStore::Location().toStdString(); };
  std::string answer;
  switch (command_line.request) {
    case CommandLineRequest::Run:
      return std::nullopt;
    case CommandLineRequest::Refuse:
      err << command_line.problem << '\n' << std::flush;
      return 2;
    case CommandLineRequest::ForgetScores:
      return ForgetScoresOnRequest(location(), in, out, err, &ForgetHighScores);
    case CommandLineRequest::Help:
      answer = UsageText(location());
      break;
    case CommandLineRequest::Version:
      answer = VersionText() + "\n";
      break;
  }
  out << answer << std::flush;
  // Tested after the flush, so a failed write to standard output turns into exit code 1 with a
  // message on err.
  if (out) return 0;
  err << "moneyfall: cannot write to the standard output\n";
  return 1;
}

}  // namespace mf
