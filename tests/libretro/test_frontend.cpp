/*
 * Drives a libretro core for tests. The constructor loads the library named by
 * MONEYFALL_LIBRETRO_CORE, binds its retro_* functions, registers static callbacks, calls
 * retro_init and loads with no game. The callbacks get no context, so they reach the single live
 * frontend through a file-level pointer and write frames, sound, messages, log lines and the
 * core's declarations into its fields. Run calls retro_run once per frame. Inside it, Input
 * answers from a flattened movie while playing and from the pad, key and pointer state otherwise,
 * and while recording it appends each answer to the frame Run pushed.
 */
#include "test_frontend.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "core_library.h"

namespace mf::testing {

namespace {
// The one live frontend, set by the constructor and cleared by the destructor. Every static
// callback dereferences it, so the core may call back only while a frontend exists.
TestFrontend* current = nullptr;

// FNV-1a over 32-bit words (frames and sound are whole words long).
std::uint64_t Hash(const void* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ull;
  const auto* p = static_cast<const unsigned char*>(data);
  // Only whole 4-byte words are folded in, so a tail of 1 to 3 bytes is left out, and an empty
  // buffer hashes to the starting value.
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    std::uint32_t word;
    // memcpy reads the word without assuming 4-byte alignment, since the audio buffer holds
    // int16_t values.
    std::memcpy(&word, p + i, 4);
    h = (h ^ word) * 1099511628211ull;
  }
  return h;
}
}  // namespace

struct TestFrontend::Api {
#define MF_RETRO_FUNCTION(name) decltype(&::name) name = nullptr;
  MF_RETRO_FUNCTION(retro_set_environment)
  MF_RETRO_FUNCTION(retro_set_video_refresh)
  MF_RETRO_FUNCTION(retro_set_audio_sample)
  MF_RETRO_FUNCTION(retro_set_audio_sample_batch)
  MF_RETRO_FUNCTION(retro_set_input_poll)
  MF_RETRO_FUNCTION(retro_set_input_state)
  MF_RETRO_FUNCTION(retro_init)
  MF_RETRO_FUNCTION(retro_deinit)
  MF_RETRO_FUNCTION(retro_api_version)
  MF_RETRO_FUNCTION(retro_get_system_av_info)
  MF_RETRO_FUNCTION(retro_load_game)
  MF_RETRO_FUNCTION(retro_unload_game)
  MF_RETRO_FUNCTION(retro_run)
  MF_RETRO_FUNCTION(retro_serialize_size)
  MF_RETRO_FUNCTION(retro_serialize)
  MF_RETRO_FUNCTION(retro_unserialize)
#undef MF_RETRO_FUNCTION
};

TestFrontend::TestFrontend(Options options)
    : options_(std::move(options)), option_value_(options_.picture_size) {
  // The callbacks find their frontend only through current, so a second instance would take over
  // the first one's callbacks.
  if (current != nullptr) throw std::logic_error("one test frontend at a time");
  current = this;
  save_folder_text_ = options_.save_folder.string();
  library_ = OpenCoreLibrary(MONEYFALL_LIBRETRO_CORE);
  api_ = new Api;
  // Casts each looked-up symbol to the exact pointer type of its Api member, and throws a message
  // naming the symbol when the library lacks it.
  const auto bind = [&](auto& function, const char* name) {
    function =
        reinterpret_cast<std::remove_reference_t<decltype(function)>>(CoreSymbol(library_, name));
    if (function == nullptr) throw std::runtime_error(std::string("missing ") + name);
  };
#define MF_BIND(name) bind(api_->name, #name);
  MF_BIND(retro_set_environment)
  MF_BIND(retro_set_video_refresh)
  MF_BIND(retro_set_audio_sample)
  MF_BIND(retro_set_audio_sample_batch)
  MF_BIND(retro_set_input_poll)
  MF_BIND(retro_set_input_state)
  MF_BIND(retro_init)
  MF_BIND(retro_deinit)
  MF_BIND(retro_api_version)
  MF_BIND(retro_get_system_av_info)
  MF_BIND(retro_load_game)
  MF_BIND(retro_unload_game)
  MF_BIND(retro_run)
  MF_BIND(retro_serialize_size)
  MF_BIND(retro_serialize)
  MF_BIND(retro_unserialize)
#undef MF_BIND
  if (api_->retro_api_version() != RETRO_API_VERSION) throw std::runtime_error("API version");
  // The callbacks are registered before retro_init so the core can already query the environment
  // during init.
  api_->retro_set_environment(&Environment);
  api_->retro_set_video_refresh(&Video);
  api_->retro_set_audio_sample(&AudioSample);
  api_->retro_set_audio_sample_batch(&AudioBatch);
  api_->retro_set_input_poll(&Poll);
  api_->retro_set_input_state(&Input);
  api_->retro_init();
  // Loading with no game relies on the core announcing SET_SUPPORT_NO_GAME, which Environment
  // accepts.
  if (!api_->retro_load_game(nullptr)) throw std::runtime_error("retro_load_game failed");
}

TestFrontend::~TestFrontend() {
  // Runs in reverse of construction: unload before deinit, and the table and library are freed
  // only after the last core call.
  api_->retro_unload_game();
  api_->retro_deinit();
  delete api_;
  CloseCoreLibrary(library_);
  current = nullptr;
}

bool TestFrontend::Environment(unsigned cmd, void* data) {
  TestFrontend& f = *current;
  switch (cmd) {
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
    case RETRO_ENVIRONMENT_SET_VARIABLES:
    case RETRO_ENVIRONMENT_SET_GEOMETRY:
      return true;
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
      f.descriptors_.clear();
      // The core's list ends at the entry with a null description. A later entry with the same id
      // replaces an earlier one, whatever its port.
      for (auto* d = static_cast<const retro_input_descriptor*>(data); d->description; ++d)
        f.descriptors_[d->id] = d->description;
      return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
      // Only XRGB8888 is accepted, because Video copies four bytes per pixel.
      return *static_cast<retro_pixel_format*>(data) == RETRO_PIXEL_FORMAT_XRGB8888;
    case RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK:
      f.keyboard_ = static_cast<retro_keyboard_callback*>(data)->callback;
      return true;
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
      // With no save folder the query fails. Otherwise the pointer stays valid as long as the
      // frontend lives.
      if (f.save_folder_text_.empty()) return false;
      *static_cast<const char**>(data) = f.save_folder_text_.c_str();
      return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
      auto* variable = static_cast<retro_variable*>(data);
      // Each known key gets a pointer into the frontend's own strings. An unknown key returns
      // false with the value untouched.
      if (std::strcmp(variable->key, "moneyfall_movie_replay") == 0) {
        variable->value = f.options_.movie_replay.c_str();
        return true;
      }
      if (std::strcmp(variable->key, "moneyfall_clock") == 0) {
        variable->value = f.options_.clock.c_str();
        return true;
      }
      if (std::strcmp(variable->key, "moneyfall_picture_size") != 0) return false;
      variable->value = f.option_value_.c_str();
      return true;
    }
    case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
      *static_cast<bool*>(data) = std::exchange(f.option_changed_, false);
      return true;
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
      // SetEnvironmentAgain(false) makes this query fail, so a test can see what the core does
      // without a log interface.
      if (!f.offer_log_) return false;
      static_cast<retro_log_callback*>(data)->log = &LogLine;
      return true;
    case RETRO_ENVIRONMENT_SET_CONTROLLER_INFO:
      f.ports_.clear();
      // The port list ends at the entry with null types, and each port keeps a copy of its
      // num_types descriptions.
      for (auto* port = static_cast<const retro_controller_info*>(data); port->types; ++port)
        f.ports_.emplace_back(port->types, port->types + port->num_types);
      return true;
    case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
      *static_cast<unsigned*>(data) = 2;
      return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2: {
      f.declared_options_.clear();
      const auto* options = static_cast<const retro_core_options_v2*>(data);
      // Definitions end at a null key and values at a null value. A null desc, info or default
      // becomes an empty string.
      for (const auto* d = options->definitions; d->key; ++d) {
        DeclaredOption option{d->key,
                              d->desc ? d->desc : "",
                              d->info ? d->info : "",
                              d->default_value ? d->default_value : "",
                              {}};
        for (const auto* v = d->values; v->value; ++v) option.values.emplace_back(v->value);
        f.declared_options_.push_back(option);
      }
      return true;
    }
    case RETRO_ENVIRONMENT_SET_MESSAGE:
      f.messages_.emplace_back(static_cast<const retro_message*>(data)->msg);
      return true;
    default:
      return false;
  }
}

void TestFrontend::SetEnvironmentAgain(bool with_log) {
  offer_log_ = with_log;
  // offer_log_ is set before the core gets the callback again, so its next GET_LOG_INTERFACE query
  // sees the new choice.
  api_->retro_set_environment(&Environment);
}

void TestFrontend::LogLine(retro_log_level level, const char* format, ...) {
  static const char* const kLevels[] = {"DEBUG", "INFO", "WARN", "ERROR"};
  char text[1024];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts a line at 1023 characters.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // level & 3 keeps the index inside the four names for any level value.
  current->log_.push_back(std::string(kLevels[level & 3]) + ": " + text);
}

void TestFrontend::Video(const void* data, unsigned width, unsigned height, size_t pitch) {
  TestFrontend& f = *current;
  if (data == nullptr) return;  // the last frame again
  f.width_ = static_cast<int>(width);
  f.height_ = static_cast<int>(height);
  f.frame_.resize(static_cast<std::size_t>(width) * height);
  // Frames are copied row by row because pitch may exceed width times four. For example, width 662
  // with pitch 2688 copies 2648 bytes of each row and skips 40.
  for (unsigned y = 0; y < height; ++y)
    std::memcpy(&f.frame_[static_cast<std::size_t>(y) * width],
                static_cast<const char*>(data) + y * pitch, width * sizeof(std::uint32_t));
}

size_t TestFrontend::AudioBatch(const int16_t* data, size_t frames) {
  TestFrontend& f = *current;
  // Samples come in stereo pairs, so 2 frames append 4 values. last_samples_ sums every batch of
  // the frame, since Run zeroes it before each retro_run, and the whole batch is reported as
  // taken.
  f.audio_.insert(f.audio_.end(), data, data + frames * 2);
  f.last_samples_ += frames;
  return frames;
}

void TestFrontend::AudioSample(int16_t left, int16_t right) {
  // A single pair goes through AudioBatch as one frame, so both counters stay in step.
  AudioBatch(std::array<int16_t, 2>{left, right}.data(), 1);
}

void TestFrontend::Poll() {
  TestFrontend& f = *current;
  // recorded_.back() is the frame Run pushed before this retro_run.
  if (f.recording_) ++f.recorded_.back().polls;
}

int16_t TestFrontend::Input(unsigned port, unsigned device, unsigned, unsigned id) {
  TestFrontend& f = *current;
  int16_t answer = 0;
  // Playback takes precedence over live input, and once the movie is used up every answer is 0.
  if (f.playing_) {
    if (f.movie_next_ < f.movie_.size()) answer = f.movie_[f.movie_next_++];
  } else {
    answer = f.LiveInput(port, device, id);
  }
  // The answer is recorded whatever its source. Questions asked before the frame's first poll are
  // also counted in asked_before_poll.
  if (f.recording_) {
    MovieFrame& frame = f.recorded_.back();
    if (frame.polls == 0) ++frame.asked_before_poll;
    frame.answers.push_back(answer);
    if (f.record_twice_) frame.answers.push_back(answer);
  }
  return answer;
}

int16_t TestFrontend::LiveInput(unsigned port, unsigned device, unsigned id) const {
  // Only port 0 is live. A button or key never set in its map counts as released.
  if (port != 0) return 0;
  const auto held = [](const std::map<unsigned, bool>& buttons, unsigned which) {
    const auto button = buttons.find(which);
    return button != buttons.end() && button->second ? 1 : 0;
  };
  if (device == RETRO_DEVICE_JOYPAD) return static_cast<int16_t>(held(pad_, id));
  if (device == RETRO_DEVICE_KEYBOARD) return static_cast<int16_t>(held(keys_, id));
  if (device == RETRO_DEVICE_POINTER) {
    // The centre of the face pixel, on the pointer's scale of -0x7fff to 0x7fff.
    const auto axis = [](int v, int size) {
      // Maps pixel v to the centre of its span. For x 0 of 662, 1 * 65534 / 1324 is 49, giving
      // -32718; for x 661, it gives 65484 - 32767 = 32717.
      return static_cast<int16_t>((2 * v + 1) * 0xfffe / (2 * size) - 0x7fff);
    };
    switch (id) {
      case RETRO_DEVICE_ID_POINTER_X:
        // The scale uses the fixed 662 by 375 face, not the last frame's width_ and height_.
        return axis(pointer_x_, 662);
      case RETRO_DEVICE_ID_POINTER_Y:
        return axis(pointer_y_, 375);
      case RETRO_DEVICE_ID_POINTER_PRESSED:
        return pointer_pressed_ ? 1 : 0;
      default:
        return 0;
    }
  }
  return 0;
}

void TestFrontend::Run(int frames, const std::function<void(int)>& each) {
  for (int i = 0; i < frames; ++i) {
    // each runs before the frame, so input it sets is seen by that frame's retro_run.
    if (each) each(i);
    // Zeroed so LastFrameSamples and LastAudioHash cover only the frame about to run.
    last_samples_ = 0;
    // Poll and Input fill the empty frame pushed here during this retro_run.
    if (recording_) recorded_.emplace_back();
    api_->retro_run();
  }
}

void TestFrontend::Tap(unsigned button, int frames_held) {
  // With the default of 2, three frames run: two with the button held and one with it released.
  Hold(button, true);
  Run(frames_held);
  Hold(button, false);
  Run(1);
}

void TestFrontend::Point(int x, int y, bool pressed) {
  pointer_x_ = x;
  pointer_y_ = y;
  pointer_pressed_ = pressed;
}

void TestFrontend::Key(unsigned retro_key, bool down) {
  keys_[retro_key] = down;
  // The character and modifiers are passed as 0.
  if (keyboard_) keyboard_(down, retro_key, 0, 0);
}

void TestFrontend::SetClockOption(const std::string& value) {
  options_.clock = value;
  // The core picks this up through its next GET_VARIABLE_UPDATE query.
  option_changed_ = true;
}

void TestFrontend::SetOption(const std::string& value) {
  option_value_ = value;
  option_changed_ = true;
}

std::uint64_t TestFrontend::FrameHash() const {
  return Hash(frame_.data(), frame_.size() * sizeof(std::uint32_t));
}

std::uint64_t TestFrontend::LastAudioHash() const {
  // Hashes the last 2 * last_samples_ values. After a frame of 800 stereo samples that is 1600
  // values, 3200 bytes, hashed as 800 words.
  return Hash(audio_.data() + (audio_.size() - 2 * last_samples_),
              2 * last_samples_ * sizeof(std::int16_t));
}

std::vector<std::uint8_t> TestFrontend::Save() {
  // The buffer is sized by the core's own serialize size, and a refused serialize throws.
  std::vector<std::uint8_t> state(api_->retro_serialize_size());
  if (!api_->retro_serialize(state.data(), state.size())) throw std::runtime_error("serialize");
  return state;
}

bool TestFrontend::Load(const std::vector<std::uint8_t>& state) {
  return api_->retro_unserialize(state.data(), state.size());
}

void TestFrontend::StartRecording(bool each_answer_twice) {
  // Any earlier recording is discarded.
  recorded_.clear();
  record_twice_ = each_answer_twice;
  recording_ = true;
}

std::vector<TestFrontend::MovieFrame> TestFrontend::StopRecording() {
  recording_ = false;
  // std::exchange hands back the frames and leaves recorded_ empty for the next recording.
  return std::exchange(recorded_, {});
}

void TestFrontend::PlayMovie(const std::vector<MovieFrame>& movie) {
  // RetroArch's movie file knows no frame bounds: only the answers, one after another.
  movie_.clear();
  // The polls and asked_before_poll counts are dropped here, so playback keeps only the order of
  // the questions.
  for (const MovieFrame& frame : movie)
    movie_.insert(movie_.end(), frame.answers.begin(), frame.answers.end());
  movie_next_ = 0;
  playing_ = true;
}

}  // namespace mf::testing
