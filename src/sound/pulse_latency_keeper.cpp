#include "sound/pulse_latency_keeper.h"

#include <dlfcn.h>
#include <pulse/pulseaudio.h>

#include <cstdint>
#include <string>

namespace mf {

// The functions of libpulse the keeper calls, by their names in the library.
// clang-format off
#define MF_PULSE_FUNCTIONS(X) \
  X(pa_threaded_mainloop_new) X(pa_threaded_mainloop_free) X(pa_threaded_mainloop_start) \
  X(pa_threaded_mainloop_stop) X(pa_threaded_mainloop_lock) X(pa_threaded_mainloop_unlock) \
  X(pa_threaded_mainloop_wait) X(pa_threaded_mainloop_signal) \
  X(pa_threaded_mainloop_get_api) X(pa_context_new) X(pa_context_unref) \
  X(pa_context_connect) X(pa_context_disconnect) X(pa_context_get_state) \
  X(pa_context_set_state_callback) X(pa_context_rttime_new) X(pa_context_get_server_info) \
  X(pa_context_get_sink_info_by_index) X(pa_context_suspend_sink_by_index) \
  X(pa_rtclock_now) X(pa_stream_new) X(pa_stream_unref) X(pa_stream_connect_playback) \
  X(pa_stream_disconnect) X(pa_stream_get_state) X(pa_stream_set_state_callback) \
  X(pa_stream_get_device_index) X(pa_operation_unref) X(pa_proplist_new) X(pa_proplist_free) \
  X(pa_proplist_sets) X(pa_stream_new_with_proplist)
// clang-format on

namespace {

struct Pulse {
#define MF_DECLARE(name) decltype(&::name) name = nullptr;
  MF_PULSE_FUNCTIONS(MF_DECLARE)
#undef MF_DECLARE

  // Whether every function was found.
  bool Load(void* library) {
    bool all = true;
#define MF_RESOLVE(name)                                             \
  name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
  all = all && name != nullptr;
    MF_PULSE_FUNCTIONS(MF_RESOLVE)
#undef MF_RESOLVE
    return all;
  }
};

}  // namespace

struct PulseLatencyKeeper::Connection {
  Pulse pa;
  pa_threaded_mainloop* loop = nullptr;
  bool loop_running = false;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  pa_time_event* deadline = nullptr;
  bool timed_out = false;
  bool answered = false;
  std::string server_name;
  std::string default_sink;
  pa_sink_state_t sink_state = PA_SINK_INVALID_STATE;
  pa_usec_t sink_latency = 0;
  pa_sink_flags_t sink_flags = PA_SINK_NOFLAGS;

  ~Connection() {
    if (loop_running) pa.pa_threaded_mainloop_stop(loop);
    if (deadline != nullptr) pa.pa_threaded_mainloop_get_api(loop)->time_free(deadline);
    if (stream != nullptr) {
      pa.pa_stream_disconnect(stream);
      pa.pa_stream_unref(stream);
    }
    if (context != nullptr) {
      pa.pa_context_disconnect(context);
      pa.pa_context_unref(context);
    }
    if (loop != nullptr) pa.pa_threaded_mainloop_free(loop);
  }

  // Runs the loop (its lock held) until `done` holds or the deadline passes; whether it held.
  template <typename Done>
  bool WaitFor(Done done) {
    while (!done()) {
      if (timed_out) return false;
      pa.pa_threaded_mainloop_wait(loop);
    }
    return true;
  }

  static void Signal(Connection* self) { self->pa.pa_threaded_mainloop_signal(self->loop, 0); }
  static void ContextChanged(pa_context*, void* self) { Signal(static_cast<Connection*>(self)); }
  static void StreamChanged(pa_stream*, void* self) { Signal(static_cast<Connection*>(self)); }
  static void TimedOut(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data) {
    auto* self = static_cast<Connection*>(data);
    self->timed_out = true;
    Signal(self);
  }

  bool ContextReady() {
    const pa_context_state_t state = pa.pa_context_get_state(context);
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
  }
  bool StreamReady() {
    const pa_stream_state_t state = pa.pa_stream_get_state(stream);
    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
  }

  // Links the corked stream and sees that its sink holds no more than a buffer rendered ahead;
  // whether the stream is linked. With the loop's lock held.
  bool Link(const LatencyRequest& request) {
    deadline = pa.pa_context_rttime_new(
        context, pa.pa_rtclock_now() + static_cast<pa_usec_t>(request.timeout.count()) * 1000,
        TimedOut, this);
    if (deadline == nullptr || !WaitFor([this] { return ContextReady(); }) ||
        pa.pa_context_get_state(context) != PA_CONTEXT_READY)
      return false;
    if (!Await(pa.pa_context_get_server_info(context, ServerInfo, this)) ||
        !ServerWantsLatencyKeeper(server_name))
      return false;
    // The format of SDL's stream: 16-bit samples at its rate and channel count.
    const pa_sample_spec sdl_format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(request.frequency),
                                    static_cast<std::uint8_t>(request.channels)};
    stream = NewHiddenStream(sdl_format);
    if (stream == nullptr) return false;
    pa.pa_stream_set_state_callback(stream, StreamChanged, this);
    // SDL's own request: its buffer as the target length, the server choosing the rest.
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(request.buffer_frames) *
                   static_cast<std::uint32_t>(request.channels) * 2;
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    // On the default sink by its name, where SDL's stream goes: a sink named by the stream is
    // never replaced by one a restore rule keeps for the event role.
    if (pa.pa_stream_connect_playback(
            stream, default_sink.empty() ? nullptr : default_sink.c_str(), &attr,
            static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED),
            nullptr, nullptr) < 0 ||
        !WaitFor([this] { return StreamReady(); }) ||
        pa.pa_stream_get_state(stream) != PA_STREAM_READY)
      return false;
    // The stream is linked and holds the latency from now on, whatever the sink still holds.
    const std::uint32_t sink = pa.pa_stream_get_device_index(stream);
    if (!Await(pa.pa_context_get_sink_info_by_index(context, sink, SinkInfo, this))) return true;
    // A sound card's sink rewinds all it holds when its latency drops: no keeper is needed,
    // and none keeps the card's latency low while other programs play.
    if ((sink_flags & PA_SINK_HARDWARE) != 0) return false;
    // An idle null sink reports as its latency how far it has rendered ahead. Suspending it
    // interrupts no one's sound, since no stream plays; the resumed sink renders from now.
    const pa_usec_t buffer_us = 1000000ull * static_cast<pa_usec_t>(request.buffer_frames) /
                                static_cast<pa_usec_t>(request.frequency);
    if (sink_state == PA_SINK_IDLE && sink_latency > buffer_us) {
      Await(pa.pa_context_suspend_sink_by_index(context, sink, 1, Answered, this));
      Await(pa.pa_context_suspend_sink_by_index(context, sink, 0, Answered, this));
    }
    return true;
  }

  // The keeper's stream, marked as the mixers know a system sound's stream: the event role,
  // which the system's mixers (the desktops' volume panels, pavucontrol) leave out of their
  // list of programs, so that the program shows one stream there, its "Game sounds".
  pa_stream* NewHiddenStream(const pa_sample_spec& format) {
    pa_proplist* properties = pa.pa_proplist_new();
    if (properties == nullptr) return nullptr;
    pa.pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
    pa.pa_proplist_sets(properties, "module-stream-restore.id", "sink-input-by-media-role:event");
    pa_stream* made =
        pa.pa_stream_new_with_proplist(context, "latency keeper", &format, nullptr, properties);
    pa.pa_proplist_free(properties);
    return made;
  }

  // Waits for the server's answer to the operation; whether it came.
  bool Await(pa_operation* operation) {
    if (operation == nullptr) return false;
    answered = false;
    const bool came = WaitFor([this] { return answered; });
    pa.pa_operation_unref(operation);
    return came;
  }
  static void Answered(pa_context*, int, void* data) {
    auto* self = static_cast<Connection*>(data);
    self->answered = true;
    Signal(self);
  }
  static void ServerInfo(pa_context*, const pa_server_info* info, void* data) {
    auto* self = static_cast<Connection*>(data);
    if (info != nullptr && info->server_name != nullptr) self->server_name = info->server_name;
    if (info != nullptr && info->default_sink_name != nullptr)
      self->default_sink = info->default_sink_name;
    self->answered = true;
    Signal(self);
  }
  static void SinkInfo(pa_context*, const pa_sink_info* info, int, void* data) {
    auto* self = static_cast<Connection*>(data);
    if (info != nullptr) {
      self->sink_state = info->state;
      self->sink_latency = info->latency;
      self->sink_flags = info->flags;
      return;
    }
    self->answered = true;
    Signal(self);
  }
};

bool DriverWantsLatencyKeeper(std::string_view driver) {
  return driver == "pulseaudio";
}

bool ServerWantsLatencyKeeper(std::string_view server_name) {
  return server_name == "pulseaudio";
}

PulseLatencyKeeper::PulseLatencyKeeper(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

PulseLatencyKeeper::~PulseLatencyKeeper() = default;

std::unique_ptr<PulseLatencyKeeper> PulseLatencyKeeper::Start(const LatencyRequest& request,
                                                              const char* library) {
  // libpulse stays loaded for the run: SDL's driver uses the same library.
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  auto connection = std::make_unique<Connection>();
  Pulse& pa = connection->pa;
  if (!pa.Load(handle)) return nullptr;
  connection->loop = pa.pa_threaded_mainloop_new();
  if (connection->loop == nullptr) return nullptr;
  connection->context =
      pa.pa_context_new(pa.pa_threaded_mainloop_get_api(connection->loop), "Moneyfall Simulator");
  if (connection->context == nullptr) return nullptr;
  pa.pa_context_set_state_callback(connection->context, Connection::ContextChanged,
                                   connection.get());
  // No server is started where none runs: SDL's driver would have found none either.
  if (pa.pa_context_connect(connection->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    return nullptr;
  pa.pa_threaded_mainloop_lock(connection->loop);
  if (pa.pa_threaded_mainloop_start(connection->loop) < 0) {
    pa.pa_threaded_mainloop_unlock(connection->loop);
    return nullptr;
  }
  connection->loop_running = true;
  const bool linked = connection->Link(request);
  if (connection->deadline != nullptr) {
    pa.pa_threaded_mainloop_get_api(connection->loop)->time_free(connection->deadline);
    connection->deadline = nullptr;
  }
  pa.pa_threaded_mainloop_unlock(connection->loop);
  if (!linked) return nullptr;
  return std::unique_ptr<PulseLatencyKeeper>(new PulseLatencyKeeper(std::move(connection)));
}

}  // namespace mf
