// The player's hands on the page: the arrow keys, the mouse with the desktop's rules (the
// handheld's own pointer rule: press, capture, click, the menu on a right release) and
// fingers. A finger on the pictured LEFT or RIGHT key holds that arrow key while it stays
// down; on the mode button, ACL and the sound switch it works as the left button does on
// that button alone, so several fingers act at once; a long press elsewhere opens the menu.
import { ButtonAction, CursorShape, Key, MouseRole } from './handheld.js';

const ARROWS = { ArrowLeft: Key.Left, ArrowRight: Key.Right };
const LONG_PRESS_MS = 500;
const LONG_PRESS_SLOP = 10;  // CSS pixels a finger may wander and still be a long press

export class Input {
  // `active()`: whether the face takes input now (no dialog in front of it).
  constructor({ canvas, handheld, clock, view, active, openMenu }) {
    Object.assign(this, { canvas, handheld, clock, view, active, openMenu });
    this.fingers = new Map();
    this.mouseHeld = false;
    addEventListener('keydown', (e) => this.key(e, true));
    addEventListener('keyup', (e) => this.key(e, false));
    canvas.addEventListener('mousedown', (e) => this.mouseDown(e));
    addEventListener('mousemove', (e) => this.mouseMove(e));
    addEventListener('mouseup', (e) => this.mouseUp(e));
    canvas.addEventListener('pointerdown', (e) => this.fingerDown(e));
    addEventListener('pointerup', (e) => this.fingerUp(e));
    addEventListener('pointercancel', (e) => this.fingerUp(e, true));
    addEventListener('pointermove', (e) => this.fingerMove(e));
    canvas.addEventListener('mousemove', (e) => this.hover(e));
  }

  // Every key goes to the device (the menu's shortcuts were taken before); the page keeps
  // the browser's own keys working, except that the arrows do not scroll.
  key(event, down) {
    if (!this.active()) return;
    const key = ARROWS[event.key] ?? Key.Other;
    if (key !== Key.Other) event.preventDefault();
    this.clock.input(() => this.handheld.key(key, down));
  }

  // --- the mouse ---------------------------------------------------------------------
  mouseDown(event) {
    if (!this.active()) return;
    event.preventDefault();
    this.mouseHeld = true;
    const { x, y } = this.view.facePoint(event.clientX, event.clientY);
    this.clock.input(() => this.handheld.pointerDown(x, y, event.button, event.detail >= 2));
  }

  mouseMove(event) {
    if (!this.mouseHeld) return;
    const { x, y } = this.view.facePoint(event.clientX, event.clientY);
    this.clock.input(() => this.handheld.pointerMove(x, y, (event.buttons & 1) !== 0));
  }

  mouseUp(event) {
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
    const element = this.handheld.elementAt(x, y);
    const finger = { element, key: element?.touchKey ?? null,
                     startX: event.clientX, startY: event.clientY, timer: null };
    if (finger.key !== null) {
      this.clock.input(() => this.handheld.key(finger.key, true));
    } else if (element?.mouse === MouseRole.Own) {
      this.clock.input(() => this.handheld.button(element.index, ButtonAction.Down));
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

  fingerUp(event, cancelled = false) {
    const finger = this.fingers.get(event.pointerId);
    if (!finger) return;
    this.fingers.delete(event.pointerId);
    clearTimeout(finger.timer);
    const { element } = finger;
    if (finger.key !== null) {
      this.clock.input(() => this.handheld.key(finger.key, false));
    } else if (element?.mouse === MouseRole.Own) {
      const { x, y } = this.view.facePoint(event.clientX, event.clientY);
      const over = this.handheld.elementAt(x, y)?.index === element.index;
      this.clock.input(() => {
        this.handheld.button(element.index, ButtonAction.Up);
        if (over && !cancelled) this.handheld.button(element.index, ButtonAction.Click);
      });
    }
  }
}
