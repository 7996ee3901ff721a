// The browser version's budget, measured (not tested): the whole site as transferred with
// gzip, the time from navigation to the face drawn in headless Chromium on this machine, and
// the core's work per frame while a game runs. Run after scripts/build-web.sh:
//   node bench/web/budget.mjs
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, serve, SITE } from '../../tests/web/harness.mjs';

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const full = path.join(folder, name);
    return statSync(full).isDirectory() ? files(full) : [full];
  });
}

const all = files(SITE);
const raw = all.reduce((sum, f) => sum + statSync(f).size, 0);
const gzipped = all.reduce((sum, f) => sum + gzipSync(readFileSync(f), { level: 9 }).length, 0);
console.log(`site: ${all.length} files, ${(raw / 1024).toFixed(0)} KiB, ${(gzipped / 1024).toFixed(0)} KiB with gzip (budget 1536 KiB)`);

const server = await serve();
const browser = await launch();
const firstFace = [];
for (let run = 0; run < 5; ++run) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 600 });
  await page.goto(server.url);
  await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length);
  firstFace.push(await page.evaluate(() => performance.getEntriesByName('moneyfall-face-drawn')[0].startTime));
  await context.close();
}
firstFace.sort((a, b) => a - b);
console.log(`face drawn after navigation: median ${firstFace[2].toFixed(0)} ms, worst ${firstFace[4].toFixed(0)} ms of 5 cold loads (budget 500 ms)`);

// The core's work per frame: the time the page spends in the handheld's calls (timers,
// input) during 30 s of game A with the man walked to and fro. The page is
// cross-origin isolated, where Chromium's clock has 5 us steps instead of 100 us; the timing
// wrapper's own cost is counted too, so the figures are upper bounds.
// The optimizer shortens the exports' names; the script's own bindings tell them apart.
const exportNames = Object.fromEntries(
  [...readFileSync(path.join(SITE, 'moneyfall.mjs'), 'utf8')
    .matchAll(/Module\["(_mf_\w+)"\]=Module\["asm"\]\["(\w+)"\]/g)].map(([, name, short]) => [short, name]));
const isolatedServer = await serve(SITE, { isolated: true });
const page = await browser.newPage();
await page.setViewport({ width: 1000, height: 600 });
await page.evaluateOnNewDocument((names) => {
  // Two typed arrays filled in place: a record made per call would be garbage, and the
  // collector's pauses would be counted as the calls'.
  const capacity = 1 << 20;
  const starts = new Float64Array(capacity);
  const lengths = new Float64Array(capacity);
  const kinds = new Uint8Array(capacity);
  const kindNames = [];
  let count = 0;
  globalThis.coreCalls = {
    reset: () => { count = 0; },
    list: () => Array.from({ length: count }, (_, i) => [starts[i], lengths[i], kindNames[kinds[i]]]),
  };
  // The instance's exports are frozen: the page is handed a copy with every function timed
  // (the optimizer shortens the exports' names, so all are; each is the handheld's work).
  const timed = (result) => {
    const exports = {};
    for (const [name, f] of Object.entries(result.instance.exports)) {
      const kind = kindNames.push(names[name] ?? name) - 1;
      exports[name] = typeof f !== 'function' ? f : (...a) => {
        const t = performance.now();
        try { return f(...a); } finally {
          if (count < capacity) {
            starts[count] = t; lengths[count] = performance.now() - t; kinds[count] = kind; ++count;
          }
        }
      };
    }
    return { module: result.module, instance: { exports } };
  };
  const realInstantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (...a) => timed(await realInstantiate(...a));
  const realStreaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = async (...a) => timed(await realStreaming(...a));
}, exportNames);
await page.goto(isolatedServer.url);
await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length);
if (!await page.evaluate(() => crossOriginIsolated)) throw new Error('the page is not isolated');
await page.click('#play');
const box = await page.$eval('#face', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width]; });
await page.mouse.click(box[0] + 103 / 662 * box[2], box[1] + 167 / 662 * box[2]);
await page.evaluate(() => globalThis.coreCalls.reset());
await page.keyboard.press('ArrowLeft');
const start = Date.now();
while (Date.now() - start < 30000) {
  await page.keyboard.press(Math.random() < 0.5 ? 'ArrowLeft' : 'ArrowRight');
  await new Promise((r) => setTimeout(r, 150));
}
const perFrame = await page.evaluate(() => {
  // Calls grouped by the 16.7 ms frame they fell in.
  const frames = new Map();
  for (const [t, ms] of globalThis.coreCalls.list()) {
    const f = Math.floor(t / (1000 / 60));
    frames.set(f, (frames.get(f) ?? 0) + ms);
  }
  return [...frames.values()].sort((a, b) => a - b);
});
// Where a slow frame's time went: in many calls, or in one call that the system stopped
// (the same kinds of call take microseconds in the other frames).
const slowest = await page.evaluate(() => {
  const frames = new Map();
  for (const [t, ms] of globalThis.coreCalls.list()) {
    const f = Math.floor(t / (1000 / 60));
    const frame = frames.get(f) ?? { total: 0, calls: 0, longest: 0 };
    frame.total += ms; frame.calls += 1; frame.longest = Math.max(frame.longest, ms);
    frames.set(f, frame);
  }
  return [...frames.values()].sort((a, b) => b.total - a.total).slice(0, 5);
});
const single = await page.evaluate(() => {
  const all = globalThis.coreCalls.list().map(([, ms]) => ms).sort((a, b) => a - b);
  return [all[Math.floor(all.length / 2)], all[Math.floor(all.length * 0.99)]];
});
const calls = await page.evaluate(() => globalThis.coreCalls.list().length);
// Each kind of call on its own: how often, and how long.
const byKind = await page.evaluate(() => {
  const kinds = new Map();
  for (const [, ms, kind] of globalThis.coreCalls.list()) {
    if (!kinds.has(kind)) kinds.set(kind, []);
    kinds.get(kind).push(ms);
  }
  return [...kinds].map(([kind, all]) => {
    all.sort((a, b) => a - b);
    const at = (q) => all[Math.min(all.length - 1, Math.floor(q * all.length))] * 1000;
    return `${kind} ${all.length} calls: p50 ${at(0.5).toFixed(0)} us, p99 ${at(0.99).toFixed(0)} us, max ${at(1).toFixed(0)} us`;
  });
});
const pick = (q) => perFrame[Math.min(perFrame.length - 1, Math.floor(q * perFrame.length))];
console.log(`core work per frame with any: ${perFrame.length} frames, ${calls} calls, p50 ${pick(0.5).toFixed(3)} ms, p99 ${pick(0.99).toFixed(3)} ms, max ${pick(1).toFixed(3)} ms (budget 0.5 ms)`);
console.log(`one call: p50 ${(single[0] * 1000).toFixed(1)} us, p99 ${(single[1] * 1000).toFixed(1)} us; the slowest frames (ms in all calls / calls / ms in the longest call): ${slowest.map((f) => `${f.total.toFixed(3)} / ${f.calls} / ${f.longest.toFixed(3)}`).join(', ')}`);
console.log(`by kind: ${byKind.join('; ')}`);
await browser.close();
await server.stop();
await isolatedServer.stop();
