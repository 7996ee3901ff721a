// The face's popup menu and its shortcuts F1, F2, F3 and Esc, which act while the face has
// the player's attention. A shortcut is the key with no modifier held.
const SHORTCUTS = { F1: 'about', F2: 'readme', F3: 'whatsnew', Escape: 'exit' };

export class Menu {
  // `actions`: what each item does, and closeWindow() (false when no window is open);
  // `active()`: whether the face takes keys now.
  constructor(actions, active) {
    this.element = document.getElementById('menu');
    this.actions = actions;
    this.element.addEventListener('click', (e) => {
      const item = e.target.closest('[role=menuitem]');
      if (item) this.choose(item.dataset.action);
    });
    this.element.addEventListener('contextmenu', (e) => e.preventDefault());
    addEventListener('pointerdown', (e) => {
      if (!this.element.hidden && !this.element.contains(e.target)) this.close();
    }, true);
    addEventListener('keydown', (e) => {
      if (!this.element.hidden) {
        e.preventDefault();
        e.stopImmediatePropagation();
        if (e.key === 'Escape') this.close();
        const item = [...this.element.querySelectorAll('[data-accel]')]
            .find((i) => i.dataset.accel === e.key.toLowerCase());
        if (item) this.choose(item.dataset.action);
        return;
      }
      // Esc closes the page's window in front before it ends the run.
      if (e.key === 'Escape' && !(e.shiftKey || e.ctrlKey || e.altKey || e.metaKey) &&
          this.actions.closeWindow()) {
        e.preventDefault();
        e.stopImmediatePropagation();
        return;
      }
      const action = SHORTCUTS[e.key];
      if (!action || e.shiftKey || e.ctrlKey || e.altKey || e.metaKey || !active()) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      this.actions[action]();
    }, true);
    addEventListener('contextmenu', (e) => e.preventDefault());
  }

  open(clientX, clientY) {
    const menu = this.element;
    menu.hidden = false;
    const { width, height } = menu.getBoundingClientRect();
    menu.style.left = `${Math.max(0, Math.min(clientX, innerWidth - width))}px`;
    menu.style.top = `${Math.max(0, Math.min(clientY, innerHeight - height))}px`;
  }

  close() { this.element.hidden = true; }

  choose(action) {
    this.close();
    this.actions[action]();
  }
}
