/*
 * Keeps each element's visibility and picture, and reports a real change to the listener.
 */
#include "face/face_state.h"

namespace mf {

FaceState::FaceState() {
  // Rows with PictureKind::None start with an empty picture; every other row starts with its own
  // artwork.
  for (const auto& info : kElementTable)
    at(info.id) =
        Slot{info.shown, info.picture == PictureKind::None ? Picture{} : Picture{info.id}};
}

std::optional<El> FaceState::ElementAt(int x, int y) const {
  // The scan runs in reverse because later rows are drawn on top, so the first match is the
  // topmost.
  for (auto info = kElementTable.rbegin(); info != kElementTable.rend(); ++info)
    if (info->mouse != MouseRole::None && at(info->id).visible && info->Contains(x, y))
      return info->id;
  return std::nullopt;
}

void FaceState::SetVisible(El e, bool visible) {
  // An unchanged value returns before Changed, so the listener hears only real changes.
  if (at(e).visible == visible) return;
  at(e).visible = visible;
  Changed(e);
}

void FaceState::CopyPicture(El target, El source) {
  SetPicture(target, at(source).picture);
}

void FaceState::SetPicture(El e, Picture picture) {
  // The same early return as SetVisible: an equal picture, including empty over empty, reports
  // nothing.
  if (at(e).picture == picture) return;
  at(e).picture = picture;
  Changed(e);
}

}  // namespace mf
