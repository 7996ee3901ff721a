#pragma once

#include <QWidget>

#include "info/info_picture.h"

namespace mf {

// The About window (`AboutForm`): the author's banner and details on black, then the
// program's version and licence in the same rows, in a dialog
// frame with a close box only, at the top-left corner of the screen. Created hidden; closing
// it hides it, and showing it again brings back the same window.
class TAboutForm : public QWidget {
 public:
  static constexpr int kClientWidth = 275;
  static constexpr int kClientHeight = 272;

  explicit TAboutForm(const InfoPictureLoader& pictures = &LoadEmbeddedInfoPicture,
                      QWidget* parent = nullptr);

  // Makes the window visible, in front and active; nothing waits for it.
  void ShowInFront();
};

}  // namespace mf
