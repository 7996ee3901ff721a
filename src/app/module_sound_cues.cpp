/*
 * Loads the sound module, resolves all ten of its entry points, and creates the module's set of
 * cues, throwing DeviceError with one sentence whenever a step fails. The module asks for a later
 * silence check through a callback that starts the single-shot silence_ timer. When the timer
 * fires, close_if_silent is called so the module may close its device. Every other cue call goes
 * straight to the resolved functions.
 */
#include "app/module_sound_cues.h"

#include <string>

#include "game/device_error.h"

namespace mf {

namespace {

constexpr ModuleKind kSoundModule{"sound", MONEYFALL_SOUND_MODULE_NAME,
                                  "moneyfall_sound_interface_version",
                                  MONEYFALL_SOUND_INTERFACE_VERSION, "sound"};

// The module's entry points by name, each with where its address goes.
template <typename Entry>
void Resolve(ProgramModule& module, const char* name, Entry& entry) {
  // Resolve's failure is already the full sentence, so it becomes the exception's text unchanged.
  if (const auto failure = module.Resolve(name, entry)) throw DeviceError(*failure);
}

}  // namespace

ModuleSoundCues::ModuleSoundCues(const QString& directory) {
  if (const auto failure = module_.Load(directory, kSoundModule)) throw DeviceError(*failure);
  Resolve(module_, "moneyfall_sound_create", entries_.create);
  Resolve(module_, "moneyfall_sound_destroy", entries_.destroy);
  Resolve(module_, "moneyfall_sound_open", entries_.open);
  Resolve(module_, "moneyfall_sound_play", entries_.play);
  Resolve(module_, "moneyfall_sound_stop", entries_.stop);
  Resolve(module_, "moneyfall_sound_wake", entries_.wake);
  Resolve(module_, "moneyfall_sound_pause", entries_.pause);
  Resolve(module_, "moneyfall_sound_resume", entries_.resume);
  Resolve(module_, "moneyfall_sound_close_if_silent", entries_.close_if_silent);
  Resolve(module_, "moneyfall_sound_set_volume", entries_.set_volume);
  silence_.setSingleShot(true);
  // The lambda captures nothing, so it can be passed where the module takes a plain function; the
  // timer reaches it as the opaque pointer.
  const auto ask = [](void* timer, long milliseconds) {
    static_cast<QTimer*>(timer)->start(static_cast<int>(milliseconds));
  };
  sound_ = entries_.create(ask, &silence_);
  if (sound_ == nullptr) throw DeviceError("The sound module could not make its cues");
  QObject::connect(&silence_, &QTimer::timeout, [this] { entries_.close_if_silent(sound_); });
}

ModuleSoundCues::~ModuleSoundCues() {
  // The timer is stopped before the cues are destroyed, so no timeout calls close_if_silent on a
  // destroyed handle.
  silence_.stop();
  entries_.destroy(sound_);
}

void ModuleSoundCues::Open(Cue cue, std::string_view file) {
  // A non-null return is the module's own failure text, and it is thrown as it stands.
  if (const char* failure = entries_.open(sound_, static_cast<int>(cue), file.data(), file.size()))
    throw DeviceError(failure);
}

}  // namespace mf
