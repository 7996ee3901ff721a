#include "web/page_session.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, PageFaceChanged, (int element), { Module.page.faceChanged(element); });
// clang-format on

namespace mf::web {

PageSession::PageSession(std::int64_t start_ms_of_day)
    : time_(handheld_.DeviceClock(), start_ms_of_day) {
  handheld_.SetFaceListener([](El e) { PageFaceChanged(Index(e)); });
  handheld_.PowerOn(DevicePorts{cues_, store_, time_, random_, errors_});
}

}  // namespace mf::web
