/*
 * Keeps handheld save states as one file per slot in a folder, and reports each save, load or slot
 * change as a message. Select sets the current slot, which Save and Load then use. Save writes the
 * handheld's bytes to a durable temporary file and renames it over the slot's file. Load reads a
 * bounded number of bytes and hands them to the handheld. Every failure goes through Failed, which
 * names the action, the slot, the file and the reason.
 */
#include "app/state_slots.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <string>
#include <system_error>

#include "files/durable_file.h"
#include "files/regular_file.h"

namespace mf {

namespace {

// A state is a few kilobytes; anything much larger is not one.
constexpr std::size_t kLargestState = 1 << 16;

// Goes through QFile::encodeName, so the path carries the file-name encoding Qt uses for the local
// file system.
std::filesystem::path PathOf(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

// Turns an errno value into the standard library's description of it.
QString SystemReason(int error) {
  return QString::fromStdString(std::generic_category().message(error));
}

}  // namespace

QString StateSlots::UserFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/Quillon/Moneyfall/states");
}

StateSlots::StateSlots(Handheld& handheld, QString folder)
    : handheld_(handheld), folder_(std::move(folder)) {}

QString StateSlots::FileOf(int slot) const {
  return folder_ + QStringLiteral("/slot%1.state").arg(slot);
}

QString StateSlots::Select(int slot) {
  // A slot out of range leaves slot_ as it was, and the message reports the current slot:
  // Select(12) while on slot 3 reports slot 3.
  if (slot >= 1 && slot <= kSlots) slot_ = slot;
  return QFile::exists(FileOf(slot_)) ? QStringLiteral("State slot %1").arg(slot_)
                                      : QStringLiteral("State slot %1 (empty)").arg(slot_);
}

StateSlots::Outcome StateSlots::Failed(const char* doing, const char* place,
                                       const QString& reason) const {
  // The last arg fills %3, %4 and %5 in one pass, so a % in the path or the reason is not taken
  // for a placeholder.
  return {true, QStringLiteral("Cannot %1 state %2 %3 %4: %5")
                    .arg(QLatin1String(doing))
                    .arg(slot_)
                    .arg(QLatin1String(place), QDir::toNativeSeparators(FileOf(slot_)), reason)};
}

StateSlots::Outcome StateSlots::Save() {
  const QString file = FileOf(slot_);
  const auto failed = [this](const QString& reason) { return Failed("save", "to", reason); };
  if (!QDir().mkpath(folder_)) return failed(QStringLiteral("its folder cannot be made"));
  const std::vector<std::uint8_t> bytes = handheld_.SaveState();
  const std::filesystem::path target = PathOf(file);
  // errno is cleared first, so a failure that sets no errno falls back to EIO instead of a stale
  // code.
  errno = 0;
  const auto written = WriteTemporaryDurably(
      target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!written) return failed(SystemReason(errno ? errno : EIO));
  errno = 0;
  // On a failed rename the temporary file is removed, any error ignored, so it is not left beside
  // the old state, which stays in place.
  if (!ReplaceDurably(*written, target)) {
    const int error = errno ? errno : EIO;
    std::error_code ignored;
    std::filesystem::remove(*written, ignored);
    return failed(SystemReason(error));
  }
  return {false, QStringLiteral("State %1 saved").arg(slot_)};
}

StateSlots::Outcome StateSlots::Load() {
  const QString file = FileOf(slot_);
  const auto failed = [this](const QString& reason) { return Failed("load", "from", reason); };
  RegularFile state = RegularFile::Open(PathOf(file).string());
  switch (state.status()) {
    case RegularFile::Status::Opened:
      break;
    case RegularFile::Status::Missing:
      // An empty slot is no failure: the message goes to the face, not the error box.
      return {false, QStringLiteral("State slot %1 is empty").arg(slot_)};
    case RegularFile::Status::NotRegular:
      return failed(QStringLiteral("it is not a regular file"));
    case RegularFile::Status::Unreadable:
      return failed(QStringLiteral("it cannot be read"));
  }
  // At most kLargestState, 1 << 16 = 65536 bytes, is read. The message covers both a read error
  // and a file too large.
  const std::optional<std::string> text = state.ReadAtMost(kLargestState);
  if (!text) return failed(QStringLiteral("it cannot be read, or is far too large for a state"));
  std::string why;
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
  // The handheld sets why when it refuses the bytes, and the reason is quoted in parentheses in
  // the error.
  if (!handheld_.LoadState(bytes, &why))
    return failed(QStringLiteral("it is damaged or from another version (%1)")
                      .arg(QString::fromStdString(why)));
  return {false, QStringLiteral("State %1 loaded").arg(slot_)};
}

}  // namespace mf
