// The controls under the handheld on a phone held upright: one button per control a player
// needs while playing, each pressing its control while a finger or the mouse holds it down,
// or pressing and releasing it at once when worked from the keyboard (Enter or Space on the
// focused button). Several fingers may hold several buttons at once.
import { Control } from './handheld.js';

const ACTIVATING_KEYS = new Set(['Enter', ' ']);

export class TouchButtons {
  // `press(control, pressed)`: the control to the handheld; `active()`: whether the face
  // takes input now.
  constructor({ press, active }) {
    this.buttons = [...document.querySelectorAll('#controls [data-control]')];
    for (const button of this.buttons) {
      const control = Control[button.dataset.control];
      const pointers = new Set();
      button.addEventListener('pointerdown', (e) => {
        e.preventDefault();  // no focus ring, no double-tap zoom, no mouse events after
        if (!active() || pointers.has(e.pointerId)) return;
        button.setPointerCapture?.(e.pointerId);
        pointers.add(e.pointerId);
        if (pointers.size === 1) press(control, true);
      });
      const up = (e) => {
        if (!pointers.delete(e.pointerId)) return;
        if (pointers.size === 0) press(control, false);
      };
      button.addEventListener('pointerup', up);
      button.addEventListener('pointercancel', up);
      // The keyboard's click (a pointer's click has a count of one or more).
      button.addEventListener('click', (e) => {
        if (e.detail !== 0 || !active()) return;
        press(control, true);
        press(control, false);
      });
      // Enter and Space work the focused button, not the handheld's own keys.
      for (const type of ['keydown', 'keyup'])
        button.addEventListener(type, (e) => {
          if (ACTIVATING_KEYS.has(e.key)) e.stopPropagation();
        });
    }
    this.pauseButton = this.buttons.find((b) => b.dataset.control === 'Pause');
  }

  showPaused(paused) { this.pauseButton?.setAttribute('aria-pressed', String(paused)); }
}
