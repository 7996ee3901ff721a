/*
 * Derives the device's time of day from a start in milliseconds plus the virtual clock's elapsed
 * time, wrapping at midnight, and reads the host's local time of day for that start.
 */
#include "libretro/device_time.h"

#include <chrono>
#include <ctime>

namespace mf::libretro {

TimeOfDay DeviceTime::Now() const {
  const std::int64_t elapsed_ms = clock_.Now().count() / 1000;
  // The double modulo keeps the result within one day even for a negative sum: -1000 gives
  // kMsPerDay - 1000, that is 23:59:59.000.
  const std::int64_t ms = ((start_ms_ + elapsed_ms) % kMsPerDay + kMsPerDay) % kMsPerDay;
  return TimeOfDay{static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60),
                   static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

std::int64_t DeviceTime::LocalMsOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) %
                  std::chrono::seconds(1);
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * std::int64_t{1000} +
         ms.count();
}

}  // namespace mf::libretro
