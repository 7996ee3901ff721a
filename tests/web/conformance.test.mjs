// The conformance script (tests/conformance/script.txt) as real key events on the page after
// PLAY, each control's first key of the default table, the waits in real time: the face each
// step leaves must be the one in expected.txt, the same as every other front end's.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { SITE, launch, serve } from './harness.mjs';
import { watchWasmExports } from './hooks.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const read = (file) => readFileSync(path.join(ROOT, file), 'utf8');
const lines = (file) => read(file).split('\n').filter((l) => l && !l.startsWith('#'));

// The script's control names (the settings file's) to the controls, and each control's first
// key in the default table, as puppeteer names the key.
const controlOf = Object.fromEntries([...read('src/controls/control.h')
    .matchAll(/\{Control::(\w+), "(\w+)"\}/g)].map(([, control, name]) => [name, control]));
const keyOf = {};
for (const [, key, control] of read('src/controls/default_keys.h').matchAll(/\{"(\w+)", Control::(\w+)\}/g))
  keyOf[control] ??= key.length === 1 ? `Key${key}` : { Left: 'ArrowLeft', Right: 'ArrowRight' }[key] ?? key;

// The elements compared, in the order the lines name them: the list the native tests use.
const COMPARED = [...read('tests/support/conformance_script.h')
    .match(/kConformanceElements\{([^}]*)\}/)[1].matchAll(/El::(\w+)/g)].map(([, name]) => name);

// The module's exports by their C names: the built glue names each one's short export.
const EXPORTS = Object.fromEntries([...readFileSync(path.join(SITE, 'moneyfall.mjs'), 'utf8')
    .matchAll(/Module\["_(mf_\w+)"\]=Module\["asm"\]\["(\w+)"\]/g)].map(([, name, short]) => [name, short]));

// The names of the elements that show now, read off the device's shown table.
function showing(page) {
  return page.evaluate((names, short) => {
    const x = Object.fromEntries(['mf_element_count', 'mf_element_name', 'mf_shown_table']
        .map((n) => [n, globalThis.wasmExports[short[n] ?? n]]));
    const memory = Object.values(globalThis.wasmExports).find((e) => e instanceof WebAssembly.Memory);
    const bytes = new Uint8Array(memory.buffer);
    const text = (at) => { let end = at; while (bytes[end]) ++end; return new TextDecoder().decode(bytes.subarray(at, end)); };
    const count = x.mf_element_count();
    const shown = new Int16Array(memory.buffer, x.mf_shown_table(), count);
    const index = {};
    for (let i = 0; i < count; ++i) index[text(x.mf_element_name(i))] = i;
    return names.filter((n) => shown[index[n]] >= 0);
  }, COMPARED, EXPORTS);
}

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); await server?.stop(); });

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

test('the conformance script by keys leaves the face every front end leaves', async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 600, deviceScaleFactor: 1 });
  await watchWasmExports(page);
  await page.goto(server.url);
  await page.waitForSelector('#splash[open]');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#splash:not([open])');
  const got = [];
  for (const line of lines('tests/conformance/script.txt')) {
    const [action, name, wait] = line.split(' ');
    if (action === 'wait') {
      await pause(+name);
    } else {
      const key = keyOf[controlOf[name]];
      assert.ok(key, `no key for ${name}`);
      await (action === 'press' ? page.keyboard.down(key) : page.keyboard.up(key));
      await pause(+wait);
    }
    got.push([`${line}:`, ...await showing(page)].join(' '));
  }
  assert.deepEqual(got, lines('tests/conformance/expected.txt'));
  await page.close();
});
