#pragma once

#include <chrono>
#include <memory>
#include <string_view>

namespace mf {

// What the keeper's stream asks of the server: the same format and buffer as SDL's own stream,
// so that the sink's latency is the one SDL's stream asks for, no lower.
struct LatencyRequest {
  int frequency = 44100;
  int channels = 2;
  int buffer_frames = 512;
  // How long the keeper may take to reach the server and link its stream.
  std::chrono::milliseconds timeout{1000};
};

// Whether SDL's audio driver of this name plays through a PulseAudio server, whose sinks hold
// a newly opened stream back unless a keeper holds their latency down (see below).
bool DriverWantsLatencyKeeper(std::string_view driver);
// Whether the PulseAudio server of this name needs the keeper: PulseAudio itself does;
// PipeWire's PulseAudio service ("PulseAudio (on PipeWire x.y.z)") starts a new stream at once,
// and a keeper there would only be one more stream to link.
bool ServerWantsLatencyKeeper(std::string_view server_name);

// A PulseAudio server's null sink, while no stream asks it for a latency, renders up to two
// seconds of silence ahead. A new low-latency stream lowers the sink's latency, and with it how
// far the sink can rewind, before it asks for its rewind: only a few milliseconds of that
// silence are rewound, and the stream's first sound waits for the rest to play out. SDL opens
// its stream anew after every silence that closes the device, so each reopening would be up to
// two seconds late.
//
// The keeper is a stream of its own on the same server, linked before SDL's first stream and
// kept for the run, corked, with the latency SDL's stream asks for. A corked stream still sets
// the sink's latency, so the sink never renders further ahead than SDL's stream can rewind; but
// it does not keep the sink busy (a sink whose streams are all corked falls idle and is
// suspended), and with no timing updates asked for it costs the program no wakeup. A sink that
// at the keeper's linking still holds more than a buffer rendered ahead, and plays no stream,
// is suspended and resumed at once: a resumed sink starts rendering from the present, at the
// keeper's latency.
//
// A sound card's sink does not need the keeper: it rewinds everything it holds when its latency
// drops. libpulse is loaded at run time: where it is missing, or no server answers, there is no
// keeper and the cues play as before.
class PulseLatencyKeeper {
 public:
  // The keeper linked to the default sink of the server that libpulse's own rules find (as SDL
  // does), or null when `library` cannot be loaded, the server cannot be reached, is not one that
  // wants a keeper, refuses the stream, plays on a sound card's sink or does not answer within
  // the timeout.
  static std::unique_ptr<PulseLatencyKeeper> Start(const LatencyRequest& request,
                                                   const char* library = "libpulse.so.0");
  ~PulseLatencyKeeper();
  PulseLatencyKeeper(const PulseLatencyKeeper&) = delete;
  PulseLatencyKeeper& operator=(const PulseLatencyKeeper&) = delete;

  struct Connection;

 private:
  explicit PulseLatencyKeeper(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

}  // namespace mf
