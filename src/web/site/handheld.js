// The handheld compiled to WebAssembly, behind names the page reads easily. The page gives it
// `page`: the ports' other side (cues, stored values, errors, face changes).
import createMoneyfall from './moneyfall.mjs';

export const Key = { Left: 0, Right: 1, Other: 2 };
export const ButtonAction = { Down: 0, Up: 1, Click: 2 };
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
    return new Handheld(module);
  }

  constructor(module) {
    this.m = module;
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
      });
    }
    this.cues = [];
    for (let i = 0; i < module._mf_cue_count(); ++i)
      this.cues.push(module.UTF8ToString(module._mf_cue_file(i)));
  }

  elementNamed(name) { return this.elements.find((e) => e.name === name); }
  mixGain(peakSum) { return this.m._mf_mix_gain(peakSum); }

  powerOn(msOfDay) { this.m._mf_power_on(msOfDay); }
  advanceTo(deviceMs) { this.m._mf_advance_to(deviceMs); }
  now() { return this.m._mf_now(); }
  // Device milliseconds of the next tick, or null when no timer runs.
  nextDue() { const due = this.m._mf_next_due(); return due < 0 ? null : due; }

  key(key, down) { this.m._mf_key(key, down ? 1 : 0); }
  // Each returns whether the popup menu opens now.
  pointerDown(x, y, button, secondOfDouble) {
    return (this.m._mf_pointer_down(x, y, button, secondOfDouble ? 1 : 0) & OPEN_MENU) !== 0;
  }
  pointerMove(x, y, leftHeld) { this.m._mf_pointer_move(x, y, leftHeld ? 1 : 0); }
  pointerUp(x, y, button, othersHeld) {
    return (this.m._mf_pointer_up(x, y, button, othersHeld ? 1 : 0) & OPEN_MENU) !== 0;
  }
  button(element, action) { this.m._mf_button(element, action); }
  elementAt(x, y) { const e = this.m._mf_element_at(x, y); return e < 0 ? null : this.elements[e]; }

  visible(element) { return this.m._mf_visible(element) === 1; }
  // The element whose artwork the element shows, or -1.
  picture(element) { return this.m._mf_picture(element); }
}
