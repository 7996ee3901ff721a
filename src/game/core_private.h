#pragma once

// The device's class and its tables are the core's own: a front end drives the handheld
// (handheld/handheld.h) and sees only the ports and the shared rules. Every private header of
// the device includes this first, so no spelling of its path compiles outside the core and
// its own tests, which are built with the mark below.
#ifndef MONEYFALL_CORE_PRIVATE
#error "a header private to the device core: drive the device through handheld/handheld.h"
#endif
