#pragma once

#include <optional>

#include "pictures/face_pictures.h"
#include "app/face_window.h"
#include "app/program_parts.h"
#include "app/view_choices.h"
#include "info/about_form.h"
#include "info/font_set_loader.h"
#include "info/splash_form.h"

namespace mf {

// The program's parts in the order they come up (a QApplication must exist). Made at once:
// the device with its ports, whose creation handler prepares the game and starts the clock,
// then the splash window, shown centred and active. What only the face needs waits for PLAY:
// the audio device with the seven cues (a failure to open them is told before the face
// appears), the face's pictures and the face window itself, so that nothing of the face is
// shown before PLAY. The About window is made when it is first shown, the window icon is set
// once the splash window's first frame is out.
class StartSequence {
 public:
  // The sound module is loaded from `sound_module_folder` (the program's own by default).
  // `fonts`, if given, is the font configuration being read on a worker: waited for before
  // the splash window first needs its text. `view` is what the command line chose for the
  // face window's view; nothing chosen leaves the view as the settings have it.
  explicit StartSequence(const QString& sound_module_folder = {}, FontSetLoader* fonts = nullptr,
                         ViewChoices view = {});
  StartSequence(const StartSequence&) = delete;
  StartSequence& operator=(const StartSequence&) = delete;

  const Handheld& Device() const { return parts_.handheld; }
  TSplashForm& Splash() { return splash_; }
  // Null before PLAY.
  FaceWindow* Face() { return face_ ? &*face_ : nullptr; }
  // Null before the About window is first shown.
  TAboutForm* About() { return about_ ? &*about_ : nullptr; }
  bool SoundOpened() const { return parts_.cues.Opened(); }
  ErrorBox& Errors() { return parts_.errors; }
  // The view the command line chose, for the face window made at PLAY.
  const ViewChoices& ChosenView() const { return chosen_view_; }

 private:
  FaceWindow* FaceAtPlay();
  TAboutForm* AboutOnFirstShow();
  // The splash window's first frame: the one kept by an earlier start, else a null image (the
  // fonts loaded, for the window makes its controls at once).
  QImage FirstSplashFrame();

  ProgramParts parts_;
  PictureCache cache_;  // the pictures rendered for this screen's pixel ratio
  std::optional<FacePictures> pictures_;
  std::optional<FaceWindow> face_;
  std::optional<TAboutForm> about_;
  FontSetLoader* fonts_;  // the font configuration read on a worker, if any
  ViewChoices chosen_view_;
  TSplashForm splash_;
};

// The program: checks for a display, runs the start sequence with the view the command line
// chose, runs until the face is closed or Exit is chosen. `program_name` is argv[0], or null.
int RunProgram(const char* program_name, const ViewChoices& view);

}  // namespace mf
