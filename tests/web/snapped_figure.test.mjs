// The page draws the LCD figures with its own copy of the desktop's rounding rules. These are
// the desktop's picture tests (tests/pictures/scaled_picture_test.cpp), same ratios, same
// digits, same expected strokes, run on the page's copy: the two must give the same pixels.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { launch, PAGE_SOURCE, serve } from './harness.mjs';

const digits = Array.from({ length: 10 }, (_, d) =>
    readFileSync(path.resolve(PAGE_SOURCE, `../../../assets/art/Im_Num${d}.svg`), 'utf8'));

let server, browser, page;
before(async () => {
  server = await serve(PAGE_SOURCE);
  browser = await launch();
  page = await browser.newPage();
  await page.goto(server.url + 'style.css');
});
after(async () => { await browser?.close(); await server?.stop(); });

const RATIOS = [1.1, 1.25, 4 / 3, 1.5, 1.75, 2.0, 2.5, 3.0];

// Runs `body(snappedFigure, devicePixel, inkRuns, ...args)` in a page beside the page's
// modules as written.
function inPage(body, ...args) {
  return page.evaluate(async (source, ...args) => {
    const { snappedFigure } = await import('/snapped_figure.js');
    const { devicePixel } = await import('/pixel_grid.js');
    // Lengths of the ink runs along one row (or column) of RGBA pixels.
    const inkRuns = (image, line, row) => {
      const runs = [];
      const n = row ? image.width : image.height;
      let run = 0;
      for (let i = 0; i <= n; ++i) {
        const at = row ? line * image.width + i : i * image.width + line;
        if (i < n && image.data[at * 4] === 0) ++run;
        else if (run) { runs.push(run); run = 0; }
      }
      return runs;
    };
    return (0, eval)(`(${source})`)(snappedFigure, devicePixel, inkRuns, ...args);
  }, body.toString(), ...args);
}

test('every segment of every digit is as thick as the desktop draws it, at every ratio', async () => {
  // Lit segments per digit: upper verticals (f, b), lower verticals (e, c), bars (a, g, d).
  const lit = [[2, 2, 2], [1, 1, 0], [1, 1, 3], [1, 1, 3], [2, 1, 1],
               [1, 1, 3], [1, 2, 3], [1, 1, 1], [2, 2, 3], [2, 1, 3]];
  const failures = await inPage((snappedFigure, devicePixel, inkRuns, ratios, lit, digits) => {
    const failures = [];
    for (let d = 0; d < 10; ++d) {
      const svg = digits[d];
      for (const s of ratios) {
        const thick = devicePixel(2, s);
        const g = snappedFigure(svg, devicePixel(12, s), devicePixel(21, s), s, [219, 219, 219], 'bars');
        const seen = [inkRuns(g, Math.trunc(5 * s), true), inkRuns(g, Math.trunc(15 * s), true),
                      inkRuns(g, Math.trunc(6.5 * s), false)];
        const wanted = lit[d].map((count) => Array(count).fill(thick));
        if (JSON.stringify(seen) !== JSON.stringify(wanted))
          failures.push(`${d} at ${s}: ${JSON.stringify(seen)} not ${JSON.stringify(wanted)}`);
      }
    }
    return failures;
  }, RATIOS, lit, digits);
  assert.deepEqual(failures, []);
});

test('shapes that meet on the grid keep meeting', async () => {
  const svg = "<svg xmlns='http://www.w3.org/2000/svg' width='3' height='1'><g fill='#000'>" +
      "<rect x='0' y='0' width='1' height='1'/><rect x='1' y='0' width='1' height='1'/>" +
      "<rect x='2' y='0' width='1' height='1'/></g></svg>";
  const runs = await inPage((snappedFigure, devicePixel, inkRuns, svg, ratios) =>
    ratios.map((s) => inkRuns(snappedFigure(svg, devicePixel(3, s), devicePixel(1, s), s,
                                            [255, 255, 255], 'grid'), 0, true)), svg, RATIOS);
  assert.deepEqual(runs, RATIOS.map((s) => [Math.floor(3 * s + 0.5)]));
});

test('only upright black and white shapes are drawn on the grid', async () => {
  const svg = (shape) => `<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>${shape}</svg>`;
  const taken = await inPage((snappedFigure, devicePixel, inkRuns, shapes) =>
    shapes.map((svg) => snappedFigure(svg, 10, 10, 1.25, [255, 255, 255], 'bars') !== null), [
    svg("<rect width='2' height='3' fill='#000'/>"),
    svg("<circle cx='4' cy='4' r='2' fill='#000'/>"),
    svg("<rect width='2' height='3' fill='#000' stroke='#000'/>"),
    svg("<g transform='rotate(10)'><rect width='2' height='3' fill='#000'/></g>"),
    svg("<rect width='2' height='3' fill='#f00'/>"),
    svg("<polygon points='1,1 2' fill='#000'/>"),
    svg("<rect width='2' height='3' fill='#000'>"),
  ]);
  assert.deepEqual(taken, [true, false, false, false, false, false, false]);
});
