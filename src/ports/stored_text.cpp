#include "ports/stored_text.h"

#include "ports/decimal_text.h"

namespace mf {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsBlankOrLineEnd(char c) {
  return IsBlank(c) || c == '\n' || c == '\r';
}

std::string_view BeforeZero(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

}  // namespace

std::optional<int> StoredNumber(std::string_view text) {
  return ParseDecimal(BeforeZero(text));
}

std::string_view HeldValueText(std::string_view held) {
  if (held.starts_with(kByteOrderMark)) held.remove_prefix(kByteOrderMark.size());
  // A file cut short by a crash may end in zero bytes after its line end: the zero is looked
  // for first.
  held = BeforeZero(held);
  while (!held.empty() && IsBlankOrLineEnd(held.back())) held.remove_suffix(1);
  while (!held.empty() && IsBlank(held.front())) held.remove_prefix(1);
  return held;
}

bool KeepsStored(const std::optional<StoredText>& stored, int value) {
  if (!stored || stored->kind != StoredText::Kind::Text) return false;
  const std::optional<int> number = StoredNumber(stored->text);
  return number && *number >= value;
}

}  // namespace mf
