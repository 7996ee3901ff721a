// A small player for the coin game: it watches the face as a player would and presses the
// arrow keys through the page's own input, walking the man under the lowest coin it sees.
import { coinGame, readDigits } from './face_reader.mjs';

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The column to walk to: the lowest coin, the nearer one on a tie; 0 when none falls.
function target({ man, coins }) {
  let best = null;
  for (const coin of coins)
    if (!best || coin.stage > best.stage ||
        (coin.stage === best.stage && Math.abs(coin.column - man) < Math.abs(best.column - man)))
      best = coin;
  return best ? best.column : 0;
}

// Plays until the score shown is above zero (a coin caught), then stops pressing keys.
// Returns the score; throws when the game ends first (`over()` says so) or after `limitMs`.
export async function catchOneCoin(page, over, limitMs = 60000) {
  const end = Date.now() + limitMs;
  while (Date.now() < end) {
    const score = Number((await readDigits(page)).trim());
    if (score > 0) return score;
    if (await over()) throw new Error('the game ended before the player caught a coin');
    const seen = await coinGame(page);
    const to = target(seen);
    if (to && seen.man && to !== seen.man)
      await page.keyboard.press(to < seen.man ? 'ArrowLeft' : 'ArrowRight');
    else
      await pause(20);
  }
  throw new Error('no coin caught in time');
}
