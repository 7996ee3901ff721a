// The high scores' text in the browser's local storage, under the store's own prefix. Names
// are read without regard to case (the device reads "Hiscore1" and writes "HiScore1"); the
// device's store applies the reading rules and the never-lower rule.
const PREFIX = 'Quillon/Moneyfall/';

export function readStored(name) {
  try {
    const exact = localStorage.getItem(PREFIX + name);
    if (exact !== null) return exact;
    const wanted = (PREFIX + name).toLowerCase();
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.toLowerCase() === wanted) return localStorage.getItem(key);
    }
  } catch {
    // Storage switched off: nothing is stored.
  }
  return null;
}

// False when the browser refuses the write (storage full or switched off).
export function writeStored(name, text) {
  try {
    const wanted = (PREFIX + name).toLowerCase();
    for (let i = localStorage.length - 1; i >= 0; --i) {
      const key = localStorage.key(i);
      if (key.toLowerCase() === wanted && key !== PREFIX + name) localStorage.removeItem(key);
    }
    localStorage.setItem(PREFIX + name, text);
    return true;
  } catch {
    return false;
  }
}
