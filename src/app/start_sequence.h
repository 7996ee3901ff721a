#pragma once

#include <QPointer>
#include <optional>

#include "app/controls.h"
#include "app/controls/handheld_controls.h"
#include "app/controls/key_bindings.h"
#include "app/face_view.h"
#include "app/face_window.h"
#include "app/module_gamepad.h"
#include "app/pad_controls.h"
#include "app/program_parts.h"
#include "app/settings_window.h"
#include "app/state_slots.h"
#include "app/view_choices.h"
#include "app/volume_control.h"
#include "info/about_form.h"
#include "info/font_set_loader.h"
#include "info/splash_form.h"
#include "pictures/face_pictures.h"

namespace mf {

class PauseWhenMinimised;

// The desktop's own comforts as the settings file chooses them.
struct DesktopChoices {
  int volume = kFullVolume;      // "Sound/Volume"
  bool ask_before_exit = false;  // "Exit/AskDuringGame"
};

// The program's parts in the order they come up (a QApplication must exist). Made at once:
// the device with its ports, whose creation handler prepares the game and starts the clock,
// then the splash window, shown centred and active; once its first frame is out, the gamepad
// module, so that a pad reaches PLAY. What only the face needs waits for PLAY: the audio device
// with the seven cues (a failure to open them is told before the face appears), the face's pictures
// and the face window itself, so that nothing of the face is shown before PLAY. The About window is
// made when it is first shown; the window icon is set once the splash window's first frame is out.
class StartSequence {
 public:
  // The sound module is loaded from `sound_module_folder` (the program's own by default).
  // `fonts`, if given, is the font configuration being read on a worker: waited for before
  // the splash window first needs its text. `view` is the view chosen on the command line:
  // it goes over what the settings file remembers, and is remembered in its turn.
  // `keys`: which key works which control (PLAY on the splash window, the rest on the face);
  // `pause_when_minimised`: the handheld stands still while the face is minimised;
  // `comforts`: the volume and whether Esc and Exit ask before they end a game; `pad`: which
  // pad button works which control.
  explicit StartSequence(const QString& sound_module_folder = {}, FontSetLoader* fonts = nullptr,
                         const ViewChoices& view = {}, KeyMap keys = {},
                         bool pause_when_minimised = false, DesktopChoices comforts = {},
                         PadMap pad = {});
  StartSequence(const StartSequence&) = delete;
  StartSequence& operator=(const StartSequence&) = delete;

  const Handheld& Device() const { return parts_.handheld; }
  TSplashForm& Splash() { return splash_; }
  // Null before PLAY.
  FaceWindow* Face() { return face_ ? &*face_ : nullptr; }
  // Null before PLAY.
  FaceView* View() { return view_ ? &*view_ : nullptr; }
  // Null before the About window is first shown.
  TAboutForm* About() { return about_ ? &*about_ : nullptr; }
  bool SoundOpened() const { return parts_.cues.Opened(); }
  ErrorBox& Errors() { return parts_.errors; }
  // Where the keyboard (and a gamepad) send their controls.
  HandheldControls& Controls() { return controls_; }
  // The player's volume over the cues (the view's keys move it; a pad may too).
  VolumeControl& Volume() { return volume_; }
  // Esc's and Exit's end of the program: at once, or after the player agreed to end the game
  // in progress where the settings ask for that.
  void Exit();
  // The settings window (the menu's Settings... and F4), over the face once it is made; one
  // at a time. OK applies its changes to the running program and writes those, and only
  // those, to the settings file; Cancel changes nothing.
  void OpenSettings();
  // Null while the settings window is not open.
  SettingsWindow* Settings() { return settings_; }
  // The pads' controls go to `sink` from now on (to Controls() from the start), while the
  // splash window (PLAY) or the face is the active window.
  void SendPadTo(ControlSink& sink);
  // Null until the splash window's first frame is out, which loads the gamepad module.
  ModuleGamepad* Gamepad() { return pad_ ? &*pad_ : nullptr; }

 private:
  FaceWindow* FaceAtPlay();
  TAboutForm* AboutOnFirstShow();
  // The splash window's first frame: the one kept by an earlier start, else a null image (the
  // fonts loaded, for the window makes its controls at once).
  QImage FirstSplashFrame();
  // Loads the gamepad module, once.
  void StartPad();
  PadWindow ActivePadWindow() const;
  void PadButton(MoneyfallPadButton button, bool pressed);
  void ActiveWindowChanged();
  SettingsValues CurrentSettings() const;
  void ApplySettings(const SettingsValues& before, const SettingsValues& after);
  void SetPauseWhenMinimised(bool on);

  ProgramParts parts_;
  KeyMap keys_;
  PadMap pad_map_;
  HandheldControls controls_{parts_.handheld};
  StateSlots slots_{parts_.handheld};
  bool pause_when_minimised_;
  bool ask_before_exit_;
  VolumeControl volume_;
  PictureCache cache_;  // the pictures rendered for this screen's pixel ratio
  std::optional<FacePictures> pictures_;
  std::optional<FaceWindow> face_;
  ViewState view_state_;  // how the face is shown at PLAY
  std::optional<FaceView> view_;
  std::optional<TAboutForm> about_;
  FontSetLoader* fonts_;   // the font configuration read on a worker, if any
  QString module_folder_;  // where the gamepad module is, beside the sound module
  TSplashForm splash_;
  PauseWhenMinimised* minimised_pause_ = nullptr;  // on the face, while the setting is on
  QPointer<SettingsWindow> settings_;
  std::optional<PadControls> pad_controls_;
  std::optional<ModuleGamepad> pad_;  // after the controls: destroyed, it tells them no more
  // The context of the watch on the active window, destroyed first: no change of the active
  // window reaches the parts while they are being destroyed.
  QObject focus_watch_;
};

// The program: checks for a display, runs the start sequence with the view the command line
// chose, runs until the face is closed or Exit is chosen. `program_name` is argv[0], or null.
int RunProgram(const char* program_name, const ViewChoices& view);

}  // namespace mf
