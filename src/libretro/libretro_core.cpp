// The libretro entry points. The libretro API is a set of plain functions with no context
// argument, so the frontend's callbacks and the one running session live in the single
// object `g` below; everything else is in CoreSession.
#include <libretro-common/libretro.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libretro/core_session.h"
#include "libretro/score_folder.h"
#include "ports/device_time_of_day.h"

namespace {

using mf::libretro::CoreSession;

constexpr const char* kScaleOption = "moneyfall_picture_size";
constexpr const char* kMovieOption = "moneyfall_movie_replay";
constexpr const char* kClockOption = "moneyfall_clock";

struct Frontend {
  retro_environment_t environment = nullptr;
  retro_video_refresh_t video = nullptr;
  retro_audio_sample_t audio_sample = nullptr;
  retro_audio_sample_batch_t audio = nullptr;
  retro_input_poll_t poll = nullptr;
  retro_input_state_t input = nullptr;
  retro_log_printf_t log = nullptr;
  // RetroArch 1.14 writes every answer into a movie twice and hands one back per question
  // in a replay: to replay such a movie each question is asked twice.
  bool ask_twice = false;
  std::unique_ptr<CoreSession> session;
};
Frontend g;

void Report(const std::string& text) {
  // A frontend without a log interface gets the line on the standard error, as libretro
  // cores do.
  if (g.log)
    g.log(RETRO_LOG_ERROR, "Moneyfall: %s\n", text.c_str());
  else
    std::fprintf(stderr, "[libretro ERROR] Moneyfall: %s\n", text.c_str());
  if (!g.environment) return;
  retro_message message{text.c_str(), 240};
  g.environment(RETRO_ENVIRONMENT_SET_MESSAGE, &message);
}

int ScaleFromOption() {
  retro_variable variable{kScaleOption, nullptr};
  if (g.environment && g.environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) && variable.value &&
      std::strncmp(variable.value, "1324", 4) == 0)
    return 2;
  return 1;
}

// The core's options, each with a description where the frontend shows one.
void DeclareOptions() {
  static retro_core_option_v2_definition definitions[] = {
      {kScaleOption,
       "Picture size",
       nullptr,
       "The size of the picture the core draws: the handheld's own 662 x 375 pixels, or "
       "1324 x 750 drawn from pictures made for twice the size, sharper on a large screen.",
       nullptr,
       nullptr,
       {{"662x375", "662 x 375 (the handheld's own size)"},
        {"1324x750", "1324 x 750 (twice the size)"},
        {nullptr, nullptr}},
       "662x375"},
      {kClockOption,
       "Clock",
       nullptr,
       "What the clock mode shows: the local time, right after a pause or a fast-forward as a "
       "clock on a shelf would; or the handheld's own time, which stands still while "
       "RetroArch pauses and runs fast when it fast-forwards, so that a replay shows the very "
       "same digits. The coins fall the same either way.",
       nullptr,
       nullptr,
       {{"local", "Local time"}, {"emulated", "The handheld's own time"}, {nullptr, nullptr}},
       "local"},
      {kMovieOption,
       "Replaying a movie recorded by RetroArch 1.14",
       nullptr,
       "RetroArch 1.14 writes every input answer of a movie twice but reads it once: turn this "
       "on only while replaying such a movie, so that it replays in step. A movie recorded "
       "with it on does not replay.",
       nullptr,
       nullptr,
       {{"off", nullptr}, {"on", nullptr}, {nullptr, nullptr}},
       "off"},
      {},
  };
  static retro_core_options_v2 options{nullptr, definitions};
  unsigned version = 0;
  if (g.environment(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &version) && version >= 2 &&
      g.environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2, &options))
    return;
  static const retro_variable kVariables[] = {
      {kScaleOption, "Picture size; 662x375|1324x750"},
      {kClockOption, "Clock; local|emulated"},
      {kMovieOption, "Replaying a movie recorded by RetroArch 1.14; off|on"},
      {nullptr, nullptr},
  };
  g.environment(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(kVariables));
}

// The handheld is one player's: one port, a RetroPad.
void DeclarePort() {
  static const retro_controller_description kPad[] = {{"RetroPad", RETRO_DEVICE_JOYPAD}};
  static const retro_controller_info kPorts[] = {{kPad, 1}, {nullptr, 0}};
  g.environment(RETRO_ENVIRONMENT_SET_CONTROLLER_INFO, const_cast<retro_controller_info*>(kPorts));
}

mf::libretro::ClockKind ClockFromOption() {
  retro_variable variable{kClockOption, nullptr};
  const bool emulated = g.environment && g.environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) &&
                        variable.value && std::strcmp(variable.value, "emulated") == 0;
  return emulated ? mf::libretro::ClockKind::Emulated : mf::libretro::ClockKind::Local;
}

bool AskTwiceFromOption() {
  retro_variable variable{kMovieOption, nullptr};
  return g.environment && g.environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) &&
         variable.value && std::strcmp(variable.value, "on") == 0;
}

// One input question; the first answer counts when it is asked twice.
int16_t Ask(unsigned device, unsigned id) {
  const int16_t answer = g.input(0, device, 0, id);
  if (g.ask_twice) g.input(0, device, 0, id);
  return answer;
}

// The frontend names folders in UTF-8; a path made from plain char text would be read in the
// system's code page on Windows.
std::filesystem::path HighScoreFolder() {
  for (unsigned which :
       {RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY, RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY}) {
    const char* dir = nullptr;
    if (g.environment(which, &dir) && dir && *dir)
      return mf::libretro::ScoreFolder(std::u8string(dir, dir + std::strlen(dir)));
  }
  return {};
}

// What each control is called on the frontend's list of the pad's buttons.
constexpr std::array<std::pair<mf::Control, const char*>, 5> kControlDescriptions{{
    {mf::Control::Left, "Left (start, move left)"},
    {mf::Control::Right, "Right (start, move right, lever)"},
    {mf::Control::Mode, "Mode button (clock, game A, game B)"},
    {mf::Control::Acl, "Reset button (ACL)"},
    {mf::Control::SoundSwitch, "Sound switch"},
}};

// The RetroPad's buttons the default pad layout gives a control the core works, each described
// as the control it works.
void DescribeInput() {
  static std::vector<retro_input_descriptor> descriptors;
  descriptors.clear();
  for (const mf::DefaultPadButton& row : mf::kDefaultPad) {
    if (!mf::libretro::CoreTakes(row.control)) continue;
    const char* text = "";
    for (const auto& [control, description] : kControlDescriptions)
      if (control == row.control) text = description;
    for (const mf::libretro::RetroPadButton& pad : mf::libretro::kRetroPadButtons)
      if (pad.button == row.button)
        descriptors.push_back({0, RETRO_DEVICE_JOYPAD, 0, pad.id, text});
  }
  descriptors.push_back({0, 0, 0, 0, nullptr});
  g.environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, descriptors.data());
}

}  // namespace

RETRO_API void retro_set_environment(retro_environment_t cb) {
  g.environment = cb;
  bool no_game = true;
  cb(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_game);
  DeclareOptions();
  DeclarePort();
  // RetroArch calls this again after the core is loaded with an environment that offers no
  // log: the log it gave first stays the core's log.
  retro_log_callback log{};
  if (cb(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log) && log.log) g.log = log.log;
}

RETRO_API void retro_set_video_refresh(retro_video_refresh_t cb) {
  g.video = cb;
}
RETRO_API void retro_set_audio_sample(retro_audio_sample_t cb) {
  g.audio_sample = cb;
}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t cb) {
  g.audio = cb;
}
RETRO_API void retro_set_input_poll(retro_input_poll_t cb) {
  g.poll = cb;
}
RETRO_API void retro_set_input_state(retro_input_state_t cb) {
  g.input = cb;
}

RETRO_API void retro_init(void) {}
RETRO_API void retro_deinit(void) {
  g.session.reset();
}
RETRO_API unsigned retro_api_version(void) {
  return RETRO_API_VERSION;
}

RETRO_API void retro_get_system_info(retro_system_info* info) {
  std::memset(info, 0, sizeof *info);
  info->library_name = "Moneyfall";
  info->library_version = MONEYFALL_VERSION;
  info->valid_extensions = "";
  info->need_fullpath = false;
  info->block_extract = false;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
  const int scale = g.session ? g.session->Canvas().Scale() : ScaleFromOption();
  info->geometry.base_width = static_cast<unsigned>(mf::kFaceWidth * scale);
  info->geometry.base_height = static_cast<unsigned>(mf::kFaceHeight * scale);
  info->geometry.max_width = mf::kFaceWidth * 2;
  info->geometry.max_height = mf::kFaceHeight * 2;
  info->geometry.aspect_ratio = static_cast<float>(mf::kFaceWidth) / mf::kFaceHeight;
  info->timing.fps = CoreSession::kFramesPerSecond;
  info->timing.sample_rate = mf::libretro::CueMixer::kRate;
}

RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

RETRO_API bool retro_load_game(const retro_game_info*) {
  retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  if (!g.environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
    Report("The frontend cannot show XRGB8888 pictures");
    return false;
  }
  DescribeInput();
  g.ask_twice = AskTwiceFromOption();
  const std::filesystem::path folder = HighScoreFolder();
  mf::libretro::TakeEarlierScores(folder, &Report);
  try {
    g.session = std::make_unique<CoreSession>(CoreSession::Settings{
        folder, mf::LocalMsOfDay(), ScaleFromOption(), &Report, ClockFromOption()});
  } catch (const std::exception& e) {
    Report(e.what());
    return false;
  }
  return true;
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) {
  return false;
}
RETRO_API void retro_unload_game(void) {
  g.session.reset();
}
RETRO_API unsigned retro_get_region(void) {
  return RETRO_REGION_NTSC;
}

RETRO_API void retro_reset(void) {
  // As taking the batteries out and back in: a new device, the time read again.
  if (!g.session) return;
  const int scale = g.session->Canvas().Scale();
  g.session.reset();
  g.session = std::make_unique<CoreSession>(CoreSession::Settings{
      HighScoreFolder(), mf::LocalMsOfDay(), scale, &Report, ClockFromOption()});
}

RETRO_API void retro_run(void) {
  if (!g.session) return;
  bool updated = false;
  if (g.environment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &updated) && updated) {
    try {
      g.session->SetScale(ScaleFromOption());
    } catch (const std::exception& e) {
      Report(e.what());
    }
    g.ask_twice = AskTwiceFromOption();
    g.session->SetClock(ClockFromOption());
    retro_system_av_info av{};
    retro_get_system_av_info(&av);
    g.environment(RETRO_ENVIRONMENT_SET_GEOMETRY, &av.geometry);
  }

  // All input is asked for here, after the poll, the same questions in the same order every
  // frame: a frontend's movie keeps only the answers, in the order they were given, and a
  // replay hands them back in that order. For that reason the keyboard is asked for its two
  // arrows rather than heard through a keyboard callback, whose keys no movie holds.
  g.poll();
  const auto key = [](unsigned id) { return Ask(RETRO_DEVICE_KEYBOARD, id) != 0; };
  mf::libretro::PadButtons buttons;
  for (const mf::libretro::RetroPadButton& pad : mf::libretro::kRetroPadButtons)
    if (Ask(RETRO_DEVICE_JOYPAD, pad.id) != 0) buttons.set(static_cast<std::size_t>(pad.button));
  // RetroArch also maps the arrow keys to the pad: the two together are one held arrow.
  if (key(RETROK_LEFT)) buttons.set(static_cast<std::size_t>(mf::PadButton::DpadLeft));
  if (key(RETROK_RIGHT)) buttons.set(static_cast<std::size_t>(mf::PadButton::DpadRight));
  // The pointer spans the picture from -0x7fff to 0x7fff on each axis.
  const auto axis = [](unsigned id, int size) {
    const int v = Ask(RETRO_DEVICE_POINTER, id);
    return (v + 0x7fff) * size / 0xfffe;
  };
  const mf::libretro::PointerState pointer{
      Ask(RETRO_DEVICE_POINTER, RETRO_DEVICE_ID_POINTER_PRESSED) != 0,
      axis(RETRO_DEVICE_ID_POINTER_X, mf::kFaceWidth),
      axis(RETRO_DEVICE_ID_POINTER_Y, mf::kFaceHeight)};

  g.session->RunFrame(buttons, pointer);

  const auto& canvas = g.session->Canvas();
  g.video(canvas.Pixels(), static_cast<unsigned>(canvas.Width()),
          static_cast<unsigned>(canvas.Height()), canvas.Pitch());
  const auto& audio = g.session->Audio();
  g.audio(audio.data(), audio.size() / 2);
}

RETRO_API size_t retro_serialize_size(void) {
  return g.session ? g.session->StateSize() : 0;
}
RETRO_API bool retro_serialize(void* data, size_t size) {
  return g.session && g.session->Save(data, size);
}
RETRO_API bool retro_unserialize(const void* data, size_t size) {
  return g.session && g.session->Load(data, size);
}

RETRO_API void retro_cheat_reset(void) {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}
RETRO_API void* retro_get_memory_data(unsigned) {
  return nullptr;
}
RETRO_API size_t retro_get_memory_size(unsigned) {
  return 0;
}
