#include "app/module_sound_cues.h"

#include "game/device_error.h"

namespace mf {

ModuleSoundCues::ModuleSoundCues(const QString& directory)
    : module_(directory + QLatin1Char('/') + QLatin1String(kSoundModuleName)) {
  const auto create =
      reinterpret_cast<CreateSoundCuesEntry>(module_.resolve(kCreateSoundCuesEntry));
  const auto close_if_silent =
      reinterpret_cast<CloseSoundIfSilentEntry>(module_.resolve(kCloseSoundIfSilentEntry));
  if (create == nullptr || close_if_silent == nullptr)
    throw DeviceError(module_.errorString().toStdString());
  silence_.setSingleShot(true);
  const SilenceTimer ask([this](std::chrono::milliseconds after) { silence_.start(after); });
  cues_ = create(&ask);
  QObject::connect(&silence_, &QTimer::timeout,
                   [this, close_if_silent] { close_if_silent(cues_); });
}

ModuleSoundCues::~ModuleSoundCues() {
  silence_.stop();
  delete cues_;
}

}  // namespace mf
