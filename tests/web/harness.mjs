// What every browser test needs: the built site served on this machine only, and Debian's
// Chromium headless with a profile in a temporary folder, driven by puppeteer-core.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const HERE = path.dirname(fileURLToPath(import.meta.url));
export const SITE = process.env.MONEYFALL_SITE ?? path.resolve(HERE, '../../build-web/site');
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';

// The page's scripts as written, before the build joins them.
export const PAGE_SOURCE = path.resolve(HERE, '../../src/web/site');

// A static server of the site (or another folder) on a free port of 127.0.0.1; stop() ends it.
// `isolated`: the pages are cross-origin isolated, where the browser's clock is finer.
// `cacheControl`: the Cache-Control header of every answer (a host that lets browsers keep
// files for a while), or none.
export async function serve(folder = SITE, { isolated = false, cacheControl = '' } = {}) {
  if (!existsSync(path.join(folder, 'index.html'))) throw new Error(`no site at ${folder}: build it first`);
  const server = spawn('python3', ['-u', '-c', `
import functools, http.server, socketserver, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args): pass
    def end_headers(self):
        if sys.argv[2] == '1':
            self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
            self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        if sys.argv[3]:
            self.send_header('Cache-Control', sys.argv[3])
        super().end_headers()
    # A page closed while its files were coming is no fault of the server's.
    def handle(self):
        try: super().handle()
        except (BrokenPipeError, ConnectionResetError): pass
handler = functools.partial(Quiet, directory=sys.argv[1])
with socketserver.ThreadingTCPServer(('127.0.0.1', 0), handler) as httpd:
    print(httpd.server_address[1], flush=True)
    httpd.serve_forever()
`, folder, isolated ? '1' : '0', cacheControl], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve(Number(String(d).trim())));
    server.once('exit', (code) => reject(new Error(`server ended: ${code}`)));
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: () => new Promise((resolve) => {
      if (server.exitCode !== null) return resolve();
      server.once('exit', resolve);
      server.kill();
    }),
  };
}

export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), 'moneyfall-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--mute-audio',
           '--disable-gpu', '--no-first-run', '--disable-background-timer-throttling'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page at that viewport, with the face drawn and the splash shown.
export async function openPage(browser, url, viewport = { width: 1000, height: 600, deviceScaleFactor: 1 }) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('moneyfall-face-drawn').length > 0);
  return page;
}
