/*
 * Reads and edits Qt INI text directly, for the [General] section alone. Lines splits the bytes
 * into logical lines, and General keeps the key lines found before any header or under a [General]
 * header. KeyOf and ValueOf undo Qt's escaping of keys and values. FindIniValue picks one key line
 * and decodes its value. WithIniValue splices a new line in and cuts the other matching lines out,
 * copying every byte between them unchanged.
 */
#include "store/ini_text.h"

#include <QStringList>
#include <array>
#include <vector>

namespace mf {
namespace {

// One logical line of the file: its text without the leading blanks and the line end, and
// where its first unquoted '=' is. Quoted text and a backslash may carry a line over a line
// end, as Qt reads them.
struct Line {
  // Offset of the line's first byte, which is never a blank or a ';'.
  qsizetype begin = 0;
  // One past the line's last byte: a line end, an unquoted ';' or the end of the data, so a
  // trailing comment lies outside the range.
  qsizetype end = 0;
  // The first unquoted '=', or -1 for a line that sets no key.
  qsizetype equals = -1;
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::vector<Line> Lines(QByteArrayView d) {
  std::vector<Line> lines;
  const qsizetype n = d.size();
  qsizetype pos = d.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (true) {
    while (pos < n && IsSpace(d[pos])) ++pos;
    if (pos == n) break;
    if (d[pos] == ';') {  // a comment runs to the end of the line
      while (pos < n && d[pos] != '\n' && d[pos] != '\r') ++pos;
      continue;
    }
    Line line{pos, pos, -1};
    bool quoted = false;
    while (pos < n) {
      const char c = d[pos];
      // Inside quotes a line end or ';' belongs to the value, so a quoted value may span several
      // physical lines.
      if (!quoted && (c == '\n' || c == '\r' || c == ';')) break;
      if (c == '=' && !quoted && line.equals < 0) line.equals = pos;
      if (c == '"') quoted = !quoted;
      // A backslash carries the next byte along, so an escaped quote or line end neither toggles
      // quoting nor ends the line. After an escaped CR LF or LF CR the pair's second byte is
      // skipped too. A doubled LF is not a pair, so its second LF still ends the line.
      if (c == '\\' && pos + 1 < n) {
        ++pos;
        const char next = d[pos];
        if (pos + 1 < n && (next == '\n' || next == '\r') && d[pos + 1] != next &&
            (d[pos + 1] == '\n' || d[pos + 1] == '\r'))
          ++pos;
      }
      ++pos;
    }
    line.end = pos;
    lines.push_back(line);
  }
  return lines;
}

// Also serves octal: the caller rejects any digit at or above its base.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A key as Qt writes it: %XX and %UXXXX stand for characters, a backslash for a slash.
QString UnescapedKey(QByteArrayView raw) {
  QString key;
  QByteArray plain;
  // Plain bytes are gathered and decoded as UTF-8 together, so a multi-byte character survives.
  // The buffer is flushed before each escaped character so the order is kept.
  auto flush = [&] {
    key += QString::fromUtf8(plain);
    plain.clear();
  };
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    // '%U' takes four hex digits and any other '%' takes two: "%2F" gives '/' and "%U00e9" gives
    // U+00E9. A '%' without enough valid digits stays a plain byte.
    const int digits = (c == '%' && i + 1 < raw.size() && raw[i + 1] == 'U') ? 4 : 2;
    const qsizetype first = i + 1 + (digits == 4 ? 1 : 0);
    if (c == '%' && first + digits <= raw.size()) {
      int code = 0;
      for (qsizetype j = first; j < first + digits && code >= 0; ++j) {
        const int h = HexDigit(raw[j]);
        code = h < 0 ? -1 : code * 16 + h;
      }
      if (code >= 0) {
        flush();
        key += QChar(static_cast<char16_t>(code));
        i = first + digits - 1;
        continue;
      }
    }
    if (c == '\\') {
      plain += '/';
    } else {
      plain += c;
    }
  }
  flush();
  return key;
}

// A value as Qt's INI reader takes it apart: quotes, C escapes, and unquoted commas that
// make a list. Unquoted blanks around the text go.
QString UnescapedValue(QByteArrayView raw, bool* is_list) {
  static constexpr std::array<std::array<char, 2>, 11> kEscapes{{{'a', '\a'},
                                                                 {'b', '\b'},
                                                                 {'f', '\f'},
                                                                 {'n', '\n'},
                                                                 {'r', '\r'},
                                                                 {'t', '\t'},
                                                                 {'v', '\v'},
                                                                 {'"', '"'},
                                                                 {'?', '?'},
                                                                 {'\'', '\''},
                                                                 {'\\', '\\'}}};
  QStringList items;
  QString item;
  qsizetype keep = 0;  // unquoted trailing blanks after this length are chopped
  bool quoted = false;
  bool item_quoted = false;
  *is_list = false;
  // Drops the current item's unquoted trailing blanks, but never below `keep`, and none at all
  // once any part of the item was quoted.
  auto chop = [&] {
    if (item_quoted) return;
    while (item.size() > keep && (item.back() == u' ' || item.back() == u'\t')) item.chop(1);
  };
  qsizetype i = 0;
  // Marks everything already in the item as kept, so blanks that were escaped or quoted earlier
  // survive the later chop.
  auto skip_blanks = [&] {
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    keep = item.size();
  };
  skip_blanks();
  while (i < raw.size()) {
    const char c = raw[i];
    if (c == '\\') {
      if (++i >= raw.size()) break;
      const char e = raw[i++];
      bool named = false;
      for (const auto& [code, meaning] : kEscapes) {
        if (e == code) {
          item += QLatin1Char(meaning);
          named = true;
        }
      }
      // \x reads hex digits, and \0 to \7 start an octal number taking further octal digits. Both
      // have no length limit and are cut to 16 bits, so \x41 and \101 both give 'A'. Any other
      // unknown escaped byte adds nothing.
      if (!named && (e == 'x' || (e >= '0' && e <= '7'))) {
        const int base = e == 'x' ? 16 : 8;
        int code = e == 'x' ? 0 : e - '0';
        while (i < raw.size()) {
          const int digit = HexDigit(raw[i]);
          if (digit < 0 || digit >= base) break;
          code = code * base + digit;
          ++i;
        }
        item += QChar(static_cast<char16_t>(code & 0xFFFF));
      }
      // Escaped characters count as text, so an escaped trailing blank is never chopped.
      keep = item.size();
    } else if (c == '"') {
      ++i;
      item_quoted = true;
      // The quote itself is dropped. Closing one skips the blanks that follow it.
      quoted = !quoted;
      if (!quoted) skip_blanks();
    } else if (c == ',' && !quoted) {
      chop();
      *is_list = true;
      items.append(item);
      item.clear();
      item_quoted = false;
      ++i;
      skip_blanks();
    } else {
      // Copies a run up to the next backslash, quote or unquoted comma, decoding it as UTF-8 in
      // one piece.
      qsizetype j = i + 1;
      while (j < raw.size() && raw[j] != '\\' && raw[j] != '"' && (raw[j] != ',' || quoted)) ++j;
      item += QString::fromUtf8(raw.sliced(i, j - i));
      i = j;
    }
  }
  chop();
  if (!*is_list) return item;
  items.append(item);
  return items.join(u',');
}

// Texts that Qt's INI reader turns into a value of another type than text.
bool IsOtherType(const QString& text) {
  static const std::array<QLatin1StringView, 6> kTyped{
      QLatin1StringView("@ByteArray("), QLatin1StringView("@Variant("),
      QLatin1StringView("@DateTime("),  QLatin1StringView("@Rect("),
      QLatin1StringView("@Size("),      QLatin1StringView("@Point(")};
  // Both the '@' start and the ')' end are needed. '@Invalid()' is matched whole, the others by
  // prefix.
  if (!text.startsWith(u'@') || !text.endsWith(u')')) return false;
  if (text == u"@Invalid()") return true;
  for (const QLatin1StringView prefix : kTyped) {
    if (text.startsWith(prefix)) return true;
  }
  return false;
}

StoredValue ValueOf(QByteArrayView raw) {
  bool is_list = false;
  QString text = UnescapedValue(raw, &is_list);
  // Lists return before the type checks, so list text is never read as a typed or @String value.
  if (is_list) return {StoredValue::Kind::Text, text};
  if (IsOtherType(text)) return {StoredValue::Kind::Other, text};
  // '@String(' is eight characters, so "@String(abc)" keeps mid(8, 12 - 9), which is "abc".
  if (text.startsWith(u"@String(") && text.endsWith(u')'))
    return {StoredValue::Kind::Text, text.mid(8, text.size() - 9)};
  // A leading '@@' stands for '@', so "@@x" gives "@x".
  if (text.startsWith(u"@@")) text.remove(0, 1);
  return {StoredValue::Kind::Text, text};
}

bool IsSectionHeader(QByteArrayView d, const Line& line) {
  // Lines start with neither a blank nor a line end, so the first byte decides, and begin is
  // always inside the data.
  return d[line.begin] == '[';
}

bool IsGeneralSection(QByteArrayView d, const Line& line) {
  QByteArrayView header = d.sliced(line.begin + 1, line.end - line.begin - 1);
  if (const qsizetype close = header.indexOf(']'); close >= 0) header = header.first(close);
  // "[general]" and "[ GENERAL ]" both match. Text after ']' is ignored, and a header without ']'
  // uses the whole line.
  return header.trimmed().compare("general", Qt::CaseInsensitive) == 0;
}

QString KeyOf(QByteArrayView d, const Line& line) {
  // Called only for lines with an '='. The key is the trimmed, unescaped text before it.
  return UnescapedKey(d.sliced(line.begin, line.equals - line.begin).trimmed());
}

// The key lines of the [General] section (and of the lines before any section) in file
// order, and where that section's last line ends.
struct GeneralLines {
  std::vector<Line> keys;
  // Stays -1 when there is no key line before any header and no [General] header at all.
  // WithIniValue then adds a header.
  qsizetype end = -1;
};

GeneralLines General(QByteArrayView d) {
  GeneralLines general;
  // Lines before the first header count as [General], as Qt reads them.
  bool in_general = true;
  for (const Line& line : Lines(d)) {
    if (IsSectionHeader(d, line)) {
      in_general = IsGeneralSection(d, line);
      // A [General] header with no keys still moves the end, so a new key goes right below that
      // header.
      if (in_general) general.end = line.end;
      continue;
    }
    if (!in_general || line.equals < 0) continue;
    general.keys.push_back(line);
    general.end = line.end;
  }
  return general;
}

qsizetype AfterLineEnd(QByteArrayView d, qsizetype end) {
  // Steps over one line end, with CR LF taken as one, so a dropped line takes its end along and
  // leaves no empty line.
  if (end < d.size() && d[end] == '\r') ++end;
  if (end < d.size() && d[end] == '\n') ++end;
  return end;
}

}  // namespace

std::optional<StoredValue> FindIniValue(QByteArrayView file, QStringView name) {
  // The last line of exactly this name wins, as Qt reads the file; failing that, the first
  // line whose name differs only in case.
  const Line* exact = nullptr;
  const Line* other = nullptr;
  const GeneralLines general = General(file);
  for (const Line& line : general.keys) {
    const QString key = KeyOf(file, line);
    if (key == name) {
      exact = &line;
    } else if (!other && key.compare(name, Qt::CaseInsensitive) == 0) {
      other = &line;
    }
  }
  const Line* line = exact ? exact : other;
  if (!line) return std::nullopt;
  // The raw text between the '=' and the line's end, with any unquoted ';' comment already
  // excluded.
  return ValueOf(file.sliced(line->equals + 1, line->end - line->equals - 1));
}

QByteArray WithIniValue(QByteArrayView file, QStringView name, QByteArrayView text) {
  const QByteArray entry = name.toUtf8() + '=' + text.toByteArray();
  const GeneralLines general = General(file);
  QByteArray out;
  qsizetype copied = 0;
  bool written = false;
  for (const Line& line : general.keys) {
    if (KeyOf(file, line).compare(name, Qt::CaseInsensitive) != 0) continue;
    // Bytes before each matching line are copied. The first match is replaced by the entry and
    // keeps its own line end, and every later match is cut along with its line end.
    out += file.sliced(copied, line.begin - copied);
    if (!written) {
      out += entry;
      copied = line.end;
      written = true;
    } else {
      copied = AfterLineEnd(file, line.end);
    }
  }
  if (written) return out + file.sliced(copied).toByteArray();
  // Without any [General] lines, a new header and the entry go before the whole file. Otherwise
  // the entry follows the section's last line: "a=1\n[X]\n" with b=2 becomes "a=1\nb=2\n[X]\n".
  if (general.end < 0) return "[General]\n" + entry + '\n' + file.toByteArray();
  return file.first(general.end).toByteArray() + '\n' + entry +
         file.sliced(general.end).toByteArray();
}

}  // namespace mf
