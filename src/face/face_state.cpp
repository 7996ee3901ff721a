#include "face/face_state.h"

namespace mf {

FaceState::FaceState() {
  for (const auto& info : kElementTable)
    at(info.id) =
        Slot{info.shown, info.picture == PictureKind::None ? Picture{} : Picture{info.id}};
}

void FaceState::SetVisible(El e, bool visible) {
  if (at(e).visible == visible) return;
  at(e).visible = visible;
  Changed(e);
}

void FaceState::CopyPicture(El target, El source) {
  SetPicture(target, at(source).picture);
}

void FaceState::SetPicture(El e, Picture picture) {
  if (at(e).picture == picture) return;
  at(e).picture = picture;
  Changed(e);
}

}  // namespace mf
