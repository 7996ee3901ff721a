#include "info/splash_form.h"

#include "info/picture_label.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "info/about_form.h"
#include "info/build_values.h"
#include "info/info_label.h"
#include "info/picture_label.h"
#include "info/screen_place.h"
#include "info/title_bar.h"

namespace mf {

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kAqua = 0x00FFFF;
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;

constexpr LabelLook kTitleLook{12, true, false, kWhite, kCentred};
constexpr LabelLook kReleasedLook{11, false, false, kWhite, kCentred};
constexpr LabelLook kLinkLook{12, false, true, kAqua, kCentred};

const LabelRow kTitle{
    "La_Title", {0, 16, 285, 15}, "Moneyfall (Orvanta) Simulator - Version 2.00", kTitleLook};
const LabelRow kReleased{"La_Released",
                         {0, 192, 285, 13},
                         "Released by _Quillon_ on February 18th, 2000",
                         kReleasedLook};
const LabelRow kEmail{"La_Email", {32, 216, 221, 15}, build::kAuthorEmailLink, kLinkLook};
const LabelRow kHttp{"La_Http", {41, 240, 204, 15}, build::kAuthorWeb, kLinkLook};

constexpr QRect kPiccina{28, 48, 228, 136};
constexpr QRect kPlay{110, 266, 65, 25};

// The menu in order; a null handler is a separator. A shortcut is the key alone, without
// Shift, Ctrl or Alt.
struct MenuItem {
  const char* name;
  const char* caption;
  Qt::Key key;
  void (TSplashForm::*click)();
};

constexpr MenuItem kMenu[] = {
    {"PM_1About", "About...", Qt::Key_F1, &TSplashForm::PM_1AboutClick},
    {"PM_2N1", "-", Qt::Key_unknown, nullptr},
    {"PM_3Readme", "View 'Readme.txt'", Qt::Key_F2, &TSplashForm::PM_3ReadmeClick},
    {"PM_4Whatsnew", "View 'Whatsnew.txt'", Qt::Key_F3, &TSplashForm::PM_4WhatsnewClick},
    {"PM_5N2", "-", Qt::Key_unknown, nullptr},
    {"PM_Settings", "Settings...", Qt::Key_F4, &TSplashForm::PM_SettingsClick},
    {"PM_6Exit", "E&xit", Qt::Key_Escape, &TSplashForm::PM_6ExitClick},
};

constexpr Qt::KeyboardModifiers kModifierKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The menu item whose shortcut the key is, if any.
const MenuItem* ShortcutItem(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers & kModifierKeys) return nullptr;
  for (const auto& item : kMenu)
    if (item.click && key == item.key) return &item;
  return nullptr;
}

QFont PlayFont() {
  // The Windows dialog font; elsewhere fontconfig picks its stand-in.
  return PixelFont("MS Sans Serif", 11, true);
}

}  // namespace

bool IsMenuShortcut(int key, Qt::KeyboardModifiers modifiers) {
  return ShortcutItem(key, modifiers) != nullptr;
}

void SplashPorts::ExitNow() {
  QCoreApplication::exit(0);
}

TSplashForm::TSplashForm(QWidget* face, TAboutForm* about, SplashPorts ports,
                         const InfoPictureLoader& pictures, QWidget* parent)
    : TSplashForm([face] { return face; }, [about] { return about; }, std::move(ports), pictures,
                  {}, parent) {}

TSplashForm::TSplashForm(FaceOnDemand face, AboutOnDemand about, SplashPorts ports,
                         const InfoPictureLoader& pictures, QImage first_frame, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      face_(std::move(face)),
      about_(std::move(about)),
      ports_(std::move(ports)),
      pictures_(pictures),
      first_frame_(std::move(first_frame)) {
  setObjectName(QStringLiteral("SplashForm"));
  setWindowTitle(QStringLiteral("About Moneyfall..."));
  setFixedSize(kClientWidth, kClientHeight);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  if (first_frame_.isNull()) MakeControls();
  frame_watch_.setInterval(kFrameCheckMs);
  connect(&frame_watch_, &QTimer::timeout, this, [this] { WatchForFrame(); });
}

void TSplashForm::MakeControls() {
  // Drawing order: the box photo, the four labels, PLAY.
  auto* picture = new PictureLabel(QStringLiteral("Im_Piccina"), kPiccina, pictures_, this);

  auto* title = new QLabel(this);
  SetUpLabel(*title, kTitle);
  auto* released = new QLabel(this);
  SetUpLabel(*released, kReleased);

  auto* email = new ClickLabel(this);
  SetUpLabel(*email, kEmail);
  email->setCursor(Qt::PointingHandCursor);
  email->OnClick([this] { La_EmailClick(); });
  email_ = email;

  auto* http = new ClickLabel(this);
  SetUpLabel(*http, kHttp);
  http->setCursor(Qt::PointingHandCursor);
  http->OnClick([this] { La_HttpClick(); });
  http_ = http;

  auto* play = new QPushButton(QStringLiteral("- PLAY -"), this);
  play->setObjectName(QStringLiteral("Puls_Play"));
  play->setGeometry(kPlay);
  play->setFont(PlayFont());
  play->setCursor(Qt::PointingHandCursor);
  // Not a tab stop: a click may still give it the focus.
  play->setFocusPolicy(Qt::ClickFocus);
  connect(play, &QPushButton::clicked, this, [this] { Puls_PlayClick(); });

  // Made after the window was shown, they must be shown themselves.
  for (QWidget* control : {static_cast<QWidget*>(picture), static_cast<QWidget*>(title),
                           static_cast<QWidget*>(released), static_cast<QWidget*>(email),
                           static_cast<QWidget*>(http), static_cast<QWidget*>(play)})
    control->show();
}

void TSplashForm::BuildControls() {
  if (HasControls()) return;
  first_frame_ = QImage();
  MakeControls();
  update();
}

bool TSplashForm::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!HasControls()) {
        // A press on the picture of the first frame: make what it showed and hand the press
        // on to the control under the mouse, as if it had been there.
        auto& mouse = static_cast<QMouseEvent&>(*event);
        BuildControls();
        pressed_ = childAt(mouse.position().toPoint());
        if (pressed_) {
          Forward(*pressed_, mouse);
          return true;
        }
      }
      break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      if (pressed_) {
        QPointer<QWidget> control = pressed_;
        if (event->type() == QEvent::MouseButtonRelease) pressed_ = nullptr;
        Forward(*control, static_cast<QMouseEvent&>(*event));
        return true;
      }
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void TSplashForm::Forward(QWidget& control, const QMouseEvent& event) {
  QMouseEvent moved(event.type(), control.mapFrom(this, event.position()), event.scenePosition(),
                    event.globalPosition(), event.button(), event.buttons(), event.modifiers(),
                    event.pointingDevice());
  QCoreApplication::sendEvent(&control, &moved);
}

void TSplashForm::paintEvent(QPaintEvent*) {
  if (HasControls()) return;
  // The picture is for one pixel ratio; on a screen of another the controls are made instead.
  if (!qFuzzyCompare(first_frame_.devicePixelRatio(), devicePixelRatioF())) {
    QTimer::singleShot(0, this, [this] { BuildControls(); });
    return;
  }
  QPainter(this).drawImage(QPoint(0, 0), first_frame_);
}

QMenu& TSplashForm::PM_Menu() {
  if (menu_ == nullptr) BuildMenu();
  return *menu_;
}

void TSplashForm::BuildMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("PM_Menu"));
  for (const auto& item : kMenu) {
    QAction* action =
        item.click ? menu_->addAction(QString::fromLatin1(item.caption)) : menu_->addSeparator();
    action->setObjectName(QString::fromLatin1(item.name));
    if (!item.click) continue;
    // The shortcut is shown at the right of the item; MatchShortcut does the matching, so the
    // action must not also answer the key as a shortcut of its own.
    action->setShortcut(QKeySequence(item.key));
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [this, click = item.click] { (this->*click)(); });
  }
  menu_->setDefaultAction(menu_->actions().front());
}

void TSplashForm::ShowCentred() {
  WithoutTitleBarButtons(*this);
  CentreByFrame();
  show();
  CentreByFrame();  // where the platform knows the frame once the window is shown
  raise();
  activateWindow();
  // An X11 window manager frames the window a moment later and tells its frame's extents
  // with no event of the window's own to follow: look for them for a while.
  frame_checks_ = kFrameChecks;
  if (!CompositorPlacesWindows()) frame_watch_.start();
}

void TSplashForm::CentreByFrame() {
  // Centre the whole window, title bar included. A compositor places windows itself.
  if (CompositorPlacesWindows()) return;
  move(CentreOnScreen(PrimaryScreenGeometry(), frameGeometry().size()));
}

void TSplashForm::WatchForFrame() {
  const auto extents = FrameExtents(*this);
  if (extents && isVisible()) {
    const QSize outer = size().grownBy(*extents);
    PlaceFrameAt(*this, CentreOnScreen(PrimaryScreenGeometry(), outer), *extents);
  }
  if (extents || --frame_checks_ <= 0 || !isVisible()) frame_watch_.stop();
}

void TSplashForm::closeEvent(QCloseEvent* event) {
  // The window manager may give the splash a close box even though it asks for none:
  // closing the splash leads on as PLAY does.
  if (isVisible()) Puls_PlayClick();
  event->accept();
}

bool TSplashForm::MatchShortcut(const QKeyEvent& key) {
  const MenuItem* item = ShortcutItem(key.key(), key.modifiers());
  if (!item) return false;
  (this->*item->click)();
  return true;
}

void TSplashForm::Popup(const QPoint& global_pos) {
  PM_Menu().popup(global_pos);
}

void TSplashForm::La_EmailClick() {
  ports_.open(QUrl(email_->text()));
}

void TSplashForm::La_HttpClick() {
  ports_.open(QUrl(http_->text()));
}

void TSplashForm::PM_1AboutClick() {
  if (TAboutForm* about = about_()) about->ShowInFront();
}

void TSplashForm::PM_SettingsClick() {
  if (ports_.open_settings) ports_.open_settings();
}

void TSplashForm::PM_3ReadmeClick() {
  ViewTextFile(QStringLiteral("readme.txt"));
}

void TSplashForm::PM_4WhatsnewClick() {
  ViewTextFile(QStringLiteral("whatsnew.txt"));
}

void TSplashForm::ViewTextFile(const QString& file_name) {
  const QString path = CurrentDirectoryFile(file_name).toLocalFile();
  // The failure may be told after the window is gone: it takes what it shows with it.
  ports_.open_file(path, [show = ports_.show_problem, path](const QString& reason) {
    show(QStringLiteral("Cannot show %1: %2.").arg(path, reason));
  });
}

void TSplashForm::PM_6ExitClick() {
  ports_.exit_program();
}

void TSplashForm::Puls_PlayClick() {
  if (QWidget* face = face_()) {
    if (!CompositorPlacesWindows())
      face->move(CentreOnScreen(PrimaryScreenGeometry(), face->frameGeometry().size()));
    face->show();
    face->raise();
    face->activateWindow();
  }
  hide();
}

}  // namespace mf
