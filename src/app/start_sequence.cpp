#include "app/start_sequence.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "app/display_check.h"
#include "app/error_box.h"
#include "app/face_pictures.h"
#include "app/face_window.h"
#include "app/local_time.h"
#include "app/steady_clock.h"
#include "app/timer_driver.h"
#include "game/pseudo_random.h"
#include "game/tform1.h"
#include "info/about_form.h"
#include "info/splash_form.h"
#include "sound/sdl_sound_cues.h"
#include "store/settings_high_score_store.h"

namespace mf {

namespace {

QIcon MainIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/moneyfall-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  if (const auto problem = ChooseDisplay()) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }

  QApplication app(argc, argv);
  // The device ends when its face closes, whatever other window is open.
  app.setQuitOnLastWindowClosed(false);
  app.setWindowIcon(MainIcon());

  ErrorBox errors;
  // The sound cues close their audio device after a silence; this timer asks them when.
  QTimer cue_silence;
  cue_silence.setSingleShot(true);
  SdlSoundCues cues({},
                    [&cue_silence](std::chrono::milliseconds after) { cue_silence.start(after); });
  QObject::connect(&cue_silence, &QTimer::timeout, [&cues] { cues.CloseIfSilent(); });
  SettingsHighScoreStore store;
  LocalTime time_of_day;
  PseudoRandom random;
  SteadyClock clock;
  TForm1 device(clock, DevicePorts{cues, store, time_of_day, random, errors});
  TimerDriver driver(device.Timers());

  // The face first: its creation handler prepares the device, which runs from now on. The
  // face stays out of sight until PLAY; a window manager would pull an off-screen window
  // back into view, and a Wayland compositor places windows where it likes.
  const FacePictures pictures(app.primaryScreen() ? app.primaryScreen()->devicePixelRatio() : 1.0);
  FaceWindow face(device, pictures);
  RunGuarded(errors, [&] { device.FormCreate(); });

  // Then the splash window, centred and active, and the About window, hidden.
  TSplashForm splash(&face, nullptr);
  face.SetPopup(&splash);
  splash.ShowCentred();
  TAboutForm about;
  splash.SetAboutForm(&about);

  return app.exec();
}

}  // namespace mf
