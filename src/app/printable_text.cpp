/*
 * Rebuilds the text one code point at a time, keeping the printable ones and writing every other
 * one as an escape.
 */
#include "app/printable_text.h"

#include <QList>
#include <QStringView>

namespace mf {

std::string PrintableText(const QString& text) {
  QString printable;
  // Taken as UCS-4, a character outside the basic plane is one value rather than two surrogates.
  for (const char32_t c : QStringView(text).toUcs4()) {
    if (c == U'\n') {
      printable += QStringLiteral("\\n");
    } else if (c == U'\r') {
      printable += QStringLiteral("\\r");
    } else if (c == U'\t') {
      printable += QStringLiteral("\\t");
    } else if (QChar::isPrint(c) && QChar::category(c) != QChar::Separator_Line &&
               QChar::category(c) != QChar::Separator_Paragraph) {
      printable += QString::fromUcs4(&c, 1);
    } else if (c < 0x100) {
      printable += QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0'));
    } else {
      printable += QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'));
    }
  }
  return printable.toStdString();
}

}  // namespace mf
