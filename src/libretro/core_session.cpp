#include "libretro/core_session.h"

#include <cstring>

#include "libretro/embedded_files.h"
#include "libretro/state_stream.h"

namespace mf::libretro {

namespace {

// "MFL" and the state's layout version: a state of another version is refused.
constexpr std::uint32_t kMagic = 0x004C464D;
constexpr std::uint32_t kVersion = 1;
constexpr std::uint8_t kNoPicture = 0xFF;

}  // namespace

CoreSession::CoreSession(Settings settings)
    : reporter_(std::move(settings.report)),
      canvas_(std::make_unique<FaceCanvas>(settings.scale)),
      mixer_(clock_, [](std::string_view file) { return EmbeddedFile(file); }),
      store_(std::move(settings.high_score_folder)),
      time_(clock_),
      device_(clock_, DevicePorts{mixer_, store_, time_, random_, reporter_},
              [this](El e) { canvas_->Changed(e); }) {
  time_.SetStart(settings.time_of_day_ms);
  device_.Create();
  state_size_ = Encode().size();
}

TimePoint CoreSession::FrameStart(std::uint64_t frame) const {
  return TimePoint(static_cast<std::int64_t>(frame * 1'000'000 / kFramesPerSecond));
}

void CoreSession::RunFrame(const PadState& pad, const PointerState& pointer) {
  const TimePoint start = FrameStart(frame_);
  const TimePoint end = FrameStart(frame_ + 1);
  mixer_.BeginFrame(start, kSamplesPerFrame);

  // What the player did since the last frame acts at the frame's start.
  input_.Frame(device_, pad, pointer, start);

  // Every tick inside the frame at its own due time; a tick due at the very end of the frame
  // belongs to the next one.
  device_.AdvanceTo(end - TimePoint(1));
  device_.SetNow(end);
  ++frame_;

  canvas_->Update(device_);
  audio_ = mixer_.EndFrame();
}

void CoreSession::SetScale(int scale) {
  if (scale == canvas_->Scale()) return;
  canvas_ = std::make_unique<FaceCanvas>(scale);
  canvas_->Update(device_);
}

std::vector<std::uint8_t> CoreSession::Encode() const {
  StateWriter out;
  out.Put(kMagic);
  out.Put(kVersion);
  out.Put(frame_);
  out.Put(time_.Start());

  const DeviceAdapter::Snapshot s = device_.Save();
  out.Put(s.now_us);
  for (std::int32_t v : s.variables) out.Put(v);
  for (const auto& t : s.timers) {
    out.Put<std::int32_t>(t.interval_ms);
    out.Put<std::uint8_t>(t.enabled);
    out.Put<std::int64_t>(t.start.count());
    out.Put<std::int64_t>(t.due.count());
  }
  for (const auto& e : s.face) {
    out.Put<std::uint8_t>(e.visible);
    out.Put<std::uint8_t>(e.picture ? static_cast<std::uint8_t>(*e.picture) : kNoPicture);
  }
  for (const auto& cue : mixer_.States()) {
    out.Put(cue.position);
    out.Put<std::uint8_t>(cue.sounding);
  }
  input_.Save(out);
  return out.Bytes();
}

bool CoreSession::Save(void* data, std::size_t size) const {
  const std::vector<std::uint8_t> bytes = Encode();
  if (data == nullptr || size < bytes.size()) return false;
  std::memcpy(data, bytes.data(), bytes.size());
  return true;
}

bool CoreSession::Load(const void* data, std::size_t size) {
  if (data == nullptr || size != state_size_) return false;
  StateReader in(data, size);
  if (in.Get<std::uint32_t>() != kMagic || in.Get<std::uint32_t>() != kVersion) return false;
  const auto frame = in.Get<std::uint64_t>();
  const auto start_ms = in.Get<std::int64_t>();

  // Everything is read and checked before anything changes.
  DeviceAdapter::Snapshot s = device_.Save();
  bool ok = true;
  s.now_us = in.Get<std::int64_t>();
  for (std::int32_t& v : s.variables) v = in.Get<std::int32_t>();
  for (auto& t : s.timers) {
    t.interval_ms = in.Get<std::int32_t>();
    const auto enabled = in.Get<std::uint8_t>();
    ok = ok && enabled <= 1;
    t.enabled = enabled == 1;
    t.start = TimePoint(in.Get<std::int64_t>());
    t.due = TimePoint(in.Get<std::int64_t>());
  }
  for (auto& e : s.face) {
    const auto visible = in.Get<std::uint8_t>();
    const auto picture = in.Get<std::uint8_t>();
    ok = ok && visible <= 1 && (picture == kNoPicture || picture < kElementCount);
    e.visible = visible == 1;
    e.picture = picture == kNoPicture ? std::nullopt : std::optional<El>(static_cast<El>(picture));
  }
  auto cues = mixer_.States();
  for (auto& cue : cues) {
    cue.position = in.Get<std::uint32_t>();
    const auto sounding = in.Get<std::uint8_t>();
    ok = ok && sounding <= 1;
    cue.sounding = sounding == 1;
  }
  InputMap input;
  ok = input.Load(in) && ok;
  if (!ok || !in.Complete() || start_ms < 0 || start_ms >= kMsPerDay ||
      frame > (std::uint64_t{1} << 40) || FrameStart(frame).count() != s.now_us)
    return false;

  const auto cues_before = mixer_.States();
  if (!mixer_.SetStates(cues)) return false;
  if (!device_.Restore(s)) {
    mixer_.SetStates(cues_before);
    return false;
  }
  input_ = input;
  frame_ = frame;
  time_.SetStart(start_ms);
  canvas_->ChangedAll();
  canvas_->Update(device_);
  return true;
}

}  // namespace mf::libretro
