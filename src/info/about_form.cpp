#include "info/about_form.h"

#include <QLabel>

#include "info/bevel_frame.h"
#include "info/build_values.h"
#include "info/info_label.h"
#include "info/picture_label.h"
#include "info/screen_place.h"

namespace mf {

namespace {

// Captions in silver, values in bold white; the same Arial 11 for both.
constexpr LabelLook kCaption{11, false, false, 0xC0C0C0, Qt::AlignLeft | Qt::AlignTop};
constexpr LabelLook kValue{11, true, false, 0xFFFFFF, Qt::AlignRight | Qt::AlignTop};

// The captions down the left, from x 13, rows 24 pixels apart: the author's five, then the
// program's version and licence.
const LabelRow kCaptions[] = {
    {"La_Name1", {13, 104, 67, 14}, "My real name:", kCaption},
    {"La_Place1", {13, 128, 81, 14}, "My birthplace:", kCaption},
    {"La_Date1", {13, 152, 89, 14}, "My birth date:", kCaption},
    {"La_Occupation1", {13, 176, 120, 14}, "My current occupation:", kCaption, false, true},
    {"La_Hobby1", {13, 200, 50, 14}, "My hobby:", kCaption, true},
    {"La_Version1", {13, 224, 89, 14}, "Version:", kCaption},
    {"La_Licence1", {13, 248, 89, 14}, "Licence:", kCaption},
};

// The values, their right edges lined up at x 261.
const LabelRow kValues[] = {
    {"La_Name2", {152, 104, 109, 14}, build::kAuthorName, kValue},
    {"La_Place2", {160, 128, 101, 14}, build::kAuthorBirthplace, kValue},
    {"La_Date2", {160, 152, 101, 14}, build::kAuthorBirthDate, kValue},
    {"La_Occupation2", {136, 176, 125, 14}, build::kAuthorOccupation, kValue, false, true},
    {"La_Hobby2", {168, 200, 93, 14}, build::kAuthorHobby, kValue},
    {"La_Version2", {160, 224, 101, 14}, build::kVersion, kValue},
    {"La_Licence2", {160, 248, 101, 14}, build::kLicence, kValue},
};

constexpr QRect kFoto{9, 9, 252, 84};
constexpr QRect kBevelFoto{9, 9, 256, 84};

}  // namespace

TAboutForm::TAboutForm(const InfoPictureLoader& pictures, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("About the author..."));
  setFixedSize(kClientWidth, kClientHeight);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  // Drawing order: captions, banner, values, and the frame over the banner's edges.
  for (const auto& row : kCaptions) SetUpLabel(*new QLabel(this), row);

  new PictureLabel(QStringLiteral("Im_Foto"), kFoto, pictures, this);

  for (const auto& row : kValues) SetUpLabel(*new QLabel(this), row);

  auto* bevel = new BevelFrame(this);
  bevel->setObjectName(QStringLiteral("Bevel_Foto"));
  bevel->setGeometry(kBevelFoto);

  // The layout's own place: the top-left corner of the screen, not centred.
  move(0, 0);
}

void TAboutForm::ShowInFront() {
  // A minimized window comes back too: the About item always leaves it in view.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

}  // namespace mf
