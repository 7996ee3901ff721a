#include "app/program_parts.h"

#include <QCoreApplication>
#include <memory>

#include "app/module_sound_cues.h"

namespace mf {

ProgramParts::ProgramParts(const QString& sound_module_folder)
    : cues([folder = sound_module_folder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                   : sound_module_folder] {
        return std::make_unique<ModuleSoundCues>(folder);
      }),
      device(clock, DevicePorts{cues, store, time_of_day, random, errors}),
      driver(device.Timers()) {
  RunGuarded(errors, [&] { device.FormCreate(); });
}

}  // namespace mf
