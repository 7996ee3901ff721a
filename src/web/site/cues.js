// The seven cues through Web Audio, with the device's rules: play rewinds only a cue that has
// played to its end, resumes a halted one from where it halted and changes nothing for one
// still sounding; stop halts and keeps the position. A cue's position is kept in device time,
// the time of the call, so a cue played while the device catches up after a hidden spell
// sounds only for what is left of it now.
export class Cues {
  constructor(context, deviceClock) {
    this.context = context;
    this.deviceClock = deviceClock;  // the device time that the present moment is
    this.players = [];
    this.output = null;  // the cues' one way out, its gain the one mixing rule's
    // The audio graph's changes wait until the device's step is over (applyPending): the
    // step stays the device's work, and the graph sees its changes right after.
    this.pending = [];
  }

  later(change) { this.pending.push(change); }

  applyPending() {
    if (this.pending.length === 0) return;
    const changes = this.pending;
    this.pending = [];
    for (const change of changes) change();
  }

  // Fetches and decodes every cue's file; a failure is kept as the cue's problem, which the
  // device's creation handler reports when it opens the cue. `mixGain(peakSum)` is the one
  // mixing rule: the gain of every cue sounding while their loudest samples add up to
  // `peakSum` (1 full scale).
  async load(files, mixGain) {
    this.mixGain = mixGain;
    this.output = this.context.createGain();
    this.output.connect(this.context.destination);
    this.players = await Promise.all(files.map(async (file) => {
      try {
        const response = await fetch(file);
        if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
        const buffer = await this.context.decodeAudioData(await response.arrayBuffer());
        return new Player(buffer, this.output, null, Peak(buffer));
      } catch (error) {
        return new Player(null, null, `${file}: ${error.message || error}`);
      }
    }));
  }

  // Every cue quiet, its place forgotten: the run ended.
  silenceAll() {
    this.pending = [];
    for (const player of this.players) {
      player.silence();
      player.startedAt = null;
      player.positionMs = 0;
    }
  }

  // Why the cue cannot sound, or null when it can.
  problem(cue) {
    const player = this.players[cue];
    return player ? player.problem : 'Unknown error code';
  }
  play(cue, deviceMs) {
    this.players[cue]?.play(this, deviceMs, this.deviceClock());
    this.share(deviceMs);
  }
  stop(cue, deviceMs) {
    this.players[cue]?.stop(this, deviceMs);
    this.share(deviceMs);
  }

  // Every cue at its file's level, unless the cues sounding could add up past full scale.
  share(deviceMs) {
    if (!this.output) return;
    let peakSum = 0;
    for (const p of this.players) if (p.soundingAt(deviceMs)) peakSum += p.peak;
    const gain = this.mixGain(peakSum);
    this.later(() => { this.output.gain.value = gain; });
  }
}

function Peak(buffer) {
  let peak = 0;
  for (let c = 0; c < buffer.numberOfChannels; ++c)
    for (const s of buffer.getChannelData(c)) peak = Math.max(peak, Math.abs(s));
  return peak;
}

class Player {
  constructor(buffer, output, problem = null, peak = 0) {
    this.buffer = buffer;
    this.output = output;
    this.problem = problem;
    this.peak = peak;
    this.lengthMs = buffer ? buffer.duration * 1000 : 0;
    this.positionMs = 0;     // where a halted cue stands
    this.startedAt = null;   // device time the cue started from positionMs, while it plays
    this.source = null;
  }

  positionAt(deviceMs) {
    if (this.startedAt === null) return this.positionMs;
    return Math.min(this.lengthMs, this.positionMs + (deviceMs - this.startedAt));
  }

  soundingAt(deviceMs) {
    return this.startedAt !== null && this.positionAt(deviceMs) < this.lengthMs;
  }

  // The cue's place is kept at once; its sound starts once the device's call is over.
  play(cues, deviceMs, nowMs) {
    if (!this.buffer) return;
    const position = this.positionAt(deviceMs);
    if (this.startedAt !== null && position < this.lengthMs) return;  // still sounding
    this.positionMs = position >= this.lengthMs ? 0 : position;
    this.startedAt = deviceMs;
    // The part of the cue that is still to come at the present moment.
    const offsetMs = this.positionMs + Math.max(0, nowMs - deviceMs);
    cues.later(() => {
      this.silence();
      if (offsetMs >= this.lengthMs) return;
      this.source = cues.context.createBufferSource();
      this.source.buffer = this.buffer;
      this.source.connect(this.output);
      this.source.start(0, offsetMs / 1000);
    });
  }

  stop(cues, deviceMs) {
    if (!this.buffer || this.startedAt === null) return;
    this.positionMs = this.positionAt(deviceMs);
    this.startedAt = null;
    cues.later(() => this.silence());
  }

  silence() {
    if (!this.source) return;
    this.source.stop();
    this.source.disconnect();
    this.source = null;
  }
}
