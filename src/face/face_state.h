#pragma once

#include <array>
#include <functional>
#include <optional>

#include "face/elements.h"

namespace mf {

// What every element of the face shows right now: its visible flag and the picture it
// holds. A picture is named by the element whose artwork it is; an empty picture is
// nullopt. Showing, hiding and copying a picture are the only drawing operations of the
// device logic; each one that changes something reports the element to the listener.
class FaceState {
 public:
  using Picture = std::optional<El>;
  using Listener = std::function<void(El)>;

  // Every element takes the state of the layout: its own picture, its layout visibility.
  FaceState();

  bool Visible(El e) const { return at(e).visible; }
  Picture PictureOf(El e) const { return at(e).picture; }

  // The element a mouse at this face point works: the topmost visible one that takes the
  // mouse. Hidden picture sources are never hit; a hidden element lets the one beneath show.
  std::optional<El> ElementAt(int x, int y) const;

  void Show(El e) { SetVisible(e, true); }
  void Hide(El e) { SetVisible(e, false); }
  void SetVisible(El e, bool visible);

  // The target takes a copy of the source's picture; copying an empty picture blanks it.
  void CopyPicture(El target, El source);

  // Gives the element a picture outright: a restored device's face. Reports a change.
  void SetPicture(El e, Picture picture);

  void SetListener(Listener listener) { listener_ = std::move(listener); }

 private:
  struct Slot {
    bool visible;
    Picture picture;
  };
  const Slot& at(El e) const { return slots_[static_cast<std::size_t>(e)]; }
  Slot& at(El e) { return slots_[static_cast<std::size_t>(e)]; }
  void Changed(El e) {
    if (listener_) listener_(e);
  }

  std::array<Slot, kElementCount> slots_;
  Listener listener_;
};

}  // namespace mf
