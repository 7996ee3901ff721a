// The page's windows: the splash with PLAY, the About window, the two text files and the
// error box, each a dialog of the page.
import values from './build_values.js';

const byId = (id) => document.getElementById(id);

export class Windows {
  constructor({ onPlay }) {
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
    if (!this.splash.open) this.splash.showModal();
    byId('play').focus();
  }

  // Modeless, as on the desktop: the face goes on; a second call brings the same one forward.
  showAbout() {
    if (this.about.open) this.about.close();
    this.about.show();
  }

  async showText(file, caption) {
    const body = this.text.querySelector('pre');
    byId('text-caption').textContent = caption;
    try {
      const response = await fetch(file);
      body.textContent = response.ok ? await response.text() : '';
    } catch {
      body.textContent = '';
    }
    if (this.text.open) this.text.close();
    this.text.show();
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
