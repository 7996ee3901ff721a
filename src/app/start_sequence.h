#pragma once

#include <optional>

#include "pictures/face_pictures.h"
#include "app/controls/handheld_controls.h"
#include "app/controls/key_bindings.h"
#include "app/face_window.h"
#include "app/program_parts.h"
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
  // the splash window first needs its text.
  // `keys`: which key works which control (PLAY on the splash window, the rest on the face);
  // `pause_when_minimised`: the handheld stands still while the face is minimised.
  explicit StartSequence(const QString& sound_module_folder = {}, FontSetLoader* fonts = nullptr,
                         KeyMap keys = {}, bool pause_when_minimised = false);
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
  // Where the keyboard (and a gamepad) send their controls.
  HandheldControls& Controls() { return controls_; }

 private:
  FaceWindow* FaceAtPlay();
  TAboutForm* AboutOnFirstShow();
  // The splash window's first frame: the one kept by an earlier start, else a null image (the
  // fonts loaded, for the window makes its controls at once).
  QImage FirstSplashFrame();

  ProgramParts parts_;
  KeyMap keys_;
  HandheldControls controls_{parts_.handheld};
  bool pause_when_minimised_;
  PictureCache cache_;  // the pictures rendered for this screen's pixel ratio
  std::optional<FacePictures> pictures_;
  std::optional<FaceWindow> face_;
  std::optional<TAboutForm> about_;
  FontSetLoader* fonts_;  // the font configuration read on a worker, if any
  TSplashForm splash_;
};

// The program: checks for a display, runs the start sequence, runs until the face is closed
// or Exit is chosen. Of the command line only the program's name is used.
int RunProgram(int argc, char** argv);

}  // namespace mf
