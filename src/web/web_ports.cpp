#include "web/web_ports.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// The page's side of the ports (site/device_bridge.js): `Module.page` is set before the module
// runs.
// clang-format off
EM_JS(char*, PageCueProblem, (int cue), {
  const why = Module.page.cueProblem(cue);
  return why === null ? 0 : allocateUTF8(why);
});
EM_JS(void, PageCuePlay, (int cue, double device_ms), { Module.page.playCue(cue, device_ms); });
EM_JS(void, PageCueStop, (int cue, double device_ms), { Module.page.stopCue(cue, device_ms); });
EM_JS(char*, PageStoreRead, (const char* name), {
  const text = Module.page.readStored(UTF8ToString(name));
  return text === null ? 0 : allocateUTF8(text);
});
EM_JS(int, PageStoreWrite, (const char* name, const char* text), {
  return Module.page.writeStored(UTF8ToString(name), UTF8ToString(text)) ? 1 : 0;
});
EM_JS(void, PageShowError, (const char* text), { Module.page.showError(UTF8ToString(text)); });
// clang-format on

namespace mf::web {

namespace {

// A string the page made with allocateUTF8, or nothing.
std::optional<std::string> Take(char* text) {
  if (!text) return std::nullopt;
  std::string owned(text);
  free(text);
  return owned;
}

}  // namespace

double PageCues::NowMs() const {
  return static_cast<double>(clock_.Now().count()) / 1000.0;
}

void PageCues::Open(Cue cue, std::string_view) {
  if (auto why = Take(PageCueProblem(static_cast<int>(cue)))) throw DeviceError(*why);
}

void PageCues::Play(Cue cue) {
  PageCuePlay(static_cast<int>(cue), NowMs());
}

void PageCues::Stop(Cue cue) {
  PageCueStop(static_cast<int>(cue), NowMs());
}

std::optional<StoredText> PageStore::ReadValue(std::string_view name) {
  const auto held = Take(PageStoreRead(std::string(name).c_str()));
  if (!held) return std::nullopt;
  return StoredText{StoredText::Kind::Text, std::string(HeldValueText(*held))};
}

WriteOutcome PageStore::WriteUnlessKept(std::string_view name, int value, std::string& reason) {
  // Another tab of the same site may have stored a higher score since.
  if (Keeps(name, value)) return WriteOutcome::AlreadyHigher;
  if (PageStoreWrite(std::string(name).c_str(), std::to_string(value).c_str()))
    return WriteOutcome::Written;
  reason = "the browser refused the value";
  return WriteOutcome::Failed;
}

void PageErrors::ShowError(const std::string& text) {
  PageShowError(text.c_str());
}

}  // namespace mf::web
