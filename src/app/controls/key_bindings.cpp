#include "app/controls/key_bindings.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/controls/name_text.h"
#include "app/state_keys.h"
#include "app/view_keys.h"
#include "controls/default_keys.h"
#include "info/splash_form.h"

namespace mf {

namespace {

std::size_t Index(Control control) {
  return static_cast<std::size_t>(control);
}

QString Setting(Control control) {
  return NameText(NameOf(control));
}

QList<QKeyCombination> DefaultKeys(Control control) {
  QList<QKeyCombination> keys;
  for (const DefaultKey& row : kDefaultKeys)
    if (row.control == control)
      keys << QKeySequence::fromString(NameText(row.key), QKeySequence::PortableText)[0];
  return keys;
}

QString Text(const QList<QKeyCombination>& keys) {
  return KeysText(keys);
}

// A key the program keeps for itself: a shortcut of the menu, a key of the view, of the save
// states or of screenshots.
bool Reserved(QKeyCombination key) {
  return IsMenuShortcut(key.key(), key.keyboardModifiers()) ||
         ViewActionFor(key.key(), key.keyboardModifiers()).has_value() || IsStateKey(key);
}

// Keys written after a `;`, which the settings file reads as a comment ("Pause=F6; F7" reads
// as F6): told, with the form that keeps them all. Words there that are no key are a comment.
void WarnOfCommentedKeys(const QString& key, const QString& text,
                         const std::optional<QString>& comment,
                         const std::function<void(const QString&)>& warn) {
  if (!comment || !ParseKeys(comment->section(u';', 0, 0))) return;
  QStringList all;
  for (const QString& part : (text + u';' + *comment).split(QRegularExpression("[,;]")))
    if (!part.trimmed().isEmpty()) all << part.trimmed();
  warn(QStringLiteral("%1: \"%2\" after \";\" is a comment in the settings file, so it is not "
                      "read; several keys are written \"%3\"")
           .arg(key, *comment, all.join(QStringLiteral(", "))));
}

}  // namespace

QString KeysText(const QList<QKeyCombination>& keys) {
  QStringList texts;
  for (const QKeyCombination key : keys)
    texts << QKeySequence(key).toString(QKeySequence::PortableText);
  return texts.join(QStringLiteral(", "));
}

std::optional<QString> KeysProblem(const QString& text) {
  const auto keys = ParseKeys(text);
  if (!keys) return QStringLiteral("\"%1\" is not a key").arg(text);
  const auto kept = std::find_if(keys->begin(), keys->end(), Reserved);
  if (kept != keys->end()) return QStringLiteral("%1 is the program's own key").arg(Text({*kept}));
  return std::nullopt;
}

std::optional<QList<QKeyCombination>> ParseKeys(const QString& text) {
  // A comma or semicolon alone is that key; else they part the keys.
  const QString whole = text.trimmed();
  const bool separator = whole == QLatin1String(",") || whole == QLatin1String(";");
  const QStringList parts =
      separator ? QStringList{whole} : whole.split(QRegularExpression(QStringLiteral("[,;]")));
  QList<QKeyCombination> keys;
  for (const QString& part : parts) {
    const QString one = part.trimmed();
    const QKeySequence sequence = QKeySequence::fromString(one, QKeySequence::PortableText);
    // Qt reads an unknown name as no key, or as Key_unknown; a chord is not one key.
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
  const QKeyCombination held(modifiers, key);
  if (const auto control = Find(held)) return control;
  // The key alone works its control under other modifiers too, unless the combination held
  // is the program's own: Ctrl+T stays on top's whoever has T.
  if (modifiers == Qt::NoModifier || Reserved(held)) return std::nullopt;
  return Find(QKeyCombination(key));
}

KeyMap ReadKeyMap(const SettingReader& read, const std::function<void(const QString&)>& warn,
                  const SettingReader& comments) {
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
    const QString key = QStringLiteral("Keys/") + Setting(control);
    const auto text = read(key);
    if (!text) continue;
    if (comments) WarnOfCommentedKeys(key, *text, comments(key), warn);
    if (const auto problem = KeysProblem(*text)) {
      keep_default(control, *problem);
      continue;
    }
    map.SetKeys(control, *ParseKeys(*text));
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
