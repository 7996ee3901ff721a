// The desktop's keys, the mouse on the pictured arrows and PLAY's keys on the page, through
// real key and mouse events.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, serve } from './harness.mjs';
import { centre, manColumn, pagePoint, readDigits } from './face_reader.mjs';
import { fixedTimeOfDay, watchCues } from './hooks.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); await server?.stop(); });

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function splashPage() {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 600, deviceScaleFactor: 1 });
  await fixedTimeOfDay(page, 12, 34, 10);
  await watchCues(page);
  await page.goto(server.url);
  await page.waitForSelector('#splash[open]');
  await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length);
  return page;
}

async function tap(page, key) {
  await page.keyboard.down(key);
  await pause(50);
  await page.keyboard.up(key);
  await pause(100);
}

test('Return on the splash is PLAY, wherever the focus is', async () => {
  const page = await splashPage();
  await page.$eval('#play', (b) => b.blur());
  await page.keyboard.press('Enter');
  await page.waitForSelector('#splash:not([open])');
  assert.equal(await readDigits(page), '1234 ');
  await page.close();
});

test('M, A, S and P work the handheld as on the desktop', async () => {
  const page = await splashPage();
  await page.keyboard.press('Enter');
  await page.waitForSelector('#splash:not([open])');
  await tap(page, 'm');
  assert.notEqual(await readDigits(page), '1234 ', 'the mode button shows game A\'s high score');
  // ACL: the LCD dark while held, the clock back at the release.
  await page.keyboard.down('a');
  await pause(300);
  assert.equal(await readDigits(page), '     ');
  await page.keyboard.up('a');
  await pause(200);
  assert.equal(await readDigits(page), '1234 ');
  // S switches the sound off at its release: game A then starts in silence.
  await tap(page, 's');
  await tap(page, 'm');
  await tap(page, 'ArrowRight');
  await pause(1500);
  assert.deepEqual(await page.evaluate(() => cuesStarted), []);
  assert.equal(await manColumn(page), 1);
  // P pauses: an arrow does nothing until P again.
  await tap(page, 'p');
  await tap(page, 'ArrowRight');
  assert.equal(await manColumn(page), 1);
  await tap(page, 'p');
  await tap(page, 'ArrowRight');
  assert.equal(await manColumn(page), 2);
  await page.close();
});

test('a mouse press on a pictured arrow holds that arrow until the release', async () => {
  const page = await splashPage();
  await page.keyboard.press('Enter');
  await page.waitForSelector('#splash:not([open])');
  await tap(page, 'm');
  const right = await pagePoint(page, centre('Im_Puls_Dx'));
  await page.mouse.click(right.x, right.y);  // starts game A
  await pause(1500);
  assert.equal(await manColumn(page), 1);
  await page.mouse.move(right.x, right.y);
  await page.mouse.down();
  await pause(800);  // held: one step, however long
  await page.mouse.up();
  await pause(100);
  assert.equal(await manColumn(page), 2);
  const left = await pagePoint(page, centre('Im_Puls_Sx'));
  await page.mouse.click(left.x, left.y);
  await pause(100);
  assert.equal(await manColumn(page), 1);
  await page.close();
});
