#include "store/stored_values.h"

#include "store/decimal_text.h"

namespace mf {

std::optional<int> ParseStoredNumber(const QString& text) {
  const qsizetype zero = text.indexOf(QChar(u'\0'));
  return ParseDecimal((zero >= 0 ? text.first(zero) : text).toStdString());
}

bool IsAtLeast(const std::optional<StoredValue>& stored, int value) {
  if (!stored || stored->kind != StoredValue::Kind::Text) return false;
  const std::optional<int> number = ParseStoredNumber(stored->text);
  return number && *number >= value;
}

}  // namespace mf
