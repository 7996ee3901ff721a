// The face on a canvas of exactly as many pixels as the screen shows it with: scaled to fit
// the viewport, each picture made for that scale and drawn at a whole device pixel, pixel for
// pixel. Only what changed is drawn again, at the next animation frame.
import { deviceRect, devicePixel } from './pixel_grid.js';
import { PictureSet } from './pictures.js';

export const FACE_WIDTH = 662;
export const FACE_HEIGHT = 375;

export class FaceView {
  constructor(canvas, handheld) {
    this.canvas = canvas;
    this.handheld = handheld;
    this.elements = handheld.elements;
    this.frame = 0;
    this.drawDirtyAtFrame = () => this.drawDirty();

    this.pictures = null;
    this.coming = null;  // a picture set whose sources are being fetched
    this.onDrawn = () => {};
    this.onError = (error) => { throw error; };  // a picture that could not be made
  }

  // The part of the viewport the face has: all of it, less the controls under it on a phone
  // held upright.
  static area() {
    const controls = document.getElementById('controls')?.offsetHeight ?? 0;
    return { width: innerWidth, height: Math.max(1, innerHeight - controls) };
  }

  // The scale at which the face fills its area, in device pixels per face pixel.
  static fittingScale() {
    const area = FaceView.area();
    const fit = Math.min(area.width / FACE_WIDTH, area.height / FACE_HEIGHT);
    return fit * devicePixelRatio;
  }

  // Starts fetching what the pictures for the viewport's scale are made from.
  prefetch() {
    this.coming = new PictureSet(this.elements, FaceView.fittingScale());
    this.coming.fetchSources();
  }

  // Makes the pictures for the viewport's scale, unless they are made: first those the face
  // shows now, so that it is drawn at once, then the rest, after which it is drawn again.
  async loadPictures() {
    const scale = FaceView.fittingScale();
    if (this.pictures?.scale === scale) return;
    const pictures = this.coming?.scale === scale ? this.coming : new PictureSet(this.elements, scale);
    this.coming = null;
    const shown = new Set();
    for (const e of this.elements) {
      const picture = this.handheld.showing(e.index);
      if (picture >= 0) shown.add(picture);
    }
    await pictures.load(shown);
    this.pictures = pictures;
    pictures.load().then(() => { if (this.pictures === pictures) this.drawAll(); },
                         (error) => this.onError(error));
  }

  // Lays the canvas out for the viewport as it is, with the pictures for its scale.
  async layout() {
    await this.loadPictures();
    const scale = this.pictures.scale;
    if (FaceView.fittingScale() !== scale) return this.layout();  // resized meanwhile
    const ratio = devicePixelRatio;
    const width = devicePixel(FACE_WIDTH, scale), height = devicePixel(FACE_HEIGHT, scale);
    this.canvas.width = width;
    this.canvas.height = height;
    this.canvas.style.width = `${width / ratio}px`;
    this.canvas.style.height = `${height / ratio}px`;
    // Centred in its area, on a whole device pixel.
    const area = FaceView.area();
    const left = Math.floor((area.width * ratio - width) / 2) / ratio;
    const top = Math.floor((area.height * ratio - height) / 2) / ratio;
    this.canvas.style.left = `${left}px`;
    this.canvas.style.top = `${top}px`;
    this.canvas.style.transform = 'none';
    this.drawAll();
  }

  // The face point under a point of the page.
  facePoint(clientX, clientY) {
    const box = this.canvas.getBoundingClientRect();
    return {
      x: Math.floor((clientX - box.left) / box.width * FACE_WIDTH),
      y: Math.floor((clientY - box.top) / box.height * FACE_HEIGHT),
    };
  }

  // Asks for a frame to draw the device's changes in, once its step is over: asking costs the
  // browser a third of a millisecond or more.
  stepDone() {
    if (!this.frame && this.handheld.changed.includes(1))
      this.frame = requestAnimationFrame(this.drawDirtyAtFrame);
  }

  drawAll() {
    this.handheld.changed.fill(0);
    this.draw({ x: 0, y: 0, width: this.canvas.width, height: this.canvas.height });
  }

  // Draws again the area around every element changed since the last drawing.
  drawDirty() {
    this.frame = 0;
    const changed = this.handheld.changed;
    if (!this.pictures || !changed.includes(1)) return;
    let x = Infinity, y = Infinity, right = -Infinity, bottom = -Infinity;
    changed.forEach((flag, i) => {
      if (!flag) return;
      const r = this.rectOf(this.elements[i]);
      x = Math.min(x, r.x);
      y = Math.min(y, r.y);
      right = Math.max(right, r.x + r.width);
      bottom = Math.max(bottom, r.y + r.height);
    });
    changed.fill(0);
    this.draw({ x, y, width: right - x, height: bottom - y });
  }

  rectOf(element) {
    return deviceRect(element.left, element.top, element.width, element.height,
                      this.pictures.scale);
  }

  // Every visible element over the area, in drawing order, clipped to it.
  draw(area) {
    if (!this.pictures) return;
    const context = this.canvas.getContext('2d');
    context.save();
    context.beginPath();
    context.rect(area.x, area.y, area.width, area.height);
    context.clip();
    context.imageSmoothingEnabled = false;
    for (const element of this.elements) {
      const picture = this.handheld.showing(element.index);
      if (picture < 0) continue;
      const rect = this.rectOf(element);
      if (rect.x >= area.x + area.width || rect.x + rect.width <= area.x ||
          rect.y >= area.y + area.height || rect.y + rect.height <= area.y) continue;
      const image = this.pictures.get(picture, element.seeThrough);
      if (image) context.drawImage(image, rect.x, rect.y);
    }
    context.restore();
    this.onDrawn();
  }
}
