// The player's hands on the page, each mapped to the handheld's controls by the core's tables:
// the desktop's keys (the arrows, M, A, S, P and Pause; Return, Enter and Space for PLAY), a
// pad of the standard layout, the mouse with the desktop's rules (the handheld's own pointer
// rule: press, capture, click, the menu on a right release) and fingers. A finger on a
// pictured control works it while it stays down, so several fingers act at once; the mouse
// on the pictured LEFT or RIGHT key does the same (the page has no window to drag by them); a
// long press elsewhere opens the menu. The handheld does what a control means
// (Handheld.control); the page only says when one goes down and up.
import { Control, CursorShape, Key } from './handheld.js';

const LONG_PRESS_MS = 500;
const LONG_PRESS_SLOP = 10;  // CSS pixels a finger may wander and still be a long press

// The browser's key values as the portable key names of the core's key table; a letter is
// its capital.
const KEY_NAMES = {
  ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
  Enter: 'Return', ' ': 'Space', Pause: 'Pause', Escape: 'Escape',
};
function keyName(event) {
  if (event.code === 'NumpadEnter') return 'Enter';
  if (event.key.length === 1 && event.key !== ' ') return event.key.toUpperCase();
  return KEY_NAMES[event.key] ?? event.key;
}

// The standard gamepad's buttons by their index, as the core names the places.
const PAD_BUTTONS = ['A', 'B', 'X', 'Y', 'LeftShoulder', 'RightShoulder', null, null, 'Back',
                     'Start', 'LeftStick', 'RightStick', 'DpadUp', 'DpadDown', 'DpadLeft',
                     'DpadRight'];
// The left stick takes an arrow well out of the middle and lets it go only nearer the middle
// again, so a wandering thumb does not chatter.
const STICK_TAKES = 0.5;
const STICK_LETS_GO = 0.25;
function followStick(held, x) {
  if (x <= -STICK_TAKES) return 'DpadLeft';
  if (x >= STICK_TAKES) return 'DpadRight';
  if (held === 'DpadLeft' && x < -STICK_LETS_GO) return held;
  if (held === 'DpadRight' && x > STICK_LETS_GO) return held;
  return null;
}

const isArrow = (control) => control === Control.Left || control === Control.Right;

export class Input {
  // `active()`: whether the face takes input now (no dialog in front of it). `play()`: PLAY
  // on the splash if it waits; true when it did.
  constructor({ canvas, handheld, clock, view, active, openMenu, play }) {
    Object.assign(this, { canvas, handheld, clock, view, active, openMenu, play });
    this.fingers = new Map();
    this.mouseHeld = false;
    this.mouseControl = null;
    // Who holds each control: a key, a finger, the mouse or a pad button. A control is
    // pressed when its first holder comes and released when its last one goes.
    this.holders = new Map();
    this.padHeld = new Set();
    this.sticks = [];
    this.padFrame = null;
    addEventListener('keydown', (e) => this.key(e, true));
    addEventListener('keyup', (e) => this.key(e, false));
    canvas.addEventListener('mousedown', (e) => this.mouseDown(e));
    addEventListener('mousemove', (e) => this.mouseMove(e));
    addEventListener('mouseup', (e) => this.mouseUp(e));
    canvas.addEventListener('pointerdown', (e) => this.fingerDown(e));
    addEventListener('pointerup', (e) => this.fingerUp(e));
    addEventListener('pointercancel', (e) => this.fingerUp(e));
    addEventListener('pointermove', (e) => this.fingerMove(e));
    canvas.addEventListener('mousemove', (e) => this.hover(e));
    addEventListener('gamepadconnected', () => this.pollPads());
  }

  // --- controls ----------------------------------------------------------------------
  hold(control, holder) {
    const holders = this.holders.get(control) ?? new Set();
    this.holders.set(control, holders);
    const first = holders.size === 0;
    holders.add(holder);
    if (first) this.clock.input(() => this.handheld.control(control, true));
  }

  letGo(control, holder) {
    const holders = this.holders.get(control);
    if (!holders?.delete(holder) || holders.size > 0) return;
    this.clock.input(() => this.handheld.control(control, false));
  }

  // --- keys --------------------------------------------------------------------------
  // A key of the table works its controls; every other key goes to the device as a key it
  // does not tell apart (its release clears the arrows' latch, as on the desktop). The menu's
  // shortcuts were taken before; with Ctrl, Alt or Meta a key is the browser's.
  key(event, down) {
    const controls = event.ctrlKey || event.altKey || event.metaKey
      ? [] : this.handheld.keyControls.get(keyName(event)) ?? [];
    if (!this.active()) {
      // On the splash, PLAY's keys start the game wherever the focus is (a focused button
      // takes them itself).
      if (down && controls.includes(Control.Play) && !(event.target instanceof HTMLButtonElement)
          && this.play()) event.preventDefault();
      return;
    }
    const onFace = controls.filter((c) => c !== Control.Play);
    if (onFace.length === 0) {
      if (!event.repeat) this.clock.input(() => this.handheld.key(Key.Other, down));
      return;
    }
    event.preventDefault();
    const holder = `key ${event.code}`;
    for (const control of onFace) {
      // A held key repeats; only the arrows' repeats reach the device, as the desktop's.
      if (!down) this.letGo(control, holder);
      else if (!event.repeat) this.hold(control, holder);
      else if (isArrow(control)) this.clock.input(() => this.handheld.control(control, true));
    }
  }

  // --- the mouse ---------------------------------------------------------------------
  mouseDown(event) {
    if (!this.active()) return;
    event.preventDefault();
    const { x, y } = this.view.facePoint(event.clientX, event.clientY);
    const control = this.handheld.elementAt(x, y)?.touchControl;
    if (event.button === 0 && !this.mouseHeld && isArrow(control)) {
      this.mouseControl = control;
      this.hold(control, 'mouse');
      return;
    }
    this.mouseHeld = true;
    this.clock.input(() => this.handheld.pointerDown(x, y, event.button, event.detail >= 2));
  }

  mouseMove(event) {
    if (!this.mouseHeld) return;
    const { x, y } = this.view.facePoint(event.clientX, event.clientY);
    this.clock.input(() => this.handheld.pointerMove(x, y, (event.buttons & 1) !== 0));
  }

  mouseUp(event) {
    if (this.mouseControl !== null && event.button === 0) {
      this.letGo(this.mouseControl, 'mouse');
      this.mouseControl = null;
      return;
    }
    if (!this.mouseHeld) return;
    this.mouseHeld = event.buttons !== 0;
    const { x, y } = this.view.facePoint(event.clientX, event.clientY);
    const menu = this.clock.input(
        () => this.handheld.pointerUp(x, y, event.button, event.buttons !== 0));
    if (menu) this.openMenu(event.clientX, event.clientY);
  }

  hover(event) {
    const { x, y } = this.view.facePoint(event.clientX, event.clientY);
    const element = this.handheld.elementAt(x, y);
    const cursors = { [CursorShape.HandPoint]: 'pointer', [CursorShape.Help]: 'help' };
    this.canvas.style.cursor = cursors[element?.cursor] ?? '';
    this.canvas.title = element?.hint ?? '';
  }

  // --- fingers -----------------------------------------------------------------------
  fingerDown(event) {
    if (event.pointerType === 'mouse' || !this.active()) return;
    event.preventDefault();
    const { x, y } = this.view.facePoint(event.clientX, event.clientY);
    const control = this.handheld.elementAt(x, y)?.touchControl ?? null;
    const finger = { control, startX: event.clientX, startY: event.clientY, timer: null };
    if (control !== null) {
      this.hold(control, `finger ${event.pointerId}`);
    } else {
      finger.timer = setTimeout(() => {
        finger.timer = null;
        this.openMenu(finger.startX, finger.startY);
      }, LONG_PRESS_MS);
    }
    this.fingers.set(event.pointerId, finger);
  }

  fingerMove(event) {
    const finger = this.fingers.get(event.pointerId);
    if (!finger?.timer) return;
    if (Math.hypot(event.clientX - finger.startX, event.clientY - finger.startY) > LONG_PRESS_SLOP) {
      clearTimeout(finger.timer);
      finger.timer = null;
    }
  }

  fingerUp(event) {
    const finger = this.fingers.get(event.pointerId);
    if (!finger) return;
    this.fingers.delete(event.pointerId);
    clearTimeout(finger.timer);
    if (finger.control !== null) this.letGo(finger.control, `finger ${event.pointerId}`);
  }

  // --- pads --------------------------------------------------------------------------
  // The pads of the standard layout are read once per frame while any is connected, all of
  // them together as one; a pad of no known layout is left alone (its buttons could be
  // anything).
  pollPads() {
    if (this.padFrame !== null) return;
    const frame = () => {
      const pads = [...navigator.getGamepads()].filter((p) => p?.mapping === 'standard');
      this.readPads(pads);
      this.padFrame = pads.length > 0 ? requestAnimationFrame(frame) : null;
    };
    this.padFrame = requestAnimationFrame(frame);
  }

  readPads(pads) {
    const held = new Set();
    for (const pad of pads) {
      pad.buttons.forEach((button, index) => {
        if (button.pressed && PAD_BUTTONS[index]) held.add(PAD_BUTTONS[index]);
      });
      const stick = followStick(this.sticks[pad.index] ?? null, pad.axes[0] ?? 0);
      this.sticks[pad.index] = stick;
      if (stick) held.add(stick);
    }
    for (const name of this.padHeld)
      if (!held.has(name))
        for (const control of this.handheld.padControls.get(name) ?? [])
          this.letGo(control, `pad ${name}`);
    for (const name of held) {
      if (this.padHeld.has(name)) continue;
      const controls = this.handheld.padControls.get(name) ?? [];
      if (!this.active()) {
        if (controls.includes(Control.Play)) this.play();
        continue;
      }
      for (const control of controls)
        if (control !== Control.Play) this.hold(control, `pad ${name}`);
    }
    this.padHeld = held;
  }
}
