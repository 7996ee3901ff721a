// The page on a phone held upright, by touch: the controls under the handheld (each at least
// 48x48 CSS pixels, each working its control), what the live region says as the game goes
// (mode, score, pause, game over), and the game waiting for its player: a hidden page
// pauses it, and a tap on the face resumes it. The page's clocks run four times as fast.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, serve } from './harness.mjs';
import { manColumn, pagePoint, centre, elements } from './face_reader.mjs';
import { fastTime } from './hooks.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); await server?.stop(); });

const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const CONTROLS = ['Mode', 'Acl', 'SoundSwitch', 'Pause', 'Left', 'Right'];

// Everything the live region said, in order.
function hearStatus(page) {
  return page.evaluateOnNewDocument(() => {
    globalThis.spoken = [];
    document.addEventListener('DOMContentLoaded', () => {
      const region = document.getElementById('status');
      new MutationObserver(() => { if (region.textContent) spoken.push(region.textContent); })
          .observe(region, { childList: true, characterData: true, subtree: true });
    });
  });
}

async function openPortrait() {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.setViewport(PORTRAIT);
  await fastTime(page, 4);
  await hearStatus(page);
  await page.goto(server.url);
  await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length > 0);
  await page.tap('#play');
  return page;
}

const button = (control) => `#controls [data-control=${control}]`;
const tap = (page, control) => page.tap(button(control));
const said = (page, text) => page.waitForFunction((t) => spoken.includes(t), {}, text);
const lastSaid = (page) => page.evaluate(() => spoken.at(-1));

// A fingerprint of the face's pixels over an element.
function areaSum(page, name) {
  return page.$eval('#face', (canvas, e) => {
    const s = canvas.width / 662;
    const d = canvas.getContext('2d')
        .getImageData(Math.floor(e.left * s), Math.floor(e.top * s), Math.floor(e.width * s),
                      Math.floor(e.height * s)).data;
    return d.reduce((sum, v) => sum + v, 0);
  }, elements[name]);
}

test('the controls under the upright handheld are large, named, below the face, and work by keyboard and mouse', async () => {
  const page = await openPortrait();
  const face = await page.$eval('#face', (c) => c.getBoundingClientRect().toJSON());
  assert.ok(face.width >= 389 && face.left >= 0, `the face spans the width: ${JSON.stringify(face)}`);
  for (const control of CONTROLS) {
    const box = await page.$eval(button(control), (b) => ({
      ...b.getBoundingClientRect().toJSON(), name: b.getAttribute('aria-label') ?? b.textContent,
    }));
    assert.ok(box.width >= 48 && box.height >= 48, `${control}: ${box.width}x${box.height}`);
    assert.ok(box.top >= face.bottom && box.bottom <= 844, `${control} under the face, on screen`);
    assert.match(box.name, /\w/, `${control} has a name`);
  }
  // The same buttons by the keyboard and by the mouse, each press working once.
  await page.focus(button('Mode'));
  await page.keyboard.press('Enter');
  await said(page, 'Game A');
  await page.click(button('Mode'));
  await said(page, 'Game B');
  assert.deepEqual(await page.evaluate(() => spoken), ['Game A', 'Game B']);
  await page.close();
});

test('every control works by touch, and the live region says what happens', async () => {
  const page = await openPortrait();
  await tap(page, 'Mode');
  await said(page, 'Game A');

  // The sound switch turns the sound on: its picture changes and changes back.
  const soundBefore = await areaSum(page, 'Puls_SoundOff');
  await tap(page, 'SoundSwitch');
  let soundAfter = soundBefore;
  for (let tries = 0; tries < 20 && soundAfter === soundBefore; ++tries) {
    await new Promise((r) => setTimeout(r, 50));
    soundAfter = await areaSum(page, 'Puls_SoundOff');
  }
  assert.notEqual(soundAfter, soundBefore, 'the sound switch moved');

  // LEFT starts the game; once it plays, RIGHT and LEFT walk the man.
  await tap(page, 'Left');
  await said(page, 'Score 0');
  let column = 0;
  for (let tries = 0; tries < 40 && column !== 3; ++tries) {
    await tap(page, 'Right');
    column = await manColumn(page);
  }
  assert.equal(column, 3, 'RIGHT walked the man to the right');
  for (let tries = 0; tries < 10 && column !== 2; ++tries) {
    await tap(page, 'Left');
    column = await manColumn(page);
  }
  assert.equal(column, 2, 'LEFT walked the man back');

  // PAUSE, and PAUSE again.
  await tap(page, 'Pause');
  await said(page, 'Paused');
  assert.equal(await page.$eval(button('Pause'), (b) => b.getAttribute('aria-pressed')), 'true');
  await tap(page, 'Pause');
  await page.waitForFunction((s) => document.querySelector(s).getAttribute('aria-pressed') === 'false',
                             {}, button('Pause'));

  // ACL held clears the handheld back to its clock.
  await page.$eval(button('Acl'), (b) => b.scrollIntoView());
  const acl = await page.$eval(button('Acl'), (b) => {
    const r = b.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
  await page.touchscreen.touchStart(acl.x, acl.y);
  await said(page, 'Clock');
  await page.touchscreen.touchEnd();
  await page.close();
});

test('a game left alone ends, and the live region says so', async () => {
  const page = await openPortrait();
  await tap(page, 'Mode');
  await said(page, 'Game A');
  await tap(page, 'Left');
  await said(page, 'Score 0');
  await page.waitForFunction(() => spoken.includes('Game over'), { timeout: 60000 });
  await page.close();
});

test('a hidden page pauses the game until a tap on the face resumes it', async () => {
  const page = await openPortrait();
  await tap(page, 'Mode');
  await tap(page, 'Left');
  await said(page, 'Score 0');
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.hidden);
  await said(page, 'Paused');
  await page.bringToFront();
  await page.waitForFunction(() => !document.hidden);
  await other.close();
  // Still paused once seen again: nothing moves until the player is back.
  assert.equal(await page.$eval(button('Pause'), (b) => b.getAttribute('aria-pressed')), 'true');
  const p = await pagePoint(page, centre('Im_Base2'));
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForFunction((s) => document.querySelector(s).getAttribute('aria-pressed') === 'false',
                             {}, button('Pause'));
  assert.notEqual(await lastSaid(page), 'Game over');
  await page.close();
});
