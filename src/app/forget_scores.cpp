#include "app/forget_scores.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace mf {
namespace {

bool IsYes(std::string answer) {
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  answer.erase(answer.begin(), std::find_if_not(answer.begin(), answer.end(), space));
  answer.erase(std::find_if_not(answer.rbegin(), answer.rend(), space).base(), answer.end());
  std::transform(answer.begin(), answer.end(), answer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return answer == "y" || answer == "yes";
}

// The longest answer read: a yes is short, and an input that never ends a line (a file or a
// device piped in) is read no further than this.
constexpr std::size_t kLongestAnswer = 64;

// One line of at most kLongestAnswer characters, without its line end; nothing when the input
// ends before any character, or the line is longer (which is no yes either).
std::optional<std::string> ReadShortLine(std::istream& in) {
  std::string answer;
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) {
      if (answer.empty()) return std::nullopt;
      return answer;
    }
    if (c == '\n') return answer;
    if (answer.size() == kLongestAnswer) return std::string();
    answer += static_cast<char>(c);
  }
}

}  // namespace

int ForgetScoresOnRequest(const std::string& file, std::istream& in, std::ostream& out,
                          std::ostream& err, const std::function<bool()>& forget) {
  out << "Forget the high scores of game A and game B stored in " << file << "? [y/N] "
      << std::flush;
  const std::optional<std::string> answer = ReadShortLine(in);
  // The question's line ends here when the input ended without ending it (Ctrl-D, a pipe).
  if (in.eof()) out << '\n';
  // No answer at all is a no, as the default says.
  if (!answer || !IsYes(*answer)) {
    out << "Nothing changed.\n" << std::flush;
    return 0;
  }
  if (!forget()) {
    err << "moneyfall: the high scores were not forgotten: " << file << " could not be written\n";
    return 1;
  }
  out << "The high scores of game A and game B are forgotten.\n" << std::flush;
  return 0;
}

}  // namespace mf
