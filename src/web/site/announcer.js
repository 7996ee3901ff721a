// The live region that tells a player who cannot see the LCD what it shows: the mode as it
// changes ("Clock", "Game A", "Game B"), the score at each change during a game, "Paused" and
// "Game over". Read after every step of the handheld; what changed in one step is said at once.
const MODES = ['Clock', 'Game A', 'Game B'];

export class Announcer {
  constructor(element, handheld, onPaused = () => {}) {
    Object.assign(this, { element, handheld, onPaused });
    this.last = null;
  }

  // A new device: its state is the starting point, not news.
  reset() {
    this.last = this.handheld.status();
    this.onPaused(this.last.paused);
  }

  update() {
    if (!this.last) return;
    const now = this.handheld.status();
    const last = this.last;
    this.last = now;
    const news = [];
    if (now.mode !== last.mode) news.push(MODES[now.mode] ?? '');
    if (last.gameOn && !now.gameOn && now.mode === last.mode) news.push('Game over');
    if (now.gameOn && (now.score !== last.score || !last.gameOn)) news.push(`Score ${now.score}`);
    if (now.paused !== last.paused) {
      if (now.paused) news.push('Paused');
      this.onPaused(now.paused);
    }
    if (news.length) this.element.textContent = news.join('. ');
  }
}
