// Moves the handheld's virtual clock to the real time elapsed since it was made: a timeout
// armed for the next due tick, and a catch-up before every input and when the tab is shown
// again. A hidden tab's timers are slowed by the browser, but every tick is still delivered
// at its own device time, so on return the device stands where running would have put it.
// A paused handheld's clock stands still: the real time that passes in a pause is no device
// time, and at the resume the device goes on from where it stood.
export class DeviceClock {
  constructor(handheld) {
    this.handheld = handheld;
    this.origin = performance.now();
    this.paused = false;
    this.timeout = null;
    document.addEventListener('visibilitychange', () => this.catchUp());
  }

  // Device time 0 is now: a new device was made.
  restart() {
    clearTimeout(this.timeout);
    this.origin = performance.now();
    this.paused = false;
  }

  deviceNow() { return this.paused ? this.handheld.now() : performance.now() - this.origin; }

  // Delivers every tick due by now and arms the wake-up for the next.
  catchUp() {
    this.handheld.advanceTo(this.deviceNow());
    this.arm();
  }

  // An input changes the device: first the ticks due before it, then the input, then the
  // wake-up again (the input may have started or stopped timers, or paused the handheld).
  input(action) {
    this.handheld.advanceTo(this.deviceNow());
    const result = action();
    this.followPause();
    this.arm();
    return result;
  }

  // A pause begun stops device time where it stands; one ended carries it on from there.
  followPause() {
    const paused = this.handheld.paused();
    if (this.paused && !paused) this.origin = performance.now() - this.handheld.now();
    this.paused = paused;
  }

  arm() {
    clearTimeout(this.timeout);
    const due = this.handheld.nextDue();
    if (due === null) return;
    this.timeout = setTimeout(() => this.catchUp(), Math.max(0, due - this.deviceNow()));
  }
}

// The local time of day in milliseconds, as the device's clock starts from it.
export function localMsOfDay(date = new Date()) {
  return ((date.getHours() * 60 + date.getMinutes()) * 60 + date.getSeconds()) * 1000 +
      date.getMilliseconds();
}
