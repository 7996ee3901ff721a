/*
 * Reads the handheld's time of day off a virtual clock, and the local time of day off the system
 * clock to start it from.
 */
#include "ports/device_time_of_day.h"

#include <chrono>
#include <ctime>

namespace mf {

TimeOfDay DeviceTimeOfDay::Now() const {
  // The clock's count is added as thousandths of a millisecond and truncated to whole
  // milliseconds.
  return TimeOfDayAt(start_ms_ + clock_.Now().count() / 1000);
}

std::int64_t LocalMsOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // localtime_r gives only whole seconds, so the milliseconds come from the remainder of the epoch
  // time.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) %
                  std::chrono::seconds(1);
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * std::int64_t{1000} +
         ms.count();
}

}  // namespace mf
