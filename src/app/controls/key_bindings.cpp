#include "app/controls/key_bindings.h"

#include <QKeyEvent>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/view_keys.h"
#include "controls/default_keys.h"
#include "info/splash_form.h"

namespace mf {

namespace {

std::size_t Index(Control control) {
  return static_cast<std::size_t>(control);
}

QString Setting(Control control) {
  const std::string_view name = NameOf(control);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QList<QKeyCombination> DefaultKeys(Control control) {
  QList<QKeyCombination> keys;
  for (const DefaultKey& row : kDefaultKeys)
    if (row.control == control)
      keys << QKeySequence::fromString(
          QString::fromLatin1(row.key.data(), static_cast<qsizetype>(row.key.size())),
          QKeySequence::PortableText)[0];
  return keys;
}

QString Text(const QList<QKeyCombination>& keys) {
  QStringList texts;
  for (const QKeyCombination key : keys)
    texts << QKeySequence(key).toString(QKeySequence::PortableText);
  return texts.join(QStringLiteral("; "));
}

// A key the program keeps for itself: a shortcut of the menu or a key of the view.
bool Reserved(QKeyCombination key) {
  return IsMenuShortcut(key.key(), key.keyboardModifiers()) ||
         ViewActionFor(key.key(), key.keyboardModifiers()).has_value();
}

}  // namespace

std::optional<QList<QKeyCombination>> ParseKeys(const QString& text) {
  QList<QKeyCombination> keys;
  for (const QString& part : text.split(QLatin1Char(';'))) {
    const QString one = part.trimmed();
    const QKeySequence sequence = QKeySequence::fromString(one, QKeySequence::PortableText);
    // Qt reads an unknown name as no key, or as Key_unknown; a chord ("Ctrl+K, M") is not one.
    if (one.isEmpty() || sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
      return std::nullopt;
    keys << sequence[0];
  }
  return keys;
}

KeyMap::KeyMap() {
  for (const ControlName& row : kControlNames) keys_[Index(row.control)] = DefaultKeys(row.control);
}

const QList<QKeyCombination>& KeyMap::KeysOf(Control control) const {
  return keys_[Index(control)];
}

void KeyMap::SetKeys(Control control, QList<QKeyCombination> keys) {
  keys_[Index(control)] = std::move(keys);
}

std::optional<Control> KeyMap::Find(QKeyCombination key) const {
  for (const ControlName& row : kControlNames)
    if (KeysOf(row.control).contains(key)) return row.control;
  return std::nullopt;
}

std::optional<Control> KeyMap::ControlOf(const QKeyEvent& event) const {
  // The keypad's flag tells where a key is, not a different key (X11 sets it on the arrows).
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const auto key = static_cast<Qt::Key>(event.key());
  if (const auto control = Find(QKeyCombination(modifiers, key))) return control;
  if (modifiers == Qt::NoModifier) return std::nullopt;
  return Find(QKeyCombination(key));
}

KeyMap ReadKeyMap(const SettingReader& read, const std::function<void(const QString&)>& warn) {
  KeyMap map;
  std::array<bool, kControlCount> given{};
  const auto keep_default = [&](Control control, const QString& why) {
    warn(QStringLiteral("Keys/%1: %2; it keeps its default %3")
             .arg(Setting(control), why, Text(DefaultKeys(control))));
    map.SetKeys(control, DefaultKeys(control));
    given[Index(control)] = false;
  };
  for (const ControlName& row : kControlNames) {
    const Control control = row.control;
    const auto text = read(QStringLiteral("Keys/") + Setting(control));
    if (!text) continue;
    const auto keys = ParseKeys(*text);
    if (!keys) {
      keep_default(control, QStringLiteral("\"%1\" is not a key").arg(*text));
      continue;
    }
    const auto kept = std::find_if(keys->begin(), keys->end(), Reserved);
    if (kept != keys->end()) {
      keep_default(control, QStringLiteral("%1 is the program's own key")
                                .arg(QKeySequence(*kept).toString(QKeySequence::PortableText)));
      continue;
    }
    map.SetKeys(control, *keys);
    given[Index(control)] = true;
  }
  // A key of two controls: every entry of the file in such a clash goes back to its defaults
  // (both, when both were given), which may in turn meet another given key; each round puts
  // at least one entry back, so it ends.
  for (bool clash = true; clash;) {
    std::vector<std::pair<Control, QString>> back;
    for (const ControlName& a : kControlNames) {
      if (!given[Index(a.control)]) continue;
      for (const ControlName& b : kControlNames) {
        if (a.control == b.control) continue;
        const auto& keys_a = map.KeysOf(a.control);
        const auto& keys_b = map.KeysOf(b.control);
        const auto same = std::find_if(keys_a.begin(), keys_a.end(),
                                       [&](QKeyCombination key) { return keys_b.contains(key); });
        if (same == keys_a.end()) continue;
        back.emplace_back(
            a.control,
            QStringLiteral("%1 is also the key of Keys/%2").arg(Text({*same}), Setting(b.control)));
        break;
      }
    }
    for (const auto& [control, why] : back) keep_default(control, why);
    clash = !back.empty();
  }
  return map;
}

}  // namespace mf
