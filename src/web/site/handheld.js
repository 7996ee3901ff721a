// The handheld compiled to WebAssembly, behind names the page reads easily. The page gives it
// `page`: the ports' other side (cues, stored values, errors), and `stepDone`,
// called after every call that may change the device, where the page does what the step's
// changes ask of the browser (the audio graph, a frame to draw in): the step itself stays the
// device's work alone.
import createMoneyfall from './moneyfall.mjs';

export const Key = { Left: 0, Right: 1, Other: 2 };
// The player's controls, numbered as the core numbers them.
export const Control = { Left: 0, Right: 1, Mode: 2, Acl: 3, SoundSwitch: 4, Pause: 5, Play: 6 };
const OPEN_MENU = 1;

// The picture kinds of the element table, as the core numbers them.
// What the mouse does on an element: nothing, drag the face, or the button's own handlers.
export const MouseRole = { None: 0, Drag: 1, Own: 2 };
// The cursor shapes of the element table.
export const CursorShape = { Default: 0, HandPoint: 1, Help: 2 };

export const PictureKind = { None: 0, JpegStrong: 1, Jpeg: 2, Mono: 3, Glyph: 4, Rgb24: 5 };

export class Handheld {
  static async load(page) {
    const module = await createMoneyfall({ page });
    return new Handheld(module, page);
  }

  constructor(module, page) {
    this.m = module;
    this.page = page;
    const count = module._mf_element_count();
    this.elements = [];
    for (let i = 0; i < count; ++i) {
      const field = (f) => module._mf_element_info(i, f);
      this.elements.push({
        index: i,
        name: module.UTF8ToString(module._mf_element_name(i)),
        hint: module.UTF8ToString(module._mf_element_hint(i)),
        left: field(0), top: field(1), width: field(2), height: field(3),
        seeThrough: field(4) === 1, kind: field(5), cursor: field(6), mouse: field(7),
        // The control a finger on the element works, or null.
        touchControl: module._mf_touch_control(i) < 0 ? null : module._mf_touch_control(i),
      });
    }
    // The default keys (by their portable names: "Left", "M", "Return") and pad buttons (by
    // the standard pad's names: "Start", "DpadLeft"), each to the controls it works.
    const table = (count, name, control) => {
      const map = new Map();
      for (let row = 0; row < count; ++row) {
        const key = module.UTF8ToString(name(row));
        map.set(key, [...(map.get(key) ?? []), control(row)]);
      }
      return map;
    };
    this.keyControls = table(module._mf_default_key_count(), module._mf_default_key_name,
                             module._mf_default_key_control);
    this.padControls = table(module._mf_default_pad_count(), module._mf_default_pad_button,
                             module._mf_default_pad_control);
    this.cues = [];
    for (let i = 0; i < module._mf_cue_count(); ++i)
      this.cues.push(module.UTF8ToString(module._mf_cue_file(i)));
  }

  elementNamed(name) { return this.elements.find((e) => e.name === name); }
  mixGain(peakSum) { return this.m._mf_mix_gain(peakSum); }

  // A new device: its face table is a new one too.
  powerOn(msOfDay) {
    this.step(() => {
      this.m._mf_power_on(msOfDay);
      this.shown = new Int16Array(this.m.HEAP16.buffer, this.m._mf_shown_table(),
                                  this.elements.length);
      // One byte per element, set by the device when the element changes, cleared by the
      // page once it has drawn the change.
      this.changed = new Uint8Array(this.m.HEAP8.buffer, this.m._mf_changed_table(),
                                    this.elements.length);
    });
  }
  advanceTo(deviceMs) { this.step(() => this.m._mf_advance_to(deviceMs)); }
  now() { return this.m._mf_now(); }
  // Device milliseconds of the next tick, or null when no timer runs.
  nextDue() { const due = this.m._mf_next_due(); return due < 0 ? null : due; }

  // What the player is told about the game: the mode (0 clock, 1 game A, 2 game B), the
  // score, whether a game runs and whether the handheld is paused.
  status() {
    const field = (f) => this.m._mf_status(f);
    return { mode: field(0), score: field(1), gameOn: field(2) === 1, paused: field(3) === 1 };
  }
  paused() { return this.m._mf_status(3) === 1; }

  key(key, down) { this.step(() => this.m._mf_key(key, down ? 1 : 0)); }
  // A control pressed or released (the handheld's one rule for keys, buttons and fingers).
  control(control, pressed) { this.step(() => this.m._mf_control(control, pressed ? 1 : 0)); }
  // Each returns whether the popup menu opens now.
  pointerDown(x, y, button, secondOfDouble) {
    const bits = this.step(() => this.m._mf_pointer_down(x, y, button, secondOfDouble ? 1 : 0));
    return (bits & OPEN_MENU) !== 0;
  }
  pointerMove(x, y, leftHeld) { this.step(() => this.m._mf_pointer_move(x, y, leftHeld ? 1 : 0)); }
  pointerUp(x, y, button, othersHeld) {
    const bits = this.step(() => this.m._mf_pointer_up(x, y, button, othersHeld ? 1 : 0));
    return (bits & OPEN_MENU) !== 0;
  }

  // One step of the device, then the page's follow-up of its changes.
  step(call) {
    try { return call(); } finally { this.page.stepDone(); }
  }
  elementAt(x, y) { const e = this.m._mf_element_at(x, y); return e < 0 ? null : this.elements[e]; }

  // What an element shows: the element whose artwork it holds, or -1 for nothing. Read from
  // the module's memory, which the device keeps up to date.
  showing(element) { return this.shown[element]; }
}
