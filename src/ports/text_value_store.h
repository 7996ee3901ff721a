#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/high_score_store.h"
#include "ports/stored_text.h"

namespace mf {

// The device's store over a place that keeps named values as text (the settings file or the
// registry, a folder of small files, the browser's storage): one cycle of opening, retrying
// and failing, one reading of a stored number and one never-lower rule for every front end. A
// front end says only how its place is made, read and written.
//
// Open makes the place, reporting nothing. A store whose Open failed reads what the place
// still gives (nothing, where it could not be made) and tries to make the place again at every
// write, failing with the device's message if it still cannot. A store that was never opened
// is never touched: reads give the default and writes do nothing.
class TextValueStore : public HighScoreStore {
 public:
  void Open() final;
  int ReadInteger(std::string_view name, int default_value) final;
  void WriteInteger(std::string_view name, int value) final;

  bool IsOpen() const { return state_ == State::Open; }

 protected:
  // Makes the place exist, when it does not; true when it is there afterwards.
  virtual bool CreatePlace() = 0;
  // The value stored under `name`, matched without regard to case (game/high_score_store.h);
  // none when there is none or the place cannot be read.
  virtual std::optional<StoredText> ReadValue(std::string_view name) = 0;
  // Stores the decimal text of `value` under `name` unless KeepsStored says the value stored
  // there now stays; Failed leaves the stored values as they were and says why in `reason`,
  // in a few words. A place that several processes write compares and writes under its own
  // lock.
  virtual WriteOutcome WriteUnlessKept(std::string_view name, int value,
                                       std::string& reason) = 0;
  // Why the place cannot be read at all, if so: every read then fails with this text.
  virtual std::optional<std::string> Unreadable() { return std::nullopt; }
  // Told of a write that failed, before the device's own message is thrown: the device's words
  // name neither the place nor the reason, which a front end may tell elsewhere.
  virtual void WriteFailed(std::string_view /*name*/, int /*value*/, std::string_view /*reason*/) {}

  // The comparison of a place whose write needs no lock of its own.
  bool Keeps(std::string_view name, int value) { return KeepsStored(ReadValue(name), value); }

 private:
  enum class State { NeverOpened, OpenFailed, Open };

  State state_ = State::NeverOpened;
};

}  // namespace mf
