// Scripts the tests put into a page before its own: they watch or steer the browser around
// the page, never the page's code.

// The local time of day starts at hh:mm:ss and runs on from there.
export function fixedTimeOfDay(page, hours, minutes, seconds) {
  return page.evaluateOnNewDocument((h, m, s) => {
    const RealDate = Date;
    const start = new RealDate();
    start.setHours(h, m, s, 0);
    const shift = start.getTime() - RealDate.now();
    globalThis.Date = class extends RealDate {
      constructor(...args) { super(...(args.length ? args : [RealDate.now() + shift])); }
      static now() { return RealDate.now() + shift; }
    };
  }, hours, minutes, seconds);
}

// Every buffer source started, as the name of the file its sound came from.
export function watchCues(page) {
  return page.evaluateOnNewDocument(() => {
    globalThis.cuesStarted = [];
    const fileOf = new WeakMap();
    const realFetch = fetch;
    globalThis.fetch = async (url, ...rest) => {
      const response = await realFetch(url, ...rest);
      const realBuffer = response.arrayBuffer.bind(response);
      response.arrayBuffer = async () => {
        const bytes = await realBuffer();
        fileOf.set(bytes, String(url));
        return bytes;
      };
      return response;
    };
    const decode = BaseAudioContext.prototype.decodeAudioData;
    BaseAudioContext.prototype.decodeAudioData = async function (bytes, ...rest) {
      const file = fileOf.get(bytes);
      const buffer = await decode.call(this, bytes, ...rest);
      fileOf.set(buffer, file);
      return buffer;
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      globalThis.cuesStarted.push(fileOf.get(this.buffer));
      return start.apply(this, args);
    };
  });
}

// The page's clocks run `factor` times as fast: its timers and its time of day alike.
export function fastTime(page, factor) {
  return page.evaluateOnNewDocument((factor) => {
    const realNow = performance.now.bind(performance);
    const t0 = realNow();
    performance.now = () => t0 + (realNow() - t0) * factor;
    const realTimeout = setTimeout;
    globalThis.setTimeout = (f, ms = 0, ...a) => realTimeout(f, ms / factor, ...a);
  }, factor);
}

// Every key the page reads from or writes to local storage, in order, as ['get' | 'set', key].
export function watchStorage(page) {
  return page.evaluateOnNewDocument(() => {
    globalThis.storageCalls = [];
    for (const call of ['get', 'set']) {
      const real = Storage.prototype[`${call}Item`];
      Storage.prototype[`${call}Item`] = function (key, ...rest) {
        globalThis.storageCalls.push([call, key]);
        return real.call(this, key, ...rest);
      };
    }
  });
}

// Local storage refuses every write, as a full one or one a private window switched off.
export function fullStorage(page) {
  return page.evaluateOnNewDocument(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
}

// The handheld's WebAssembly exports, as globalThis.wasmExports, once the browser has made
// the instance: a test reads the device's own tables through them.
export function watchWasmExports(page) {
  return page.evaluateOnNewDocument(() => {
    for (const name of ['instantiate', 'instantiateStreaming']) {
      const real = WebAssembly[name];
      WebAssembly[name] = async (...args) => {
        const made = await real.apply(WebAssembly, args);
        globalThis.wasmExports = (made.instance ?? made).exports;
        return made;
      };
    }
  });
}
