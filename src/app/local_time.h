#pragma once

#include "game/time_source.h"

namespace mf {

// The local time of day from the system clock.
class LocalTime final : public TimeSource {
 public:
  TimeOfDay Now() const override;
};

}  // namespace mf
