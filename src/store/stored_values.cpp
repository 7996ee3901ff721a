#include "store/stored_values.h"

#include <QStringList>

#include "store/decimal_text.h"

namespace mf {

StoredValue StoredValueOf(const QVariant& stored) {
  if (stored.typeId() == QMetaType::QStringList)
    return {StoredValue::Kind::Text, stored.toStringList().join(u',')};
  if (stored.typeId() != QMetaType::QString) return {StoredValue::Kind::Other, {}};
  return {StoredValue::Kind::Text, stored.toString()};
}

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
