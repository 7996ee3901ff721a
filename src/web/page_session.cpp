/*
 * Keeps the page's two tables in step with the handheld's face. The listener is set before
 * PowerOn, so changes made while powering on are noted, and the loop then notes every element so
 * the first draw finds all of them set.
 */
#include "web/page_session.h"

namespace mf::web {

PageSession::PageSession(std::int64_t start_ms_of_day)
    : time_(handheld_.DeviceClock(), start_ms_of_day) {
  handheld_.SetFaceListener([this](El e) { Note(e); });
  handheld_.PowerOn(DevicePorts{cues_, store_, time_, random_, errors_});
  for (int i = 0; i < kElementCount; ++i) Note(static_cast<El>(i));
}

void PageSession::Note(El e) {
  const FaceState& face = handheld_.Face();
  const auto picture = face.PictureOf(e);
  const auto at = static_cast<std::size_t>(Index(e));
  shown_[at] = face.Visible(e) && picture ? static_cast<std::int16_t>(Index(*picture)) : -1;
  changed_[at] = 1;
}

}  // namespace mf::web
