/*
 * Runs the store's open, read and write steps over the hooks a front end supplies.
 */
#include "ports/text_value_store.h"

namespace mf {

void TextValueStore::Open() {
  state_ = CreatePlace() ? State::Open : State::OpenFailed;
}

int TextValueStore::ReadInteger(std::string_view name, int default_value) {
  if (state_ == State::NeverOpened) return default_value;
  // A store whose Open failed still reads here, but an unreadable place throws before any value is
  // asked for.
  if (const std::optional<std::string> why = Unreadable()) throw DeviceError(*why);
  const std::optional<StoredText> stored = ReadValue(name);
  if (!stored) return default_value;
  if (stored->kind != StoredText::Kind::Text) throw InvalidDataType(name);
  return StoredNumber(stored->text).value_or(default_value);
}

void TextValueStore::WriteInteger(std::string_view name, int value) {
  if (state_ == State::NeverOpened) return;
  // The place may have been made since a failed start, or have gone since.
  if (!CreatePlace()) {
    state_ = State::OpenFailed;
    WriteFailed(name, value, "it cannot be created");
    throw FailedToSetData(name);
  }
  // A successful CreatePlace clears an earlier failure. AlreadyHigher counts as success, so only
  // Failed reports and throws.
  state_ = State::Open;
  std::string reason;
  if (WriteUnlessKept(name, value, reason) == WriteOutcome::Failed) {
    WriteFailed(name, value, reason);
    throw FailedToSetData(name);
  }
}

}  // namespace mf
