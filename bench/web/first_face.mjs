// How soon the first face shows, against the plainest page a server could send: one
// 662x375 image (the handheld's base photo) from the same server in the same run, five cold
// loads of each, in Debian's headless Chromium:
//   - at 1000x600, at 390x844 @3 (a phone held upright), and at 360x640 @2 with the
//     processor slowed four times (a slow phone); the ratio of the medians;
//   - the bytes a plain server sends a first visit at 1000x600 @1 in its first 10 s, the
//     service worker's fetches included;
//   - Lighthouse's mobile scores, when its optional package is installed (npm ci in tests/web).
// Run after scripts/build-web.sh:  node bench/web/first_face.mjs [site folder] [--lighthouse]
// (--lighthouse: its scores alone)
import { createServer } from 'node:http';
import { readFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launch, SITE } from '../../tests/web/harness.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const lighthouseOnly = args.includes('--lighthouse');
const site = path.resolve(args.find((a) => !a.startsWith('--')) ?? SITE);
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript',
                '.css': 'text/css', '.json': 'application/json', '.wasm': 'application/wasm',
                '.jpg': 'image/jpeg', '.png': 'image/png', '.txt': 'text/plain',
                '.webmanifest': 'application/manifest+json', '.WAV': 'audio/wav' };
const PLAIN = `<!doctype html><meta name="viewport" content="width=device-width">
<body style="margin:0;background:#000"><img src="base.jpg" width="662" height="375"
onload="requestAnimationFrame(() => performance.mark('moneyfall-face-drawn'))">`;

// A plain static server (no compression, the files' dates, "not modified" answers), which
// counts what it sends.
let sent = 0;
const server = createServer((request, response) => {
  let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  if (name === '/plain/') { response.end(PLAIN); sent += PLAIN.length; return; }
  if (name === '/plain/base.jpg') name = '/pictures/1x/Im_Base.jpg';
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(site, name);
  let stat;
  try { stat = statSync(file); } catch { response.writeHead(404); response.end(); return; }
  const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
  const since = request.headers['if-modified-since'];
  const headers = { 'Last-Modified': modified.toUTCString(),
                    'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream' };
  sent += 200;  // the status line and headers, about
  if (since && new Date(since) >= modified) { response.writeHead(304, headers); response.end(); return; }
  const body = readFileSync(file);
  sent += body.length;
  response.writeHead(200, { ...headers, 'Content-Length': body.length });
  response.end(body);
}).listen(0, '127.0.0.1');
await new Promise((r) => server.once('listening', r));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await launch();
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

async function coldLoad(url, viewport, slowdown) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  if (slowdown > 1) await page.emulateCPUThrottling(slowdown);
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length,
                             { timeout: 60000 });
  const ms = await page.evaluate(() => performance.getEntriesByName('moneyfall-face-drawn')[0].startTime);
  await context.close();
  return ms;
}

const CASES = [
  ['1000x600', { width: 1000, height: 600, deviceScaleFactor: 1 }, 1, 2],
  ['390x844 @3', { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, 1, 2],
  ['360x640 @2, 4x slower', { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, 4, 2.5],
];
for (const [name, viewport, slowdown, goal] of lighthouseOnly ? [] : CASES) {
  const face = [], plain = [];
  for (let run = 0; run < 5; ++run) {
    plain.push(await coldLoad(`${origin}/plain/`, viewport, slowdown));
    face.push(await coldLoad(`${origin}/`, viewport, slowdown));
  }
  const ratio = median(face) / median(plain);
  console.log(`${name}: first face ${median(face).toFixed(0)} ms, plain page ${median(plain).toFixed(0)} ms,` +
              ` ratio ${ratio.toFixed(2)} (goal ${goal}) ${ratio <= goal ? 'met' : 'NOT met'}`);
}

if (!lighthouseOnly) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 600, deviceScaleFactor: 1 });
  sent = 0;
  await page.goto(`${origin}/`);
  await new Promise((r) => setTimeout(r, 10000));
  const kib = sent / 1024;
  console.log(`first visit at 1000x600 @1: ${kib.toFixed(0)} KiB sent in its first 10 s (goal 1000) ` +
              `${kib <= 1000 ? 'met' : 'NOT met'}`);
  await context.close();
}

// Lighthouse is installed beside the tests' packages.
const require = createRequire(path.join(HERE, '../../tests/web/package.json'));
let lighthouse = null;
try { lighthouse = (await import(pathToFileURL(require.resolve('lighthouse')))).default; } catch { /* not installed */ }
if (lighthouse) {
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = await lighthouse(`${origin}/`, {
    port, output: 'json', logLevel: 'error',
    onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
  });
  const goals = { performance: 90, accessibility: 100, 'best-practices': 100, seo: 95 };
  for (const [id, goal] of Object.entries(goals)) {
    const category = result.lhr.categories[id];
    const score = Math.round(category.score * 100);
    const failed = category.auditRefs.map((r) => result.lhr.audits[r.id])
        .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative'
                       && a.scoreDisplayMode !== 'manual' && a.scoreDisplayMode !== 'notApplicable')
        .map((a) => a.id);
    console.log(`Lighthouse ${result.lhr.lighthouseVersion} mobile ${category.title}: ${score} (goal ${goal}) ` +
                `${score >= goal ? 'met' : 'NOT met'}${failed.length ? `; short: ${failed.join(', ')}` : ''}`);
  }
  const audits = result.lhr.audits;
  console.log(`  LCP ${audits['largest-contentful-paint'].displayValue}, TBT ${audits['total-blocking-time'].displayValue}, ` +
              `CLS ${audits['cumulative-layout-shift'].displayValue}`);
} else {
  console.log('Lighthouse: not installed (cd tests/web && npm ci)');
}

await browser.close();
server.close();
