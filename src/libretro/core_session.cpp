#include "libretro/core_session.h"

#include <cstring>

#include "libretro/embedded_files.h"

namespace mf::libretro {

namespace {

// "MFL": a libretro state of this core.
constexpr std::uint32_t kMagic = 0x004C464D;
// Frames beyond belief: twenty thousand years at 60 a second.
constexpr std::uint64_t kLastFrame = std::uint64_t{1} << 40;

}  // namespace

CoreSession::CoreSession(Settings settings)
    : reporter_(std::move(settings.report)),
      canvas_(std::make_unique<FaceCanvas>(settings.scale)),
      mixer_(handheld_.DeviceClock(), [](std::string_view file) { return EmbeddedFile(file); }),
      store_(std::move(settings.high_score_folder)),
      time_(handheld_.DeviceClock(), settings.time_of_day_ms),
      shown_time_(time_, std::move(settings.local_ms_of_day)),
      random_(time_) {
  shown_time_.SetKind(settings.clock);
  handheld_.SetFaceListener([this](El e) { canvas_->Changed(e); });
  handheld_.PowerOn(DevicePorts{mixer_, store_, shown_time_, random_, reporter_});
  state_size_ = StateSerializer::Save([this](StateSerializer& s) { Serialize(s); }).size();
}

TimePoint CoreSession::FrameStart(std::uint64_t frame) const {
  return TimePoint(static_cast<std::int64_t>(frame * 1'000'000 / kFramesPerSecond));
}

void CoreSession::RunFrame(PadButtons pad, const PointerState& pointer) {
  const TimePoint start = FrameStart(frame_);
  const TimePoint end = FrameStart(frame_ + 1);
  mixer_.BeginFrame(start, kSamplesPerFrame);

  // What the player did since the last frame acts at the frame's start.
  input_.Frame(handheld_, pad, pointer, start);

  // Every tick inside the frame at its own due time; a tick due at the very end of the frame
  // belongs to the next one.
  handheld_.AdvanceBefore(end);
  ++frame_;

  canvas_->Update(handheld_.Face());
  audio_ = mixer_.EndFrame();
}

void CoreSession::SetScale(int scale) {
  if (scale == canvas_->Scale()) return;
  canvas_ = std::make_unique<FaceCanvas>(scale);
  canvas_->Update(handheld_.Face());
}

void CoreSession::Serialize(StateSerializer& s) {
  std::uint32_t magic = kMagic;
  s.Integer(magic);
  if (s.Reading() && magic != kMagic) s.Refuse("not a state of this core");
  s.Version(kStateVersion, "Moneyfall");

  std::uint64_t frame = frame_;
  std::int64_t start_ms = time_.Start();
  s.Integer(frame);
  s.Integer(start_ms);
  if (s.Reading() && (frame > kLastFrame || start_ms < 0 || start_ms >= kMsPerDay))
    s.Refuse("the frame or the time of day");

  // The handheld's clock stands at the start of the frame to come.
  handheld_.Serialize(s, FrameStart(frame));

  auto cues = mixer_.States();
  for (auto& cue : cues) {
    s.Integer(cue.position);
    s.Boolean(cue.sounding);
  }
  if (s.Reading() && !mixer_.Accepts(cues)) s.Refuse("a cue's place");

  input_.Serialize(s, handheld_, FrameStart(frame));

  if (!s.Applying() || !s.Ok()) return;
  mixer_.SetStates(cues);
  frame_ = frame;
  time_.SetStart(start_ms);
}

bool CoreSession::Save(void* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes =
      StateSerializer::Save([this](StateSerializer& s) { Serialize(s); });
  if (data == nullptr || size < bytes.size()) return false;
  std::memcpy(data, bytes.data(), bytes.size());
  return true;
}

bool CoreSession::Load(const void* data, std::size_t size) {
  if (data == nullptr || size != state_size_) return false;
  const std::span bytes(static_cast<const std::uint8_t*>(data), size);
  if (!StateSerializer::Load(bytes, [this](StateSerializer& s) { Serialize(s); })) return false;
  canvas_->ChangedAll();
  canvas_->Update(handheld_.Face());
  return true;
}

}  // namespace mf::libretro
