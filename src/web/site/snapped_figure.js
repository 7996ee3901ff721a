// An LCD figure drawn on the pixel grid from an SVG drawing of upright bars and dots
// (rectangles and polygons, black on white): the same rules as the desktop program's
// pictures, so a segment is as crisp, and as thick everywhere, at any scale.
//  - 'bars': each shape keeps its own size rounded to whole device pixels, centred where the
//    scale puts it (digits, the colon, reel symbols: every bar of one thickness alike);
//  - 'grid': every edge on the nearest device pixel (marks that meet keep meeting).
// Returns null for a drawing with anything else (curves, strokes, transforms, other colours).
import { devicePixel } from './pixel_grid.js';

function inkOf(fill) {
  if (['#000', '#000000', 'black'].includes(fill)) return true;
  if (['#fff', '#ffffff', 'white'].includes(fill)) return false;
  return undefined;
}

function readShapes(svgText) {
  const doc = new DOMParser().parseFromString(svgText, 'image/svg+xml');
  if (doc.querySelector('parsererror')) return null;
  const shapes = [];
  const walk = (node, inheritedInk) => {
    for (const el of node.children) {
      if (el.hasAttribute('transform')) return false;
      if (el.hasAttribute('stroke') && el.getAttribute('stroke') !== 'none') return false;
      let ink = inheritedInk;
      if (el.hasAttribute('fill')) {
        ink = inkOf(el.getAttribute('fill'));
        if (ink === undefined) return false;
      }
      const name = el.localName;
      if (name === 'g') {
        if (!walk(el, ink)) return false;
        continue;
      }
      let points = null;
      if (name === 'rect') points = rectPoints(el);
      else if (name === 'polygon') points = polygonPoints(el.getAttribute('points') || '');
      else if (name === 'desc' || name === 'title') continue;
      if (!points || ink === undefined) return false;
      shapes.push({ points, ink });
    }
    return true;
  };
  return walk(doc.documentElement, undefined) ? shapes : null;
}

function rectPoints(el) {
  const n = (a, fallback) => (el.hasAttribute(a) ? Number(el.getAttribute(a)) : fallback);
  const x = n('x', 0), y = n('y', 0), w = n('width', NaN), h = n('height', NaN);
  if (![x, y, w, h].every(Number.isFinite) || w <= 0 || h <= 0) return null;
  return [[x, y], [x + w, y], [x + w, y + h], [x, y + h]];
}

function polygonPoints(text) {
  const numbers = text.trim().split(/[\s,]+/).map(Number);
  if (numbers.length < 6 || numbers.length % 2 !== 0 || !numbers.every(Number.isFinite))
    return null;
  const points = [];
  for (let i = 0; i < numbers.length; i += 2) points.push([numbers[i], numbers[i + 1]]);
  return points;
}

// One axis of a shape, from its extent in units to its place in device pixels.
function snapSpan(from, to, scale, limit, snap) {
  let start, length;
  if (snap === 'grid') {
    start = devicePixel(from, scale);
    length = devicePixel(to, scale) - start;
  } else {
    length = Math.max(1, devicePixel(to - from, scale));
    start = Math.floor((from + to) / 2 * scale - length / 2 + 0.5);
    start = Math.min(Math.max(start, 0), Math.max(0, limit - length));
  }
  return (v) => (to === from ? start : start + (v - from) / (to - from) * length);
}

// Whether a point lies inside the polygon (even-odd), as an aliased fill decides a pixel by
// its centre.
function inside(polygon, x, y) {
  let hit = false;
  for (let i = 0, j = polygon.length - 1; i < polygon.length; j = i++) {
    const [xi, yi] = polygon[i], [xj, yj] = polygon[j];
    if ((yi > y) !== (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) hit = !hit;
  }
  return hit;
}

// The figure as RGBA pixels of `width` x `height`, ink black on `paper` ([r, g, b]).
export function snappedFigure(svgText, width, height, scale, paper, snap) {
  const shapes = readShapes(svgText);
  if (!shapes || width <= 0 || height <= 0) return null;
  const ink = new Uint8Array(width * height);  // 1 black, 0 paper
  for (const shape of shapes) {
    const xs = shape.points.map((p) => p[0]), ys = shape.points.map((p) => p[1]);
    const mapX = snapSpan(Math.min(...xs), Math.max(...xs), scale, width, snap);
    const mapY = snapSpan(Math.min(...ys), Math.max(...ys), scale, height, snap);
    const placed = shape.points.map(([x, y]) => [mapX(x), mapY(y)]);
    const left = Math.max(0, Math.floor(Math.min(...placed.map((p) => p[0]))));
    const right = Math.min(width, Math.ceil(Math.max(...placed.map((p) => p[0]))));
    const top = Math.max(0, Math.floor(Math.min(...placed.map((p) => p[1]))));
    const bottom = Math.min(height, Math.ceil(Math.max(...placed.map((p) => p[1]))));
    for (let y = top; y < bottom; ++y)
      for (let x = left; x < right; ++x)
        if (inside(placed, x + 0.5, y + 0.5)) ink[y * width + x] = shape.ink ? 1 : 0;
  }
  const pixels = new ImageData(width, height);
  for (let i = 0; i < ink.length; ++i) {
    const [r, g, b] = ink[i] ? [0, 0, 0] : paper;
    pixels.data.set([r, g, b, 255], i * 4);
  }
  return pixels;
}
