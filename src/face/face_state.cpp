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
  const Picture copy = at(source).picture;
  if (at(target).picture == copy) return;
  at(target).picture = copy;
  Changed(target);
}

}  // namespace mf
