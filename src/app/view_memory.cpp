/*
 * Reads, resolves and writes the face window's remembered view through three settings keys.
 * RememberedView turns each stored text into a choice or none, and reports bad values on err.
 * ResolveView layers the command line's choices over the remembered ones, over ViewState's
 * defaults. Changes picks out what differs between two views, so RememberView writes only those,
 * each through RememberSetting, which reports a failed write instead of stopping.
 */
#include "app/view_memory.h"

#include <ostream>

#include "app/printable_text.h"
#include "store/program_settings.h"
#include "store/settings_high_score_store.h"

namespace mf {

namespace {

const QString kZoomKey = QStringLiteral("View/Zoom");
const QString kFullScreenKey = QStringLiteral("View/FullScreen");
const QString kOnTopKey = QStringLiteral("View/OnTop");

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Text(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The value, read from the settings file, goes through PrintableText before printing; the key and
// the fallback are printed as they are.
void TellBadValue(std::ostream& err, const QString& key, const QString& value, const char* expected,
                  const QString& fallback) {
  err << "moneyfall: the setting " << key.toStdString() << "=" << PrintableText(value) << " is not "
      << expected << "; using " << fallback.toStdString() << "\n";
}

std::optional<bool> ReadFlag(const SettingReader& read, const QString& key, std::ostream& err) {
  const std::optional<QString> text = read(key);
  if (!text) return std::nullopt;
  // Only the exact lowercase words count: "True" or "1" is a bad value.
  if (*text == QLatin1String("true")) return true;
  if (*text == QLatin1String("false")) return false;
  // The fallback named is false, ViewState's default for both flags.
  TellBadValue(err, key, *text, "true or false", Text(false));
  return std::nullopt;
}

std::optional<ZoomStep> ReadZoom(const SettingReader& read, std::ostream& err) {
  const std::optional<QString> text = read(kZoomKey);
  if (!text) return std::nullopt;
  if (const auto step = ParseZoomStep(text->toStdString())) return step;
  TellBadValue(err, kZoomKey, *text, "a zoom step (1, 1.5, 2, 3 or fit)",
               Text(ZoomStepText(ZoomStep::X1)));
  return std::nullopt;
}

}  // namespace

ViewChoices RememberedView(const SettingReader& read, std::ostream& err) {
  ViewChoices view;
  view.zoom = ReadZoom(read, err);
  view.full_screen = ReadFlag(read, kFullScreenKey, err);
  view.on_top = ReadFlag(read, kOnTopKey, err);
  return view;
}

ViewChoices Changes(const ViewState& from, const ViewState& to) {
  ViewChoices changed;
  if (to.zoom != from.zoom) changed.zoom = to.zoom;
  if (to.full_screen != from.full_screen) changed.full_screen = to.full_screen;
  if (to.on_top != from.on_top) changed.on_top = to.on_top;
  return changed;
}

ViewState ResolveView(const ViewChoices& remembered, const ViewChoices& chosen) {
  const ViewState device;
  // Each field falls through separately: with no zoom chosen and 2 remembered, the zoom is 2; with
  // neither, X1.
  return {chosen.zoom.value_or(remembered.zoom.value_or(device.zoom)),
          chosen.full_screen.value_or(remembered.full_screen.value_or(device.full_screen)),
          chosen.on_top.value_or(remembered.on_top.value_or(device.on_top))};
}

void RememberView(const ViewChoices& choices, std::ostream& err) {
  if (choices.zoom) RememberSetting(kZoomKey, Text(ZoomStepText(*choices.zoom)), "the view", err);
  if (choices.full_screen)
    RememberSetting(kFullScreenKey, Text(*choices.full_screen), "the view", err);
  if (choices.on_top) RememberSetting(kOnTopKey, Text(*choices.on_top), "the view", err);
}

void RememberSetting(const QString& key, const QString& text, const char* what, std::ostream& err) {
  // A successful write returns at once; only a failure prints, naming the settings file's
  // location.
  if (WriteSetting(key, text)) return;
  err << "moneyfall: " << what << " is not remembered: " << key.toStdString() << "="
      << text.toStdString() << " could not be written to "
      << SettingsHighScoreStore::Location().toStdString() << "\n";
}

}  // namespace mf
