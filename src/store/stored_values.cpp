/*
 * Turns what QSettings reads into the store's two kinds of value, then into the ports' UTF-8 text.
 */
#include "store/stored_values.h"

#include <QStringList>

namespace mf {

StoredValue StoredValueOf(const QVariant& stored) {
  // An unquoted comma makes QSettings read a list, so joining with commas gives back the stored
  // text, e.g. "1,2".
  if (stored.typeId() == QMetaType::QStringList)
    return {StoredValue::Kind::Text, stored.toStringList().join(u',')};
  if (stored.typeId() != QMetaType::QString) return {StoredValue::Kind::Other, {}};
  return {StoredValue::Kind::Text, stored.toString()};
}

std::optional<StoredText> AsStoredText(const std::optional<StoredValue>& stored) {
  if (!stored) return std::nullopt;
  // A value that is there but is not text stays distinct from a missing one.
  if (stored->kind != StoredValue::Kind::Text) return StoredText{StoredText::Kind::Other, {}};
  return StoredText{StoredText::Kind::Text, stored->text.toStdString()};
}

}  // namespace mf
