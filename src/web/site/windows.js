// The page's windows: the splash with PLAY, the About window, the two text files and the
// error box, each a dialog of the page.
import values from './build_values.js';

const byId = (id) => document.getElementById(id);

export class Windows {
  // `face`: the canvas, which takes the keyboard back when a modeless window opens.
  constructor({ onPlay, face }) {
    this.face = face;
    this.splash = byId('splash');
    this.about = byId('about');
    this.text = byId('text');
    this.error = byId('error');
    this.errors = [];

    const email = byId('email');
    email.textContent = email.href = `mailto:${values.email}`;
    const web = byId('web');
    web.textContent = web.href = values.web;
    byId('about-name').textContent = values.name;
    byId('about-birthplace').textContent = values.birthplace;
    byId('about-birth-date').textContent = values.birthDate;
    byId('about-occupation').textContent = values.occupation;
    byId('about-hobby').textContent = values.hobby;

    // The splash has no close box: PLAY is its only way on.
    this.splash.addEventListener('cancel', (e) => e.preventDefault());
    byId('play').addEventListener('click', () => {
      this.splash.close();
      onPlay();
    });
    for (const dialog of [this.about, this.text])
      dialog.querySelector('.close').addEventListener('click', () => dialog.close());
    this.error.querySelector('button').addEventListener('click', () => this.error.close());
    this.error.addEventListener('close', () => this.nextError());
  }

  showSplash() {
    // The page's first paint shows it modeless, before the handheld is made.
    if (this.splash.open && !this.splash.matches(':modal')) this.splash.close();
    if (!this.splash.open) this.splash.showModal();
    byId('play').focus();
  }

  // Modeless, as on the desktop: the face goes on; a second call brings the same one forward.
  showAbout() { this.showModeless(this.about); }

  // Shown in front, with the keyboard left on the face: its keys, F1-F3 and Esc act at once.
  showModeless(dialog) {
    if (dialog.open) dialog.close();
    dialog.show();
    this.lastShown = dialog;
    this.face.focus({ preventScroll: true });
  }

  // Closes the modeless window in front; false when none is open.
  closeFront() {
    if (this.modalOpen()) return false;  // the box in front takes its own Esc
    const open = [this.text, this.about].filter((w) => w.open);
    if (open.length === 0) return false;
    // The one shown last is the later one in the page's top layer order: the DOM's order of
    // opening is not kept, so the one opened last is remembered.
    const front = open.includes(this.lastShown) ? this.lastShown : open[0];
    front.close();
    return true;
  }

  async showText(file, caption) {
    const body = this.text.querySelector('pre');
    byId('text-caption').textContent = caption;
    try {
      const response = await fetch(file);
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
      body.textContent = await response.text();
    } catch (error) {
      body.textContent = `${caption} cannot be fetched (${error.message || error}).`;
    }
    this.showModeless(this.text);
  }

  // One box at a time; failures that come while one is open wait their turn.
  showError(text) {
    this.errors.push(text);
    if (!this.error.open) this.nextError();
  }

  nextError() {
    const text = this.errors.shift();
    if (text === undefined) return;
    this.error.querySelector('p').textContent = text;
    this.error.showModal();
  }

  // Whether the page's own windows (About or a text) are open.
  modelessOpen() { return this.about.open || this.text.open; }

  // Whether a modal window (the splash or an error box) stands in front of the face.
  modalOpen() {
    return this.splash.open || this.error.open;
  }

  // Whether the player works in a modeless window now rather than on the face. A window just
  // closed may still hold the focus for a moment: only an open one counts.
  focusInWindow() {
    const active = document.activeElement;
    return !!active && [this.about, this.text].some((w) => w.open && w.contains(active));
  }
}
