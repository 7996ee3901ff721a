// A new build reaches a returning visitor even when the browser's HTTP cache still holds the
// old build's files as fresh: files last changed 30 days ago (which a browser keeps for days
// on its own), or a host that lets browsers keep every file for ten minutes. The service
// worker fills the new build's cache from the server, so the page after the update is the
// new build's.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, serve, SITE } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

function touchAll(folder, when) {
  for (const name of readdirSync(folder)) {
    const full = path.join(folder, name);
    if (statSync(full).isDirectory()) touchAll(full, when);
    else utimesSync(full, when, when);
  }
}

const buildMark = (page) => page.$eval('meta[name=build]', (m) => m.content).catch(() => 'none');

for (const [what, cacheControl] of [['files 30 days old', ''], ['Cache-Control max-age=600', 'max-age=600']]) {
  test(`a new build reaches a returning visitor: ${what}`, async () => {
    const folder = mkdtempSync(path.join(tmpdir(), 'moneyfall-site-'));
    cpSync(SITE, folder, { recursive: true });
    const old = new Date(Date.now() - 30 * 24 * 3600 * 1000);
    touchAll(folder, old);
    const server = await serve(folder, { cacheControl });
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.reload();
      assert.equal(await buildMark(page), 'none');

      // The new build: another page and a worker with another cache name, changed now.
      const index = path.join(folder, 'index.html');
      writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="build" content="2">'));
      const worker = path.join(folder, 'sw.js');
      writeFileSync(worker, readFileSync(worker, 'utf8').replace(/moneyfall-[0-9a-f]+/, 'moneyfall-newbuild'));

      // The browser finds the new worker at the next load; once its cache has replaced the
      // old one, the load after shows the new build.
      await page.reload();
      await page.waitForFunction(async () => (await caches.keys()).join() === 'moneyfall-newbuild',
                                 { timeout: 20000 });
      await page.reload();
      const mark = await buildMark(page);
      assert.equal(mark, '2', 'the new page arrived');
    } finally {
      await context.close();
      await server.stop();
      rmSync(folder, { recursive: true, force: true });
    }
  });
}
