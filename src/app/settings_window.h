#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "app/controls/key_bindings.h"
#include "app/controls/pad_bindings.h"
#include "app/view_memory.h"
#include "controls/control.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace mf {

// What the settings window shows and sets: each control's keys in the settings file's list
// form ("P, Pause") and its pad's buttons ("Y, Start"), the volume, the view and the pause while
// minimised.
struct SettingsValues {
  std::array<QString, kControlCount> keys;
  std::array<QString, kControlCount> pad;
  int volume = 100;
  ViewState view;
  bool pause_when_minimised = false;
  bool operator==(const SettingsValues&) const = default;
};

// The values of a running program, the keys as `keys` has them.
SettingsValues SettingsOf(const KeyMap& keys, const PadMap& pad, int volume, const ViewState& view,
                          bool pause_when_minimised);

// The program's settings in one window: a row per control with its keys and its pad's
// buttons, editable; the volume in steps of 10; the zoom; full screen, on top and the pause while
// minimised. A key text that is no key, a key the program keeps, or a key of another row (and
// a pad button's name that is none, or a button of another row on the same window) shows its
// reason beside it, and OK waits until every row is right. The window only edits: the one
// who opened it applies Values() when it is accepted.
class SettingsWindow : public QDialog {
 public:
  explicit SettingsWindow(const SettingsValues& now, QWidget* parent = nullptr);

  // The values as the window shows them, the keys written in the list form.
  SettingsValues Values() const;
  // Closes as accepted only while every row is right (Enter too).
  void accept() override;

 private:
  // Checks every row, shows each reason and lets OK act only when there is none.
  void Check();

  std::array<QLineEdit*, kControlCount> keys_{};
  std::array<QLineEdit*, kControlCount> pad_{};
  std::array<QLabel*, kControlCount> problems_{};
  QSpinBox* volume_ = nullptr;
  QComboBox* zoom_ = nullptr;
  QCheckBox* full_screen_ = nullptr;
  QCheckBox* on_top_ = nullptr;
  QCheckBox* pause_when_minimised_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace mf
