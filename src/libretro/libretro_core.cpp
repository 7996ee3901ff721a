// The libretro entry points. The libretro API is a set of plain functions with no context
// argument, so the frontend's callbacks and the one running session live in the single
// object `g` below; everything else is in CoreSession.
#include <libretro-common/libretro.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "libretro/core_session.h"

namespace {

using mf::libretro::CoreSession;

constexpr const char* kScaleOption = "moneyfall_picture_size";
constexpr unsigned kPadMode = RETRO_DEVICE_ID_JOYPAD_START;
constexpr unsigned kPadSound = RETRO_DEVICE_ID_JOYPAD_SELECT;
constexpr unsigned kPadReset = RETRO_DEVICE_ID_JOYPAD_L;

struct Frontend {
  retro_environment_t environment = nullptr;
  retro_video_refresh_t video = nullptr;
  retro_audio_sample_t audio_sample = nullptr;
  retro_audio_sample_batch_t audio = nullptr;
  retro_input_poll_t poll = nullptr;
  retro_input_state_t input = nullptr;
  retro_log_printf_t log = nullptr;
  std::unique_ptr<CoreSession> session;
};
Frontend g;

void Report(const std::string& text) {
  if (g.log) g.log(RETRO_LOG_ERROR, "Moneyfall: %s\n", text.c_str());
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

void OnKey(bool down, unsigned keycode, uint32_t, uint16_t) {
  if (!g.session) return;
  const mf::Key key = keycode == RETROK_LEFT    ? mf::Key::Left
                      : keycode == RETROK_RIGHT ? mf::Key::Right
                                                : mf::Key::Other;
  g.session->QueueKey(key, down);
}

std::string SaveFolder() {
  for (unsigned which :
       {RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY, RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY}) {
    const char* dir = nullptr;
    if (g.environment(which, &dir) && dir && *dir) return std::string(dir) + "/Moneyfall";
  }
  return {};
}

void DescribeInput() {
  static const retro_input_descriptor kDescriptors[] = {
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_LEFT, "Left (start, move left)"},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_RIGHT, "Right (start, move right, lever)"},
      {0, RETRO_DEVICE_JOYPAD, 0, kPadMode, "Mode button (clock, game A, game B)"},
      {0, RETRO_DEVICE_JOYPAD, 0, kPadSound, "Sound switch"},
      {0, RETRO_DEVICE_JOYPAD, 0, kPadReset, "Reset button (ACL)"},
      {0, 0, 0, 0, nullptr},
  };
  g.environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS,
                const_cast<retro_input_descriptor*>(kDescriptors));
}

}  // namespace

RETRO_API void retro_set_environment(retro_environment_t cb) {
  g.environment = cb;
  bool no_game = true;
  cb(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_game);
  static const retro_variable kOptions[] = {
      {kScaleOption, "Picture size; 662x375|1324x750"},
      {nullptr, nullptr},
  };
  cb(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(kOptions));
  retro_log_callback log{};
  g.log = cb(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log) ? log.log : nullptr;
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
  retro_keyboard_callback keyboard{&OnKey};
  g.environment(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK, &keyboard);
  try {
    g.session = std::make_unique<CoreSession>(CoreSession::Settings{
        SaveFolder(), mf::libretro::DeviceTime::LocalMsOfDay(), ScaleFromOption(), &Report});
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
      SaveFolder(), mf::libretro::DeviceTime::LocalMsOfDay(), scale, &Report});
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
    retro_system_av_info av{};
    retro_get_system_av_info(&av);
    g.environment(RETRO_ENVIRONMENT_SET_GEOMETRY, &av.geometry);
  }

  g.poll();
  const auto pad = [](unsigned id) { return g.input(0, RETRO_DEVICE_JOYPAD, 0, id) != 0; };
  const mf::libretro::PadState buttons{pad(RETRO_DEVICE_ID_JOYPAD_LEFT),
                                       pad(RETRO_DEVICE_ID_JOYPAD_RIGHT), pad(kPadMode),
                                       pad(kPadReset), pad(kPadSound)};
  // The pointer spans the picture from -0x7fff to 0x7fff on each axis.
  const auto axis = [](unsigned id, int size) {
    const int v = g.input(0, RETRO_DEVICE_POINTER, 0, id);
    return (v + 0x7fff) * size / 0xfffe;
  };
  const mf::libretro::PointerState pointer{
      g.input(0, RETRO_DEVICE_POINTER, 0, RETRO_DEVICE_ID_POINTER_PRESSED) != 0,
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
