#include "app/controls/key_bindings.h"

#include <QKeyEvent>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/state_keys.h"
#include "app/view_keys.h"
#include "info/splash_form.h"

namespace mf {

namespace {

std::size_t Index(Control control) {
  return static_cast<std::size_t>(std::find_if(kDefaultKeys.begin(), kDefaultKeys.end(),
                                               [control](const KeyBinding& b) {
                                                 return b.control == control;
                                               }) -
                                  kDefaultKeys.begin());
}

QList<QKeyCombination> DefaultKeys(const KeyBinding& binding) {
  return *ParseKeys(QString::fromLatin1(binding.default_keys));
}

QString Text(const QList<QKeyCombination>& keys) {
  QStringList texts;
  for (const QKeyCombination key : keys)
    texts << QKeySequence(key).toString(QKeySequence::PortableText);
  return texts.join(QStringLiteral("; "));
}

// A key the program keeps for itself: a shortcut of the menu, a key of the view, of the save
// states or of screenshots.
bool Reserved(QKeyCombination key) {
  return IsMenuShortcut(key.key(), key.keyboardModifiers()) ||
         ViewActionFor(key.key(), key.keyboardModifiers()).has_value() || IsStateKey(key);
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
  for (const KeyBinding& binding : kDefaultKeys) keys_[Index(binding.control)] = DefaultKeys(binding);
}

const QList<QKeyCombination>& KeyMap::KeysOf(Control control) const {
  return keys_[Index(control)];
}

void KeyMap::SetKeys(Control control, QList<QKeyCombination> keys) {
  keys_[Index(control)] = std::move(keys);
}

std::optional<Control> KeyMap::Find(QKeyCombination key) const {
  for (const KeyBinding& binding : kDefaultKeys)
    if (KeysOf(binding.control).contains(key)) return binding.control;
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
  std::array<bool, kDefaultKeys.size()> given{};
  const auto keep_default = [&](const KeyBinding& binding, const QString& why) {
    warn(QStringLiteral("Keys/%1: %2; it keeps its default %3")
             .arg(QLatin1String(binding.setting), why, QLatin1String(binding.default_keys)));
    map.SetKeys(binding.control, DefaultKeys(binding));
    given[Index(binding.control)] = false;
  };
  for (const KeyBinding& binding : kDefaultKeys) {
    const auto text = read(QStringLiteral("Keys/") + QLatin1String(binding.setting));
    if (!text) continue;
    const auto keys = ParseKeys(*text);
    if (!keys) {
      keep_default(binding, QStringLiteral("\"%1\" is not a key").arg(*text));
      continue;
    }
    const auto kept = std::find_if(keys->begin(), keys->end(), Reserved);
    if (kept != keys->end()) {
      keep_default(binding, QStringLiteral("%1 is the program's own key")
                                .arg(QKeySequence(*kept).toString(QKeySequence::PortableText)));
      continue;
    }
    map.SetKeys(binding.control, *keys);
    given[Index(binding.control)] = true;
  }
  // A key of two controls: every entry of the file in such a clash goes back to its defaults
  // (both, when both were given), which may in turn meet another given key; each round puts
  // at least one entry back, so it ends.
  for (bool clash = true; clash;) {
    std::vector<std::pair<const KeyBinding*, QString>> back;
    for (const KeyBinding& a : kDefaultKeys) {
      if (!given[Index(a.control)]) continue;
      for (const KeyBinding& b : kDefaultKeys) {
        if (a.control == b.control) continue;
        const auto& keys_a = map.KeysOf(a.control);
        const auto& keys_b = map.KeysOf(b.control);
        const auto same = std::find_if(keys_a.begin(), keys_a.end(),
                                       [&](QKeyCombination key) { return keys_b.contains(key); });
        if (same == keys_a.end()) continue;
        back.emplace_back(&a, QStringLiteral("%1 is also the key of Keys/%2")
                                  .arg(Text({*same}), QLatin1String(b.setting)));
        break;
      }
    }
    for (const auto& [binding, why] : back) keep_default(*binding, why);
    clash = !back.empty();
  }
  return map;
}

}  // namespace mf
