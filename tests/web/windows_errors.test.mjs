// The page's windows never stand between the player and the face: Esc closes the window in
// front (and only then, with none open, ends the run), and the first click on the face after
// a window opened is the face's. Every file the page cannot fetch is named: a picture or the
// figures in the error box, a readme in its own window.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, serve } from './harness.mjs';
import { centre, pagePoint } from './face_reader.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); await server?.stop(); });

const isOpen = (page, id) => page.$eval(`#${id}`, (d) => d.open);

test('Esc closes the window in front, then ends the run; a click on the face acts at once', async () => {
  const page = await openPage(browser, server.url);
  await page.click('#play');
  await page.keyboard.press('F1');
  assert.ok(await isOpen(page, 'about'));
  await page.keyboard.press('F2');
  await page.waitForFunction(() => document.getElementById('text').open);
  await page.keyboard.press('Escape');
  assert.deepEqual([await isOpen(page, 'text'), await isOpen(page, 'about'), await isOpen(page, 'splash')],
                   [false, true, false], 'the readme closed, About stays');

  // The first click on the mode button works it, with About still open beside the face.
  const mode = await pagePoint(page, centre('Puls_Modo'));
  await page.mouse.click(mode.x, mode.y);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Game A');

  await page.keyboard.press('Escape');
  assert.deepEqual([await isOpen(page, 'about'), await isOpen(page, 'splash')], [false, false]);
  await page.keyboard.press('Escape');
  assert.ok(await isOpen(page, 'splash'), 'with no window open, Esc ends the run');
  await page.close();
});

// A page whose requests for `blocked` fail as an unreachable server's would; a first visit,
// so no service worker answers for the server.
// `refuseWorker`: the browser refuses the service worker, as one with storage blocked does.
async function pageWithout(blocked, { refuseWorker = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.close = () => context.close();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  if (refuseWorker)
    await page.evaluateOnNewDocument(() => {
      ServiceWorkerContainer.prototype.register = () =>
        Promise.reject(new DOMException('Storage is blocked.', 'SecurityError'));
    });
  await page.setRequestInterception(true);
  page.on('request', (r) => (blocked.test(r.url()) ? r.abort('failed') : r.continue()));
  await page.setViewport({ width: 1000, height: 600 });
  await page.goto(server.url);
  return page;
}

for (const [what, blocked, named] of [
  ['a photo of the face', /pictures\/\dx\/Im_Base\.jpg$/, 'Im_Base.jpg'],
  ['the LCD figures', /art\/figures\.json$/, 'art/figures.json'],
]) {
  test(`${what} that cannot be fetched is named in the error box`, async () => {
    const page = await pageWithout(blocked);
    await page.waitForFunction(() => document.getElementById('error').open, { timeout: 20000 });
    const text = await page.$eval('#error p', (p) => p.textContent);
    assert.match(text, /^A picture of the handheld cannot be fetched: /);
    assert.ok(text.includes(named), text);
    assert.deepEqual(page.errors, [], 'no error left uncaught');
    await page.close();
  });
}

test('a readme that cannot be fetched says so; a refused service worker changes nothing', async () => {
  const page = await pageWithout(/readme\.txt$/, { refuseWorker: true });
  await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length > 0);
  await page.click('#play');
  await page.keyboard.press('F2');
  await page.waitForFunction(() => document.getElementById('text').open);
  assert.match(await page.$eval('#text pre', (p) => p.textContent), /^Readme\.txt cannot be fetched/);
  assert.deepEqual(page.errors, []);
  assert.equal(await page.$eval('#error', (d) => d.open), false);
  await page.close();
});
