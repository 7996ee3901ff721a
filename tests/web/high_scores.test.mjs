// High scores through a whole game: a game over stores its score, which a reload shows; a
// higher score another tab stored meanwhile is never lowered; a write the browser refuses
// shows the device's error box and the game goes on. A small player catches one coin, then
// lets three fall. The page's timers and clock run twice as fast (a hook the test puts into
// the page before its own scripts: the page itself has nothing for tests).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, serve } from './harness.mjs';
import { centre, pagePoint, readDigits } from './face_reader.mjs';
import { fastTime, fullStorage, watchCues, watchStorage } from './hooks.mjs';
import { catchOneCoin } from './player_bot.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); await server?.stop(); });

const STORED = 'Quillon/Moneyfall/HiScore1';
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function open(context, { refuseWrites = false } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 600 });
  await fastTime(page, 2);
  await watchCues(page);
  await watchStorage(page);
  if (refuseWrites) await fullStorage(page);
  await page.goto(server.url);
  await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length);
  await page.click('#play');
  return page;
}

async function pressMode(page) {
  const p = await pagePoint(page, centre('Puls_Modo'));
  await page.mouse.click(p.x, p.y);
  await pause(100);
}

const started = (page, file) => page.evaluate((f) => cuesStarted.filter((c) => c === f).length, file);

// Game A from the clock, played to its end; the final score, as the face shows it then (the man
// may catch more coins where the player left him).
async function playGameA(page) {
  await pressMode(page);
  const starts = await started(page, 'SOUND/START.WAV');
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction((n) => cuesStarted.filter((c) => c === 'SOUND/START.WAV').length > n,
                             {}, starts);
  await catchOneCoin(page, async () => (await started(page, 'SOUND/OVER.WAV')) > 0);
  await page.waitForFunction(() => cuesStarted.includes('SOUND/OVER.WAV'), { timeout: 60000 });
  // The game over jingle's end is when the device stores the score: it looks at what is
  // stored first.
  await page.waitForFunction((key) => storageCalls.some(([c, k]) => c === 'get' && k === key),
                             {}, STORED);
  const score = Number(await readDigits(page));
  assert.ok(score > 0, 'a coin was caught');
  return score;
}

async function shownAfterReload(page) {
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length);
  await page.click('#play');
  await pressMode(page);
  return (await readDigits(page)).trim();
}

test('a game over stores its high score, and a reload shows it', async () => {
  const context = await browser.createBrowserContext();
  const page = await open(context);
  const score = await playGameA(page);
  assert.equal(await page.evaluate((key) => localStorage.getItem(key), STORED), String(score));
  assert.equal(await shownAfterReload(page), String(score).padStart(4, '0'));
  await context.close();
});

// Also as an editor or `echo` would leave the text: after a byte-order mark, with a blank and a
// line end, with line ends, as the desktop's settings file reads it.
for (const text of ['500', '\uFEFF500', '500 \n', '500\n\n', '500\r\r\n']) {
  test(`a higher score another tab stored during the game is kept: ${JSON.stringify(text)}`, async () => {
    const context = await browser.createBrowserContext();
    const page = await open(context);
    const other = await context.newPage();
    await other.goto(server.url + 'readme.txt');
    await other.evaluate((key, t) => localStorage.setItem(key, t), STORED, text);
    await page.bringToFront();
    const score = await playGameA(page);
    assert.ok(score < 500);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), STORED), text);
    assert.equal(await page.$eval('#error', (d) => d.open), false);
    assert.equal(await shownAfterReload(page), '0500');
    await context.close();
  });
}

test('a refused write shows the device\'s error box, and the game goes on', async () => {
  const context = await browser.createBrowserContext();
  const page = await open(context, { refuseWrites: true });
  await playGameA(page);
  await page.waitForSelector('#error[open]');
  assert.equal(await page.$eval('#error p', (p) => p.textContent),
               "Failed to set data for 'HiScore1'");
  await page.click('#error button');
  assert.equal(await page.$eval('#error', (d) => d.open), false);
  // The mode button steps on to game B, whose arrow starts a new game.
  await pressMode(page);
  const starts = await started(page, 'SOUND/START.WAV');
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction((n) => cuesStarted.filter((c) => c === 'SOUND/START.WAV').length > n,
                             {}, starts);
  await context.close();
});
