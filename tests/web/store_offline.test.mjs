// The high scores in local storage read with the device's rules, the site offline after one
// visit, and the face crisp at the common screen ratios.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { launch, openPage, serve, SITE } from './harness.mjs';
import { centre, elements, pagePoint, readDigits } from './face_reader.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); await server?.stop(); });

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Game A's high score as the mode button shows it, with `stored` as the text under HiScore1.
async function shownHighScore(stored) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 600 });
  await page.goto(server.url + 'readme.txt');
  await page.evaluate((text) => {
    localStorage.clear();
    if (text !== null) localStorage.setItem('Quillon/Moneyfall/Hiscore1', text);
  }, stored);
  await page.goto(server.url);
  await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length);
  await page.click('#play');
  const p = await pagePoint(page, centre('Puls_Modo'));
  await page.mouse.click(p.x, p.y);
  await pause(100);
  const shown = await readDigits(page);
  await context.close();
  return shown;
}

test('a stored high score is read with the device\'s rules', async () => {
  const none = await shownHighScore(null);
  for (const [stored, expected] of [['250', '0250'], [' 250', '0250'], ['abc', null],
                                    ['250 ', '0250'], ['2.5e2', null], ['', null]]) {
    const shown = await shownHighScore(stored);
    assert.equal(shown.trim(), expected ?? none.trim(), `stored ${JSON.stringify(stored)}`);
  }
  assert.equal(none.trim(), '0000');
});

test('after one visit the site starts with the server gone', async () => {
  const offline = await serve();
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(offline.url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
  });
  await offline.stop();
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length);
  await page.click('#play');
  assert.match(await readDigits(page), /^[ 0-9]{5}$/);
  await context.close();
});

// Every pixel of every lit digit is ink or the screen's grey, and every vertical bar of the
// clock's digits is as wide as every other: no segment blurred, none a pixel thicker.
for (const ratio of [1, 1.25, 2]) {
  test(`the LCD segments are crisp at a device pixel ratio of ${ratio}`, async () => {
    const page = await openPage(browser, server.url, { width: 900, height: 520, deviceScaleFactor: ratio });
    await page.click('#play');
    const digits = ['Im_NumPos2', 'Im_NumPos3', 'Im_NumPos4', 'Im_NumPos5'].map((n) => elements[n]);
    const { colours, widths } = await page.$eval('#face', (canvas, digits) => {
      const scale = canvas.width / 662;
      const context = canvas.getContext('2d');
      const colours = new Set();
      const widths = new Set();
      for (const d of digits) {
        // The digit's picture covers its place rounded to whole device pixels.
        const px = (v) => Math.floor(v * scale + 0.5);
        const x0 = px(d.left), y0 = px(d.top);
        const w = px(d.left + d.width) - x0, h = px(d.top + d.height) - y0;
        const data = context.getImageData(x0, y0, w, h).data;
        for (let i = 0; i < data.length; i += 4) colours.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
        // Runs of ink across the rows through the middles of the upright segments.
        for (const fy of [5, 15]) {
          const y = Math.floor(fy * scale);
          let run = 0;
          for (let x = 0; x <= w; ++x) {
            const ink = x < w && data[(y * w + x) * 4] === 0;
            if (ink) ++run;
            else if (run) { widths.add(run); run = 0; }
          }
        }
      }
      return { colours: [...colours], widths: [...widths] };
    }, digits);
    assert.ok(colours.includes('0,0,0'), 'some segment is lit');
    assert.deepEqual(colours.filter((c) => c !== '0,0,0' && c !== '219,219,219'), [],
                     'only ink and the screen\'s grey');
    assert.equal(widths.length, 1, `bar widths ${widths} at ${await page.$eval("#face", (c) => c.width / 662)}`);
    const folder = path.join(SITE, '..', 'screenshots');
    mkdirSync(folder, { recursive: true });
    await page.screenshot({ path: path.join(folder, `face-${ratio}.png`) });
    await page.close();
  });
}
