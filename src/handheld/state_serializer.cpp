/*
 * StateSerializer moves each value through one call, which writes it when saving and reads it back
 * when loading, so a single function keeps both directions in the same order. Booleans, text,
 * times and versions are all built on Integer. Refuse records why a read failed, and Load uses it
 * to reject a state before anything is applied.
 */
#include "handheld/state_serializer.h"

namespace mf {

void StateSerializer::Boolean(bool& value) {
  std::uint8_t byte = value ? 1 : 0;
  Integer(byte);
  // A byte other than 0 or 1 refuses the state, and the flag then reads as false.
  if (Reading() && byte > 1) Refuse("a flag is neither 0 nor 1");
  value = byte == 1;
}

void StateSerializer::Text(std::string& text) {
  auto length = static_cast<std::uint8_t>(text.size());
  Integer(length);
  if (Saving()) {
    out_.insert(out_.end(), text.begin(), text.begin() + length);
    return;
  }
  // When the text runs past the end, the read position moves to the end so that every later read
  // also finds nothing left.
  if (bytes_.size() - pos_ < length) {
    Refuse("the state ends early");
    pos_ = bytes_.size();
    text.clear();
    return;
  }
  text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
}

void StateSerializer::Time(TimePoint& time) {
  std::int64_t us = time.count();
  Integer(us);
  time = TimePoint(us);
}

void StateSerializer::Version(std::uint32_t version, std::string_view part) {
  std::uint32_t read = version;
  Integer(read);
  if (Reading() && read != version)
    Refuse(std::string(part) + " state of version " + std::to_string(read) + ", not " +
           std::to_string(version));
}

void StateSerializer::Refuse(std::string_view why) {
  // Only the first reason is kept.
  if (refusal_.empty()) refusal_ = why.empty() ? std::string("refused") : std::string(why);
}

std::vector<std::uint8_t> StateSerializer::Save(
    const std::function<void(StateSerializer&)>& serialize) {
  StateSerializer s;
  serialize(s);
  return s.out_;
}

bool StateSerializer::Load(std::span<const std::uint8_t> bytes,
                           const std::function<void(StateSerializer&)>& serialize,
                           std::string* why) {
  // The first pass only checks the bytes. It must end Ok with no bytes left over before the second
  // pass, which applies them, runs over the same bytes.
  StateSerializer check(Pass::Check, bytes);
  serialize(check);
  if (!check.Complete()) {
    if (why) *why = check.Ok() ? "bytes left over at the end of the state" : check.refusal_;
    return false;
  }
  StateSerializer load(Pass::Load, bytes);
  serialize(load);
  return true;
}

}  // namespace mf
