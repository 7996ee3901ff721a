#include "app/start_sequence.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/controls/key_controls.h"
#include "app/controls/name_text.h"
#include "app/controls/pause_when_minimised.h"
#include "app/display_check.h"
#include "app/exit_question.h"
#include "app/printable_text.h"
#include "app/state_shortcuts.h"
#include "app/wake_sound_on_input.h"
#include "game/step_failures.h"
#include "info/screen_place.h"
#include "info/splash_first_frame.h"
#include "pictures/source_hash.h"
#include "pictures/window_icon.h"
#include "store/program_settings.h"

namespace mf {

namespace {

// Runs an action once, right after the first paint of a window has been handed on: work that
// can wait does not hold up the first frame.
class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget& window, std::function<void()> action)
      : QObject(&window), action_(std::move(action)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        action_();
        deleteLater();
      });
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

namespace {

// The view to start with: the command line's choices over the settings file's. Those that
// change what is remembered are remembered.
ViewState StartingView(const ViewChoices& chosen) {
  const ViewChoices remembered = RememberedView(ReadSettingsOnce(), std::cerr);
  ViewChoices changed;
  if (chosen.zoom != remembered.zoom) changed.zoom = chosen.zoom;
  if (chosen.full_screen != remembered.full_screen) changed.full_screen = chosen.full_screen;
  if (chosen.on_top != remembered.on_top) changed.on_top = chosen.on_top;
  RememberView(changed, std::cerr);
  return ResolveView(remembered, chosen);
}

}  // namespace

namespace {

SplashPorts ExitThrough(std::function<void()> exit, std::function<void()> open_settings) {
  SplashPorts ports;
  ports.exit_program = std::move(exit);
  ports.open_settings = std::move(open_settings);
  return ports;
}

}  // namespace

StartSequence::StartSequence(const QString& sound_module_folder, FontSetLoader* fonts,
                             const ViewChoices& view, KeyMap keys, bool pause_when_minimised,
                             DesktopChoices comforts, PadMap pad)
    : parts_(sound_module_folder),
      keys_(std::move(keys)),
      pad_map_(std::move(pad)),
      pause_when_minimised_(pause_when_minimised),
      ask_before_exit_(comforts.ask_before_exit),
      volume_([this](int percent) { parts_.cues.SetVolume(percent); }, comforts.volume, std::cerr),
      cache_(PictureCache::UserFolder(), kPictureSourceHash),
      view_state_(StartingView(view)),
      fonts_(fonts),
      module_folder_(sound_module_folder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                   : sound_module_folder),
      splash_([this] { return FaceAtPlay(); }, [this] { return AboutOnFirstShow(); },
              ExitThrough([this] { Exit(); }, [this] { OpenSettings(); }),
              CachedInfoPictures(cache_), FirstSplashFrame()) {
  // The device came first (its clock runs from now on although the face is not made yet);
  // then the splash window, centred and active: drawn at first as the last start left it,
  // where a frame of it was kept.
  controls_.SetPlay([this] { splash_.Puls_PlayClick(); });
  new KeyControls(splash_, keys_, controls_, {Control::Play});
  SendPadTo(controls_);
  splash_.ShowCentred();
  new AfterFirstPaint(splash_, [this] {
    const std::size_t shown = FrameDigest(splash_.FirstFrame());
    if (fonts_) fonts_->Wait();
    splash_.BuildControls();
    KeepSplashFrame(splash_, cache_, shown);
    // The icon at the splash window's pixel ratio: its sizes drawn as many device pixels large.
    QApplication::setWindowIcon(WindowIcon(splash_.devicePixelRatioF(), &cache_));
    // The pads from the splash window on: a player on the sofa reaches PLAY with one. Their
    // module starts SDL on a worker.
    StartPad();
  });
  // The pads work the active window only, as the keyboard does.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &focus_watch_,
                   [this] { ActiveWindowChanged(); });
}

void StartSequence::SendPadTo(ControlSink& sink) {
  pad_controls_.emplace(
      sink, [this] { return ActivePadWindow(); }, pad_map_);
}

void StartSequence::StartPad() {
  if (pad_) return;
  pad_.emplace(module_folder_,
               [this](MoneyfallPadButton b, bool pressed) { PadButton(b, pressed); });
  pad_->SetAttentive(ActivePadWindow() != PadWindow::None);
}

PadWindow StartSequence::ActivePadWindow() const {
  const QWidget* active = QApplication::activeWindow();
  if (face_ && active == &*face_) return PadWindow::Face;
  if (active == &splash_ && splash_.isVisible() && !face_) return PadWindow::Splash;
  return PadWindow::None;
}

void StartSequence::PadButton(MoneyfallPadButton button, bool pressed) {
  if (!pad_controls_) return;
  if (pressed)
    pad_controls_->Press(button);
  else
    pad_controls_->Release(button);
}

void StartSequence::ActiveWindowChanged() {
  if (pad_controls_) pad_controls_->WindowChanged();
  if (pad_) pad_->SetAttentive(ActivePadWindow() != PadWindow::None);
}

QImage StartSequence::FirstSplashFrame() {
  QImage kept = KeptSplashFrame(cache_, PrimaryScreenPixelRatio());
  if (kept.isNull() && fonts_) fonts_->Wait();
  return kept;
}

FaceWindow* StartSequence::FaceAtPlay() {
  if (face_) return &*face_;
  // The pads' module, if PLAY came before the splash window's first frame, starts SDL on a
  // worker while the face's pictures are made for the zoom it comes at.
  StartPad();
  pictures_.emplace(PrimaryScreenPixelRatio() * FaceView::ZoomOn(view_state_, nullptr),
                    &FacePictures::RenderEmbedded, &cache_);
  // The sound module starts SDL's audio on a thread of its own, which must not meet the
  // gamepad module's start of SDL.
  pad_->WaitStarted();
  // The modules' and the cues' failures (a module missing, damaged or of another version, no
  // audio device, a missing or damaged sound file) are told in one box and answered before the
  // face appears, as the device's creation tells its own.
  StepFailures failures;
  if (auto failure = pad_->Failure()) failures.Add(std::move(*failure));
  parts_.cues.OpenNow(failures);
  failures.Report(parts_.errors);
  parts_.errors.ShowWaiting();
  face_.emplace(parts_.handheld, *pictures_);
  face_->SetPopup(&splash_);
  view_.emplace(*face_, view_state_, std::cerr);
  view_->SetVolumeControl(&volume_);
  volume_.tell_player = [this](const std::string& message) {
    face_->ShowMessage(QString::fromStdString(message));
  };
  controls_.SetPauseListener([this](bool paused) { face_->ShowPaused(paused); });
  // Filters run last made first: the cues wake before a key becomes a control.
  new KeyControls(*face_, keys_, controls_,
                  {Control::Left, Control::Right, Control::Mode, Control::Acl, Control::SoundSwitch,
                   Control::Pause});
  // Taken before the controls' keys: no control has these.
  new StateShortcuts(*face_, slots_, FaceScreenshots(), parts_.errors);
  SetPauseWhenMinimised(pause_when_minimised_);
  new WakeSoundOnInput(*face_, parts_.cues);
  return &*face_;
}

namespace {

// A control's setting in a group ("Keys/Pause"), a failed write told as the view's are.
void RememberControl(const char* group, std::string_view name, const QString& text,
                     const char* what) {
  RememberSetting(QString::fromLatin1(group) + NameText(name), text, what, std::cerr);
}

}  // namespace

SettingsValues StartSequence::CurrentSettings() const {
  return SettingsOf(keys_, pad_map_, volume_.Percent(), view_ ? view_->State() : view_state_,
                    pause_when_minimised_);
}

void StartSequence::OpenSettings() {
  if (settings_) {
    settings_->raise();
    settings_->activateWindow();
    return;
  }
  QWidget* over = face_ ? static_cast<QWidget*>(&*face_) : &splash_;
  settings_ = new SettingsWindow(CurrentSettings(), over);
  settings_->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(settings_, &QDialog::accepted, settings_, [this, before = CurrentSettings()] {
    ApplySettings(before, settings_->Values());
  });
  settings_->show();
  settings_->raise();
  settings_->activateWindow();
}

void StartSequence::ApplySettings(const SettingsValues& before, const SettingsValues& after) {
  for (const ControlName& row : kControlNames) {
    const auto i = static_cast<std::size_t>(row.control);
    if (after.keys[i] == before.keys[i]) continue;
    const auto keys = ParseKeys(after.keys[i]);
    if (!keys) continue;  // the window lets no such text through
    keys_.SetKeys(row.control, *keys);
    RememberControl("Keys/", row.name, after.keys[i], "the keys");
  }
  bool pad_changed = false;
  for (const ControlName& row : kControlNames) {
    const auto i = static_cast<std::size_t>(row.control);
    const auto buttons = ParseButtons(after.pad[i]);
    if (after.pad[i] == before.pad[i] || !buttons) continue;
    pad_map_.SetButtons(row.control, *buttons);
    pad_changed = true;
    RememberControl("Pad/", row.name, after.pad[i], "the pad's buttons");
  }
  if (pad_changed && pad_controls_) pad_controls_->SetMap(pad_map_);
  if (after.volume != before.volume) volume_.Set(after.volume);
  if (after.view != before.view) {
    if (view_) {
      view_->SetView(after.view);
    } else {
      // Before PLAY the face comes as the view then stands.
      RememberView(Changes(view_state_, after.view), std::cerr);
      view_state_ = after.view;
    }
  }
  if (after.pause_when_minimised != before.pause_when_minimised) {
    pause_when_minimised_ = after.pause_when_minimised;
    SetPauseWhenMinimised(pause_when_minimised_);
    RememberSetting(QStringLiteral("Pause/WhenMinimised"),
                    pause_when_minimised_ ? QStringLiteral("true") : QStringLiteral("false"),
                    "the pause while minimised", std::cerr);
  }
}

void StartSequence::SetPauseWhenMinimised(bool on) {
  if (!face_) return;
  if (on && !minimised_pause_) minimised_pause_ = new PauseWhenMinimised(*face_, controls_);
  if (!on && minimised_pause_) {
    delete minimised_pause_;
    minimised_pause_ = nullptr;
  }
}

void StartSequence::Exit() {
  const bool game_on = parts_.handheld.Variables().Game_On;
  // The game stands still while the question waits.
  const bool pause = ask_before_exit_ && game_on && !controls_.Paused();
  if (pause) controls_.SetPaused(true);
  if (MayExit(ask_before_exit_, game_on, [this] { return AskToEndGame(Face()); })) {
    SplashPorts::ExitNow();
    return;
  }
  if (pause) controls_.SetPaused(false);
}

TAboutForm* StartSequence::AboutOnFirstShow() {
  if (!about_) about_.emplace(CachedInfoPictures(cache_));
  return &*about_;
}

int RunProgram(const char* program_name, const ViewChoices& view) {
#ifndef _WIN32
  // The sound module gives its stream the desktop's icon through libpulse's variable when the
  // cues are made at PLAY, while other threads run; set now, before the first thread starts,
  // the module finds it set and the environment never changes under a thread reading it.
  setenv("PULSE_PROP_application.icon_name", MONEYFALL_APP_ID, 0);
#endif
  // The splash window's text needs the font configuration: it is read meanwhile, and waited
  // for only when the text is made.
  FontSetLoader fonts;
  if (const auto problem = ChooseDisplay()) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }

  // The toolkit is given no arguments: its own options (-platform, -display, -style...) would
  // pass by the display check above and end in its abort, or run the program without a
  // window. The command line refuses them as unknown options before this.
  int qt_argc = 1;
  std::string name = program_name ? program_name : "moneyfall";
  char* qt_argv[] = {name.data(), nullptr};
  QApplication app(qt_argc, qt_argv);
  // The device ends when its face closes, whatever other window is open.
  app.setQuitOnLastWindowClosed(false);
  // The keys and the pause's choice from the settings file; a bad entry is told on standard
  // error and keeps its default.
  const SettingReader settings = ReadSettingsOnce();
  // Values inside the lines are the file's text: escaped, so that one line stays one line.
  const auto warn = [](const QString& line) {
    std::fprintf(stderr, "moneyfall: %s\n", PrintableText(line).c_str());
  };
  const DesktopChoices comforts{RememberedVolume(settings, std::cerr).value_or(kFullVolume),
                                ReadAskBeforeExit(settings, warn)};
  StartSequence program({}, &fonts, view, ReadKeyMap(settings, warn, ReadSettingCommentsOnce()),
                        ReadPauseWhenMinimised(settings, warn), comforts,
                        ReadPadMap(settings, warn));
  return app.exec();
}

}  // namespace mf
