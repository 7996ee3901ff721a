#include "app/program_parts.h"

#include <QCoreApplication>
#include <memory>

#include "app/module_sound_cues.h"

namespace mf {

namespace {

Handheld& PoweredOn(Handheld& handheld, DevicePorts ports) {
  handheld.PowerOn(ports);
  return handheld;
}

}  // namespace

ProgramParts::ProgramParts(const QString& sound_module_folder)
    : cues([folder = sound_module_folder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                   : sound_module_folder] {
        return std::make_unique<ModuleSoundCues>(folder);
      }),
      // Powered on before the driver first asks for the next tick: the creation handler has
      // started the clock by then.
      driver(PoweredOn(handheld, DevicePorts{cues, store, time_of_day, random, errors})) {}

}  // namespace mf
