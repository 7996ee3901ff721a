/*
 * Reads the local time through Qt and copies its four fields into a TimeOfDay.
 */
#include "app/local_time.h"

#include <QTime>

namespace mf {

TimeOfDay LocalTime::Now() const {
  const QTime now = QTime::currentTime();
  return TimeOfDay{now.hour(), now.minute(), now.second(), now.msec()};
}

}  // namespace mf
