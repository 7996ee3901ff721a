/*
 * Builds the settings dialog and checks it as it is edited. The constructor makes one grid row per
 * control, with a keys field, a pad field and a hidden red problem label, then the volume, zoom
 * and check boxes, and finally OK/Cancel. Every edit of a keys or pad field re-runs Check over all
 * rows, and OK is enabled only when no row has a problem. accept() refuses while OK is disabled.
 * Values() reads the widgets back with key and button texts rewritten in list form, and SettingsOf
 * builds the starting values from the running maps.
 */
#include "app/settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "app/controls/name_text.h"
#include "app/volume_control.h"
#include "controls/pad_layout.h"

namespace mf {

namespace {

// The control's enum value is used directly as the index into every array sized kControlCount.
std::size_t Index(Control control) {
  return static_cast<std::size_t>(control);
}

// Fit has a caption of its own; every other step shows its name text followed by "x".
QString ZoomCaption(ZoomStep step) {
  return step == ZoomStep::Fit ? QStringLiteral("Fit the screen")
                               : NameText(ZoomStepText(step)) + u'x';
}

// The text the window writes for keys and buttons: the list form, where the text is a list.
QString Normal(const QString& text) {
  const auto keys = ParseKeys(text);
  // Text that does not parse is not rejected here: it is returned as typed, only trimmed.
  return keys ? KeysText(*keys) : text.trimmed();
}
QString NormalPad(const QString& text) {
  const auto buttons = ParseButtons(text);
  return buttons ? ButtonsText(*buttons) : text.trimmed();
}

// Why a row's pad text cannot be its control's buttons: no list of buttons, or a button another
// control has on the same window (PLAY is the splash window's, the rest the face's).
std::optional<QString> PadProblem(Control control, const QString& text,
                                  const std::array<QLineEdit*, kControlCount>& rows) {
  const auto buttons = ParseButtons(text);
  if (!buttons) return QStringLiteral("\"%1\" is not a list of pad buttons").arg(text);
  for (const ControlName& other : kControlNames) {
    // Skips the row itself and every row on the other window. The test is true when exactly one of
    // the two is Play, so Left against Play is skipped and Left against Right is compared.
    if (other.control == control || (other.control == Control::Play) != (control == Control::Play))
      continue;
    const auto theirs = ParseButtons(rows[Index(other.control)]->text());
    // Another row whose text does not parse is left out here; its own check reports it.
    if (!theirs) continue;
    // Returns at the first shared button, so only one clash is named.
    for (const PadButton button : *buttons)
      if (std::find(theirs->begin(), theirs->end(), button) != theirs->end())
        return QStringLiteral("%1 is also the button of %2")
            .arg(NameText(NameOf(button)), NameText(other.name));
  }
  return std::nullopt;
}

}  // namespace

SettingsValues SettingsOf(const KeyMap& keys, const PadMap& pad, int volume, const ViewState& view,
                          bool pause_when_minimised) {
  SettingsValues values;
  // Both texts come from the running maps in list form, so an unchanged row compares equal to what
  // Values() later writes.
  for (const ControlName& row : kControlNames) {
    values.keys[Index(row.control)] = KeysText(keys.KeysOf(row.control));
    values.pad[Index(row.control)] = ButtonsText(pad.ButtonsOf(row.control));
  }
  values.volume = volume;
  values.view = view;
  values.pause_when_minimised = pause_when_minimised;
  return values;
}

SettingsWindow::SettingsWindow(const SettingsValues& now, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SettingsWindow"));
  setWindowTitle(QStringLiteral("Moneyfall Settings"));
  auto* layout = new QVBoxLayout(this);

  auto* controls = new QGroupBox(QStringLiteral("Controls"), this);
  auto* grid = new QGridLayout(controls);
  grid->addWidget(new QLabel(QStringLiteral("<b>Control</b>")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("<b>Keys</b>")), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("<b>Pad buttons</b>")), 0, 2);
  // Grid row 0 holds the headings. Each control takes two rows: the fields, then its problem label
  // spanning the keys and pad columns. That is why line advances by 2.
  int line = 1;
  for (const ControlName& row : kControlNames) {
    const std::size_t i = Index(row.control);
    const QString name = NameText(row.name);
    keys_[i] = new QLineEdit(now.keys[i], controls);
    keys_[i]->setObjectName(QStringLiteral("Keys_") + name);
    // The keys field is at least as wide as twelve "M"s in its own font; the pad field copies that
    // width.
    keys_[i]->setMinimumWidth(keys_[i]->fontMetrics().horizontalAdvance(u'M') * 12);
    problems_[i] = new QLabel(controls);
    problems_[i]->setObjectName(QStringLiteral("Problem_") + name);
    problems_[i]->setStyleSheet(QStringLiteral("color: #c00000"));
    problems_[i]->setWordWrap(true);
    grid->addWidget(new QLabel(name, controls), line, 0);
    grid->addWidget(keys_[i], line, 1);
    pad_[i] = new QLineEdit(now.pad[i], controls);
    pad_[i]->setObjectName(QStringLiteral("Pad_") + name);
    pad_[i]->setMinimumWidth(keys_[i]->minimumWidth());
    grid->addWidget(pad_[i], line, 2);
    grid->addWidget(problems_[i], line + 1, 1, 1, 2);
    problems_[i]->hide();
    // Any edit re-checks every row, because a change in one row can make or clear a clash reported
    // in another.
    connect(keys_[i], &QLineEdit::textChanged, this, [this] { Check(); });
    connect(pad_[i], &QLineEdit::textChanged, this, [this] { Check(); });
    line += 2;
  }
  layout->addWidget(controls);

  auto* form = new QFormLayout;
  volume_ = new QSpinBox(this);
  volume_->setObjectName(QStringLiteral("Volume"));
  volume_->setRange(0, kFullVolume);
  volume_->setSingleStep(kVolumeStep);
  volume_->setSuffix(QStringLiteral(" %"));
  volume_->setValue(now.volume);
  form->addRow(QStringLiteral("Volume:"), volume_);
  zoom_ = new QComboBox(this);
  zoom_->setObjectName(QStringLiteral("Zoom"));
  for (const ZoomStepName& step : kZoomSteps)
    zoom_->addItem(ZoomCaption(step.step), static_cast<int>(step.step));
  // A zoom that no item carries gives findData −1, which leaves no item selected.
  zoom_->setCurrentIndex(zoom_->findData(static_cast<int>(now.view.zoom)));
  form->addRow(QStringLiteral("Zoom:"), zoom_);
  // Makes a named check box with its starting state and adds it as a full-width form row.
  const auto check_box = [this, form](const char* name, const char* text, bool on) {
    auto* box = new QCheckBox(QString::fromLatin1(text), this);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(on);
    form->addRow(box);
    return box;
  };
  full_screen_ = check_box("FullScreen", "Full screen", now.view.full_screen);
  on_top_ = check_box("OnTop", "Keep above other windows", now.view.on_top);
  pause_when_minimised_ =
      check_box("PauseWhenMinimised", "Pause while minimised", now.pause_when_minimised);
  layout->addLayout(form);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
  // Runs last because it reads buttons_ and every field. Starting values that already clash leave
  // OK disabled from the first show.
  Check();
}

void SettingsWindow::Check() {
  bool all_right = true;
  for (const ControlName& row : kControlNames) {
    const std::size_t i = Index(row.control);
    std::optional<QString> problem = KeysProblem(keys_[i]->text());
    // A key of two controls would work only the first: each row names the other.
    if (!problem) {
      // Dereferenced only when KeysProblem found nothing, so the text is taken to parse here.
      const auto keys = *ParseKeys(keys_[i]->text());
      for (const ControlName& other : kControlNames) {
        if (other.control == row.control) continue;
        const auto theirs = ParseKeys(keys_[Index(other.control)]->text());
        if (!theirs) continue;
        for (const QKeyCombination key : keys)
          if (!problem && theirs->contains(key))
            problem = QStringLiteral("%1 is also the key of %2")
                          .arg(KeysText({key}), NameText(other.name));
      }
    }
    // Pad text is checked only when the keys are fine, so a row shows at most one reason.
    if (!problem) problem = PadProblem(row.control, pad_[i]->text(), pad_);
    problems_[i]->setText(problem.value_or(QString()));
    problems_[i]->setVisible(problem.has_value());
    // The loop goes on after a failure so that every row's label is updated.
    all_right = all_right && !problem;
  }
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(all_right);
}

void SettingsWindow::accept() {
  // accept() can be reached without the button, as with Enter, so the button's state is checked
  // again here.
  if (buttons_->button(QDialogButtonBox::Ok)->isEnabled()) QDialog::accept();
}

SettingsValues SettingsWindow::Values() const {
  SettingsValues values;
  for (const ControlName& row : kControlNames) {
    values.keys[Index(row.control)] = Normal(keys_[Index(row.control)]->text());
    values.pad[Index(row.control)] = NormalPad(pad_[Index(row.control)]->text());
  }
  values.volume = volume_->value();
  // Reads back the int stored as each item's data in the constructor.
  values.view.zoom = static_cast<ZoomStep>(zoom_->currentData().toInt());
  values.view.full_screen = full_screen_->isChecked();
  values.view.on_top = on_top_->isChecked();
  values.pause_when_minimised = pause_when_minimised_->isChecked();
  return values;
}

}  // namespace mf
