#include "app/start_sequence.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/display_check.h"
#include "app/wake_sound_on_input.h"
#include "info/screen_place.h"
#include "info/splash_first_frame.h"
#include "pictures/source_hash.h"
#include "pictures/window_icon.h"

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

StartSequence::StartSequence(const QString& sound_module_folder, FontSetLoader* fonts,
                             ViewChoices view)
    : parts_(sound_module_folder),
      cache_(PictureCache::UserFolder(), kPictureSourceHash),
      fonts_(fonts),
      chosen_view_(view),
      splash_([this] { return FaceAtPlay(); }, [this] { return AboutOnFirstShow(); }, {},
              CachedInfoPictures(cache_), FirstSplashFrame()) {
  // The device came first (its clock runs from now on although the face is not made yet);
  // then the splash window, centred and active: drawn at first as the last start left it,
  // where a frame of it was kept.
  splash_.ShowCentred();
  new AfterFirstPaint(splash_, [this] {
    const std::size_t shown = FrameDigest(splash_.FirstFrame());
    if (fonts_) fonts_->Wait();
    splash_.BuildControls();
    KeepSplashFrame(splash_, cache_, shown);
    // The icon at the splash window's pixel ratio: its sizes drawn as many device pixels large.
    QApplication::setWindowIcon(WindowIcon(splash_.devicePixelRatioF(), &cache_));
  });
}

QImage StartSequence::FirstSplashFrame() {
  QImage kept = KeptSplashFrame(cache_, PrimaryScreenPixelRatio());
  if (kept.isNull() && fonts_) fonts_->Wait();
  return kept;
}

FaceWindow* StartSequence::FaceAtPlay() {
  if (face_) return &*face_;
  // The cues' failures (no audio device, a missing or damaged file) are told and answered
  // before the face appears, as the device's creation tells them.
  parts_.cues.OpenNow(parts_.errors);
  parts_.errors.ShowWaiting();
  pictures_.emplace(PrimaryScreenPixelRatio(), &FacePictures::RenderEmbedded, &cache_);
  face_.emplace(parts_.handheld, *pictures_);
  face_->SetPopup(&splash_);
  new WakeSoundOnInput(*face_, parts_.cues);
  return &*face_;
}

TAboutForm* StartSequence::AboutOnFirstShow() {
  if (!about_) about_.emplace(CachedInfoPictures(cache_));
  return &*about_;
}

int RunProgram(const char* program_name, const ViewChoices& view) {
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
  StartSequence program({}, &fonts, view);
  return app.exec();
}

}  // namespace mf
