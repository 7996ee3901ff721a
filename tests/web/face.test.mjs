// The page end to end in Debian's headless Chromium: the splash, PLAY, the clock, starting a
// game by key and by finger, the man moving by finger, a cue in the audio graph, the menu.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, serve } from './harness.mjs';
import { centre, manColumn, pagePoint, readDigits } from './face_reader.mjs';
import { fixedTimeOfDay, watchCues } from './hooks.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); await server?.stop(); });

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function playingPage({ touch = false, seconds = 50 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 600, deviceScaleFactor: 1, hasTouch: touch });
  await fixedTimeOfDay(page, 12, 34, seconds);
  await watchCues(page);
  await page.goto(server.url);
  await page.waitForSelector('#splash[open]');
  await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length);
  return page;
}

async function play(page) {
  assert.equal(await page.$eval('#play', (b) => b.textContent), '- PLAY -');
  await page.click('#play');
  await page.waitForSelector('#splash:not([open])');
}

async function tapOrClick(page, name, touch) {
  const p = await pagePoint(page, centre(name));
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

test('the splash comes first; the clock shows the local time off the face', async () => {
  const page = await playingPage();
  await play(page);
  assert.equal(await readDigits(page), '1234 ');
  await page.close();
});

// Another tab in front hides the page, and freezing it stops its timers altogether (harsher
// than the once a second of a hidden tab): a device that stood still meanwhile would still
// show 12:34 when the page comes back.
test('a hidden tab keeps the device\'s time: back in front, the clock has moved on', async () => {
  const page = await playingPage({ seconds: 55 });
  const drawn = Date.now();
  await play(page);
  assert.equal(await readDigits(page), '1234 ');
  const other = await browser.newPage();
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
  const cdp = await page.createCDPSession();
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  // The page's time of day started at 12:34:55 before the face was drawn.
  await pause(drawn + 7000 - Date.now());
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  await page.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'visible');
  await pause(100);
  assert.equal(await readDigits(page), '1235 ');
  await other.close();
  await page.close();
});

test('keys do nothing to the device before PLAY', async () => {
  const page = await playingPage();
  await page.keyboard.press('F1');
  assert.equal(await page.$eval('#about', (d) => d.open), false);
  await page.close();
});

test('an arrow key starts game A: the start cue sounds and the man stands in column 1', async () => {
  const page = await playingPage();
  await play(page);
  await tapOrClick(page, 'Puls_Modo', false);
  await pause(100);
  assert.deepEqual(await page.evaluate(() => cuesStarted), []);
  await page.keyboard.down('ArrowLeft');
  await page.keyboard.up('ArrowLeft');
  await page.waitForFunction(() => cuesStarted.includes('SOUND/START.WAV'));
  await pause(900);
  assert.equal(await manColumn(page), 1);
  await page.close();
});

test('fingers: RIGHT starts game A and walks the man, the mode button works by touch', async () => {
  const page = await playingPage({ touch: true });
  await play(page);
  const before = await readDigits(page);
  await tapOrClick(page, 'Puls_Modo', true);
  await pause(100);
  assert.notEqual(await readDigits(page), before, 'the mode button shows game A\'s high score');
  await tapOrClick(page, 'Im_Puls_Dx', true);
  await page.waitForFunction(() => cuesStarted.includes('SOUND/START.WAV'));
  await pause(900);
  assert.equal(await manColumn(page), 1);
  await tapOrClick(page, 'Im_Puls_Dx', true);
  await pause(100);
  assert.equal(await manColumn(page), 2);
  await tapOrClick(page, 'Im_Puls_Sx', true);
  await pause(100);
  assert.equal(await manColumn(page), 1);
  await page.close();
});

test('a right click opens the menu; F1 shows the About window; Esc goes back to the splash', async () => {
  const page = await playingPage();
  await play(page);
  const p = await pagePoint(page, centre('Im_Base2'));
  await page.mouse.click(p.x, p.y, { button: 'right' });
  assert.equal(await page.$eval('#menu', (m) => m.hidden), false);
  assert.deepEqual(await page.$$eval('#menu [role=menuitem] span', (s) => s.map((i) => i.textContent)),
                   ['About...', "View 'Readme.txt'", "View 'Whatsnew.txt'", 'Exit']);
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#menu', (m) => m.hidden), true, 'Esc closes the open menu only');
  await page.keyboard.press('F1');
  assert.equal(await page.$eval('#about', (d) => d.open), true);
  await page.$eval('#about .close', (b) => b.click());
  await page.keyboard.down('Shift');
  await page.keyboard.press('F1');
  await page.keyboard.up('Shift');
  assert.equal(await page.$eval('#about', (d) => d.open), false, 'Shift+F1 is no shortcut');
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#splash', (d) => d.open), true);
  await page.close();
});

test('a handheld that cannot be loaded is said in the error box, not left a blank page', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setRequestInterception(true);
  page.on('request', (r) => (r.url().endsWith('.wasm') ? r.abort() : r.continue()));
  await page.goto(server.url);
  await page.waitForSelector('#error[open]');
  assert.match(await page.$eval('#error p', (p) => p.textContent),
               /^The handheld cannot start in this browser: /);
  await context.close();
});
