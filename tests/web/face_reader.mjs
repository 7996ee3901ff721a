// Reads the handheld's face off the page's canvas, as a player's eyes would: the places of
// the elements come from the device's element table, the rest from the pixels.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TABLE = path.resolve(path.dirname(fileURLToPath(import.meta.url)),
                           '../../src/face/element_table.cpp');

// name -> { left, top, width, height }, from the rows of the element table.
export const elements = Object.fromEntries(
    [...readFileSync(TABLE, 'utf8').matchAll(/\{El::\w+,\s*"(\w+)",\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)/g)]
        .map(([, name, l, t, w, h]) => [name, { left: +l, top: +t, width: +w, height: +h }]));

export function centre(name) {
  const e = elements[name];
  return { x: e.left + e.width / 2, y: e.top + e.height / 2 };
}

// The page point (CSS pixels) of a face point.
export async function pagePoint(page, { x, y }) {
  return page.$eval('#face', (canvas, x, y) => {
    const box = canvas.getBoundingClientRect();
    return { x: box.left + x / 662 * box.width, y: box.top + y / 375 * box.height };
  }, x, y);
}

// The five digit positions as the display shows them: a digit, ' ' for a dark position.
// Each of the seven segments is looked at in its middle.
export async function readDigits(page) {
  const positions = ['Im_NumPos1', 'Im_NumPos2', 'Im_NumPos3', 'Im_NumPos4', 'Im_NumPos5']
      .map((n) => elements[n]);
  return page.$eval('#face', (canvas, positions) => {
    const scale = canvas.width / 662;
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const dark = (x, y) => {
      const i = (Math.floor(y * scale) * canvas.width + Math.floor(x * scale)) * 4;
      return pixels.data[i] + pixels.data[i + 1] + pixels.data[i + 2] < 3 * 80;
    };
    // f and b a little below their middles: the TIME mark touches the first position's top left.
    const segments = { a: [6.5, 1], b: [11, 6], c: [10, 15], d: [5.5, 20], e: [1, 15], f: [2, 6], g: [6, 10] };
    const digits = { abcdef: '0', bc: '1', abdeg: '2', abcdg: '3', bcfg: '4', acdfg: '5',
                     acdefg: '6', abc: '7', abcdefg: '8', abcdfg: '9', '': ' ' };
    return positions.map((p) => {
      const lit = Object.entries(segments).filter(([, [x, y]]) => dark(p.left + x, p.top + y))
          .map(([s]) => s).join('');
      return digits[lit] ?? '?';
    }).join('');
  }, positions);
}

// How many dark pixels each element's place shows, leaving out the places of its `except`:
// one look at the canvas for all of them. `areas`: [{ name, except: [names] }].
export async function darkCounts(page, areas) {
  const places = areas.map(({ name, except = [] }) =>
      ({ area: elements[name], holes: except.map((n) => elements[n]) }));
  return page.$eval('#face', (canvas, places) => {
    const scale = canvas.width / 662;
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return places.map(({ area, holes }) => {
      const x0 = Math.floor(area.left * scale), y0 = Math.floor(area.top * scale);
      const w = Math.floor(area.width * scale), h = Math.floor(area.height * scale);
      let count = 0;
      for (let y = y0; y < y0 + h; ++y)
        for (let x = x0; x < x0 + w; ++x) {
          const fx = x / scale, fy = y / scale;
          if (holes.some((o) => fx >= o.left && fx < o.left + o.width && fy >= o.top && fy < o.top + o.height))
            continue;
          const i = (y * canvas.width + x) * 4;
          if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 3 * 80) ++count;
        }
      return count;
    });
  }, places);
}

export async function darkPixels(page, name, except = []) {
  return (await darkCounts(page, [{ name, except }]))[0];
}

export const COINS = ['11', '12', '13', '14', '21', '22', '23', '24', '31', '32', '33', '34']
    .map((c) => `Im_Moneta${c}`);

const MEN = ['Im_Man1', 'Im_Man2', 'Im_Man3'];

// The column (1..3) with the most of its figure showing, 0 when none shows.
function busiest(counts) {
  const best = Math.max(...counts);
  return best > 0 ? counts.indexOf(best) + 1 : 0;
}

// The column (1..3) the man stands in, by where his figure shows.
export async function manColumn(page) {
  return busiest(await darkCounts(page, MEN.map((name) => ({ name, except: COINS }))));
}

// What a player watches in the coin game, in one look: the man's column and, for the first
// two stages of the fall (above his hands, so no part of him shows there), the columns with a
// coin in them.
export async function coinGame(page) {
  const early = [1, 2].flatMap((stage) => [1, 2, 3].map((column) => ({ stage, column })));
  const counts = await darkCounts(page, [
    ...MEN.map((name) => ({ name, except: COINS })),
    ...early.map(({ stage, column }) => ({ name: `Im_Moneta${column}${stage}` })),
  ]);
  return {
    man: busiest(counts.slice(0, 3)),
    coins: early.filter((_, i) => counts[3 + i] > 0),
  };
}
