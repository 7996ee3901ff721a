/*
 * Keeps the player's volume within 0 to 100 and moves it in steps of kVolumeStep. Each change is
 * applied through a callback and stored as the Sound/Volume setting.
 */
#include "app/volume_control.h"

#include <algorithm>
#include <ostream>

#include "app/view_memory.h"

namespace mf {

namespace {

const QString kVolumeKey = QStringLiteral("Sound/Volume");

}  // namespace

std::optional<int> RememberedVolume(const SettingReader& read, std::ostream& err) {
  const std::optional<QString> text = read(kVolumeKey);
  if (!text) return std::nullopt;
  bool number = false;
  const int percent = text->toInt(&number);
  // Digits only: no sign, no spaces, no "60 %".
  const bool digits = !text->isEmpty() && std::all_of(text->begin(), text->end(), [](QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
  });
  // The digits check rules out signs and spaces, so the percent cannot be negative, and
  // kFullVolume bounds it from above.
  if (number && digits && percent <= kFullVolume) return percent;
  err << "moneyfall: the setting " << kVolumeKey.toStdString() << "=" << text->toStdString()
      << " is not a volume (a whole number from 0 to 100); using " << kFullVolume << "\n";
  return std::nullopt;
}

int VolumeUp(int percent) {
  // Rounds down to a step, then goes one step up: 55 gives 60, 60 gives 70, and 100 stays 100.
  return std::min(kFullVolume, (std::max(percent, 0) / kVolumeStep + 1) * kVolumeStep);
}

int VolumeDown(int percent) {
  // Rounds up to a step, then goes one step down: 55 gives 50, 60 gives 50, and 0 stays 0.
  return std::max(
      0, ((std::min(percent, kFullVolume) + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep);
}

VolumeControl::VolumeControl(std::function<void(int)> apply, int start, std::ostream& err)
    : apply_(std::move(apply)), percent_(std::clamp(start, 0, kFullVolume)), err_(err) {
  // Applied once with the clamped start; the start is not written to the settings.
  apply_(percent_);
}

void VolumeControl::Set(int percent) {
  percent = std::clamp(percent, 0, kFullVolume);
  // The player is told even when nothing changes, as with Up at 100, but then nothing is applied
  // or written.
  if (tell_player) tell_player("Volume " + std::to_string(percent) + " %");
  if (percent == percent_) return;
  percent_ = percent;
  apply_(percent_);
  RememberSetting(kVolumeKey, QString::number(percent_), "the volume", err_);
}

}  // namespace mf
