#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace mf {

// The desktop program's own settings (the zoom, the keys, ...), kept in the high scores'
// store, the same INI file or registry key, under names of their own: "Group/Name". A write
// goes through the store's checked replacement, so every other value, the high scores among
// them, reads afterwards as before.

// The text stored under `key`; nothing when there is none, the store cannot be read or the
// value is not text.
std::optional<QString> ReadSetting(const QString& key);

// Where settings are read from: the text under a key, as ReadSetting gives it.
using SettingReader = std::function<std::optional<QString>(const QString& key)>;
// The settings as they stand now, the store read once for all of them: a start that reads
// a dozen settings reads the file once.
SettingReader ReadSettingsOnce();

// A setting that is "true" or "false", false where it is missing; any other text is told to
// `warn` in one line and reads as false.
bool ReadTrueOrFalse(const SettingReader& read, const QString& key,
                     const std::function<void(const QString&)>& warn);
// The text the settings file holds after a `;` on a setting's line, which its format reads as
// the start of a comment and so never gives as part of the value ("Keys/Pause=F6; F7" gives
// "F7"); read once, as ReadSettingsOnce reads. The registry has no comments: nothing there.
SettingReader ReadSettingCommentsOnce();

// Stores `text` under `key`, creating the store when missing; false when it could not be
// written, the store then being as it was.
bool WriteSetting(const QString& key, const QString& text);

// Removes both high scores, in every spelling; false when the store could not be written.
bool ForgetHighScores();

}  // namespace mf
