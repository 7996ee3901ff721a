#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mf {

// A value as a store holds it under a name: text, or something that is no text (a value of
// another type in the settings, a folder where a file should be).
struct StoredText {
  enum class Kind { Text, Other };
  Kind kind = Kind::Text;
  std::string text;
};

// The number a value's text holds: the text ends at its first zero character, as registry
// text does, and what is before it must read with ParseDecimal. None for any other text.
std::optional<int> StoredNumber(std::string_view text);

// The text of a value kept on its own, as a whole file or a string in the browser's storage
// holds it, read as the settings file's reading takes a value from its line: it ends at its
// first zero byte; a UTF-8 byte-order mark before it, spaces and tabs around it and the line
// ends after it (LF, CR, any number of them) are no part of it. So "500", typed in an editor
// that marks UTF-8, saved with a blank and a line end, or by `echo`, reads as 500.
std::string_view HeldValueText(std::string_view held);

// Whether a write of `value` leaves what is stored under its name: a number at least as high.
// Another copy of the program (a second window, another tab, a core sharing the save folder)
// may have stored it since this one read its start value: a high score never goes down.
bool KeepsStored(const std::optional<StoredText>& stored, int value);

// What a store's write did.
enum class WriteOutcome { Written, AlreadyHigher, Failed };

}  // namespace mf
