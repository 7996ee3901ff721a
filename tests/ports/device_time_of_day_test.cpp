/*
 * Checks that DeviceTimeOfDay reports its start time of day moved on by a VirtualClock's elapsed
 * time, wrapping at midnight, and that SetStart replaces the start while the clock runs on. It
 * also checks that LocalMsOfDay stays within one day.
 */
#include "ports/device_time_of_day.h"

#include <gtest/gtest.h>

#include "timers/virtual_clock.h"

namespace mf {
namespace {

TEST(DeviceTimeOfDay, IsTheStartMovedOnByTheDevicesClockWrappingAtMidnight) {
  VirtualClock clock;
  // The start is 23:59:59.500. At 499 ms it reads 23:59:59.999, and at 500 ms the total reaches a
  // full day and wraps to 0:00:00.000.
  DeviceTimeOfDay time(clock, (23 * 3600 + 59 * 60 + 59) * std::int64_t{1000} + 500);
  EXPECT_EQ(time.Now().hour, 23);
  EXPECT_EQ(time.Now().millisecond, 500);
  clock.Set(TimePoint(std::chrono::milliseconds(499)));
  EXPECT_EQ(time.Now().second, 59);
  EXPECT_EQ(time.Now().millisecond, 999);
  clock.Set(TimePoint(std::chrono::milliseconds(500)));
  const TimeOfDay next = time.Now();
  EXPECT_EQ(next.hour * 3600 + next.minute * 60 + next.second, 0);
  EXPECT_EQ(next.millisecond, 0);
  // A state loaded: another start, the same clock.
  time.SetStart(9 * 3600 * 1000);
  EXPECT_EQ(time.Start(), 9 * 3600 * 1000);
  // The clock still stands at 500 ms, so the new start reads 9:00:00.500.
  EXPECT_EQ(time.Now().hour, 9);
  EXPECT_EQ(time.Now().millisecond, 500);
}

TEST(DeviceTimeOfDay, TheLocalTimeOfDayIsWithinADay) {
  const std::int64_t ms = LocalMsOfDay();
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, kMsPerDay);
}

}  // namespace
}  // namespace mf
