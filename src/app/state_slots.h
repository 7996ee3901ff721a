#pragma once

#include <QString>

#include "handheld/handheld.h"

namespace mf {

// The handheld's save states, kept per user in nine slots: each slot a file holding the bytes
// of the handheld's one Serialize. A save replaces the file whole (a new file flushed to the
// disk, then renamed over the old one), so a crash leaves the old state or the new one, never
// a torn one. A load takes a state whole or not at all: one the handheld refuses (damaged,
// from another version) changes nothing.
class StateSlots {
 public:
  static constexpr int kSlots = 9;

  // Where the states are kept: $XDG_DATA_HOME (else ~/.local/share), then Quillon/Moneyfall/
  // states, as the settings are named.
  static QString UserFolder();

  explicit StateSlots(Handheld& handheld, QString folder = UserFolder());

  // The slot F5 and F7 work, 1 to 9; 1 at the start.
  int Slot() const { return slot_; }
  // Chooses a slot (one outside 1 to 9 is not taken): says which, and whether it holds a state.
  QString Select(int slot);
  QString FileOf(int slot) const;

  // What a save or a load did: a short message for the face when it went through or found
  // nothing to load, the reason for the error box when it failed.
  struct Outcome {
    bool failed = false;
    QString message;
  };
  Outcome Save();
  Outcome Load();

 private:
  // "Cannot save state 1 to <file>: <reason>".
  Outcome Failed(const char* doing, const char* place, const QString& reason) const;

  Handheld& handheld_;
  QString folder_;
  int slot_ = 1;
};

}  // namespace mf
