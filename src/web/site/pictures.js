// The face's pictures made for one scale (device pixels per face pixel): photographs scaled
// smoothly from the least committed raster at or above the scale, LCD figures drawn at the
// exact size from their SVG sources, snapped to the pixel grid where they are made of bars
// and dots, else rendered and cut to two colours. Each picture is made once per scale.
import { PictureKind } from './handheld.js';
import { devicePixel } from './pixel_grid.js';
import { snappedFigure } from './snapped_figure.js';

const LCD_GREY = [0xdb, 0xdb, 0xdb];
const WHITE = [255, 255, 255];
const COMMITTED_RATIOS = [1, 2, 3];

const sources = new Map();  // fetched files, kept across scales
function fetchOnce(url, read) {
  if (!sources.has(url))
    sources.set(url, fetch(url).then((r) => {
      if (!r.ok) throw new Error(`${url}: ${r.status} ${r.statusText}`.trim());
      return read(r);
    }, (error) => { throw new Error(`${url}: ${error.message || error}`); }));
  return sources.get(url);
}

function canvasOf(width, height) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

// The photo's raster for a scale: the least committed one at or above it (photoRatio);
// failing that (a page offline that kept only another scale's), the others, larger first.
export function photoRatio(scale) {
  return COMMITTED_RATIOS.find((r) => r >= scale) ?? COMMITTED_RATIOS.at(-1);
}

async function photoSource(name, scale) {
  const ratio = photoRatio(scale);
  const order = [ratio, ...COMMITTED_RATIOS.filter((r) => r !== ratio).reverse()];
  let firstError = null;
  for (const r of order) {
    try {
      return await fetchOnce(`pictures/${r}x/${name}.jpg`,
                             async (response) => createImageBitmap(await response.blob()));
    } catch (error) {
      firstError ??= error;
    }
  }
  throw firstError;
}

async function photo(name, width, height, scale) {
  const bitmap = await photoSource(name, scale);
  const canvas = canvasOf(width, height);
  const context = canvas.getContext('2d');
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'high';
  context.drawImage(bitmap, 0, 0, width, height);
  return canvas;
}

// The drawing at exactly the scale, each pixel then black or paper; the last pixel may be cut.
async function thresholdedFigure(svgText, width, height, scale, paper) {
  const image = new Image();
  image.src = URL.createObjectURL(new Blob([svgText], { type: 'image/svg+xml' }));
  await image.decode();
  URL.revokeObjectURL(image.src);
  const canvas = canvasOf(width, height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.fillStyle = '#fff';
  context.fillRect(0, 0, width, height);
  context.drawImage(image, 0, 0, image.naturalWidth * scale, image.naturalHeight * scale);
  const pixels = context.getImageData(0, 0, width, height);
  const d = pixels.data;
  for (let i = 0; i < d.length; i += 4) {
    // The gray level as Qt's qGray weighs the channels.
    const dark = (d[i] * 11 + d[i + 1] * 16 + d[i + 2] * 5) / 32 < 128;
    const [r, g, b] = dark ? [0, 0, 0] : paper;
    d[i] = r; d[i + 1] = g; d[i + 2] = b; d[i + 3] = 255;
  }
  return pixels;
}

async function figure(name, kind, width, height, scale) {
  const svg = (await fetchOnce('art/figures.json', (r) => r.json()))[name];
  const glyph = kind === PictureKind.Glyph;
  const paper = glyph ? LCD_GREY : WHITE;
  const pixels = snappedFigure(svg, width, height, scale, paper, glyph ? 'bars' : 'grid') ??
      await thresholdedFigure(svg, width, height, scale, paper);
  const canvas = canvasOf(width, height);
  canvas.getContext('2d').putImageData(pixels, 0, 0);
  return canvas;
}

// The same picture with its white pixels let through, for an element that shows what lies
// beneath where its picture is white.
function seeThrough(canvas) {
  const copy = canvasOf(canvas.width, canvas.height);
  const context = copy.getContext('2d', { willReadFrequently: true });
  context.drawImage(canvas, 0, 0);
  const pixels = context.getImageData(0, 0, copy.width, copy.height);
  const d = pixels.data;
  for (let i = 0; i < d.length; i += 4)
    if (d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255) d[i + 3] = 0;
  context.putImageData(pixels, 0, 0);
  return copy;
}

const isPhoto = (e) => e.kind === PictureKind.Jpeg || e.kind === PictureKind.JpegStrong;

// Starts fetching the photos named at a scale, before the element table is at hand; a failure
// is told when the picture is made.
export function fetchPhotos(names, scale) {
  for (const name of names) photoSource(name, scale).catch(() => {});
}

export class PictureSet {
  // `elements`: the face's element table; every element with a picture kind has artwork.
  constructor(elements, scale) {
    this.scale = scale;
    this.pictures = new Map();
    this.making = new Map();  // index -> the making of its picture
    this.elements = elements;
  }

  // Starts fetching every file the pictures are made from; a failure is told when the
  // picture is made.
  fetchSources() {
    for (const e of this.elements) {
      if (isPhoto(e)) photoSource(e.name, this.scale).catch(() => {});
      else if (e.kind !== PictureKind.None)
        fetchOnce('art/figures.json', (r) => r.json()).catch(() => {});
    }
  }

  // Makes the pictures of the elements in `indexes` (all by default) that are not made yet.
  async load(indexes = null) {
    const wanted = this.elements.filter((e) => e.kind !== PictureKind.None &&
                                              (!indexes || indexes.has(e.index)));
    await Promise.all(wanted.map((e) => {
      if (!this.making.has(e.index)) this.making.set(e.index, this.make(e));
      return this.making.get(e.index);
    }));
  }

  async make(e) {
    const width = devicePixel(e.width, this.scale), height = devicePixel(e.height, this.scale);
    const canvas = isPhoto(e) ? await photo(e.name, width, height, this.scale)
                              : await figure(e.name, e.kind, width, height, this.scale);
    this.pictures.set(e.index, { opaque: canvas, seeThrough: null });
  }

  // The artwork of element `index`, as an element `seeThroughWanted` or not shows it.
  get(index, seeThroughWanted) {
    const picture = this.pictures.get(index);
    if (!picture) return null;
    if (!seeThroughWanted) return picture.opaque;
    picture.seeThrough ??= seeThrough(picture.opaque);
    return picture.seeThrough;
  }
}
