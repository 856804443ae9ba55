// Draws the surface's commands on a Canvas 2D, in the page or in a worker:
// world coordinates mapped onto the canvas as the core's setMapping gives
// them, sharp at the pixel ratio and antialiased. Two layers: a background
// canvas (back colour, grid, traces) kept from frame to frame, and the canvas
// shown, which each frame starts as the background. Only where the last
// frame drew, or where the background changed since, is the background
// copied again: everywhere else the canvas still shows it. The copy is put
// from the background's pixels, read once where the background changed:
// putting pixels costs the software rasteriser a fraction of drawing one
// canvas onto another.
import { ARGUMENTS, Op } from './frame_commands.js';
import { DirtyRegion } from './dirty_region.js';

const PIXEL_LIMIT = 1e6;       // keeps far-away coordinates inside the rasteriser's range
const POINTS_TO_PIXELS = 96 / 72;
const FONT_FAMILY = '"IPAGothic", "IPAPGothic", monospace';
const BAND_CSS_PIXELS = 8;     // rows of a band of the region, in CSS pixels
const ANTIALIAS_REACH = 2;     // device pixels beyond a shape's edge its antialiasing may touch
const RESTORE_STRIP = 64;      // rows of device pixels copied from the background as one rectangle
const RESTORE_CELL = 64;       // columns of a strip copied back together where any of them was drawn on
const RESTORE_CALL = 4096;     // pixels whose copy costs about as much as the call that copies a rectangle

export const cssColour = (rgb) => '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
export const fontOf = (points) => `${points * POINTS_TO_PIXELS}px ${FONT_FAMILY}`;

// Liang–Barsky: the part of the segment inside the rectangle, or null.
function clip(x0, y0, x1, y1, left = -PIXEL_LIMIT, top = -PIXEL_LIMIT, right = PIXEL_LIMIT, bottom = PIXEL_LIMIT) {
  let t0 = 0, t1 = 1;
  const dx = x1 - x0, dy = y1 - y0;
  const edge = (p, q) => {
    if (p === 0) return q >= 0;
    const r = q / p;
    if (p < 0) { if (r > t1) return false; if (r > t0) t0 = r; } else { if (r < t0) return false; if (r < t1) t1 = r; }
    return true;
  };
  if (!edge(-dx, x0 - left) || !edge(dx, right - x0) || !edge(-dy, y0 - top) || !edge(dy, bottom - y0)) return null;
  return [x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy];
}

export class FramePainter {
  // `canvas` is shown (an HTMLCanvasElement or an OffscreenCanvas);
  // `makeCanvas(width, height)` makes the background's.
  constructor(canvas, makeCanvas) {
    this.canvas = canvas;
    this.frameCtx = canvas.getContext('2d', { alpha: false });
    this.background = makeCanvas(1, 1);
    this.backgroundCtx = this.background.getContext('2d', { alpha: false });
    this.ctx = this.frameCtx;  // the layer drawn into
    this.frameDrawn = new DirtyRegion();         // where the canvas differs from the background
    this.backgroundChanged = new DirtyRegion();  // where the background changed since the canvas was made from it
    this.region = this.frameDrawn;               // the region of the layer drawn into
    this.restoreRects = [];                      // where the background is copied back, kept between frames
    this.backgroundPixels = null;                // the background's ImageData, where it is read
    this.width = 1; this.height = 1; this.ratio = 1;
    this.left = 0; this.top = 0; this.mapWidth = 1; this.mapHeight = -1;
    this.back = 0xc0c0c0;
    this.drawWidth = 1; this.dotted = false; this.dashed = false; this.fontSize = 9;
    this.penKey = '';           // the stroke state last set on the context
    this.fontReady = false;
    this.textBoxes = new Map();  // text → its ink's reach about the pen, for the current font
  }

  // Draws a batch of commands; the frames it began.
  run(numbers, texts) {
    let frames = 0;
    for (let at = 0; at < numbers.length;) {
      const op = numbers[at];
      const a = numbers[at + 1], b = numbers[at + 2], c = numbers[at + 3], d = numbers[at + 4], e = numbers[at + 5], f = numbers[at + 6];
      switch (op) {
        case Op.RESIZE: this.resize(a, b, c); break;
        case Op.MAPPING: this.left = a; this.top = b; this.mapWidth = c; this.mapHeight = d; break;
        case Op.CLS: this.cls(); break;
        case Op.LINE: this.line(a, b, c, d, e); break;
        case Op.BOX: this.box(a, b, c, d, e, f !== 0); break;
        case Op.CIRCLE: this.circle(a, b, c, d); break;
        case Op.PSET: this.pset(a, b, c); break;
        case Op.PRINT: this.print(a, b, texts[c], d); break;
        case Op.BACK_COLOUR: this.back = a; break;
        case Op.DRAW_WIDTH: this.drawWidth = a; break;
        case Op.DRAW_STYLE: this.dotted = a === 1; this.dashed = a === 2; break;
        case Op.FONT_SIZE: this.setFontSize(a); break;
        case Op.BACKGROUND: this.beginBackground(); break;
        case Op.FRAME: this.beginFrame(); frames++; break;
        default: throw new Error(`unknown drawing command ${op}`);
      }
      at += 1 + ARGUMENTS[op];
    }
    return frames;
  }

  resize(width, height, ratio) {
    this.width = width; this.height = height; this.ratio = ratio;
    const w = Math.round(width * ratio), h = Math.round(height * ratio);
    for (const layer of [this.canvas, this.background]) { layer.width = w; layer.height = h; }
    for (const ctx of [this.frameCtx, this.backgroundCtx]) {
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
      ctx.fillStyle = cssColour(this.back);
      ctx.fillRect(0, 0, width, height);
    }
    this.backgroundPixels = null;
    const band = Math.max(1, Math.round(BAND_CSS_PIXELS * ratio));
    this.frameDrawn.resize(w, h, band);
    this.backgroundChanged.resize(w, h, band);
    this.use(this.frameCtx);
  }

  // Pens and fonts are set on each context anew after a change of layer.
  use(ctx) {
    this.ctx = ctx;
    this.region = ctx === this.frameCtx ? this.frameDrawn : this.backgroundChanged;
    this.penKey = '';
    this.fontReady = false;
  }

  beginBackground() {
    if (this.ctx === this.backgroundCtx) return;
    this.use(this.backgroundCtx);
  }

  beginFrame() {
    const region = this.frameDrawn;
    if (!this.backgroundChanged.empty()) {
      this.readBackground(this.backgroundChanged);
      region.add(this.backgroundChanged);
      this.backgroundChanged.clear();
    }
    if (!region.empty()) {
      this.restore(region);
      region.clear();
    }
    this.use(this.frameCtx);
  }

  // Calls `f(x, y, width, height)` for rectangles that cover the region,
  // in strips of rows, or once for the whole layer where they come to half
  // of it or more, each counted with what its call costs (a pixel copied
  // with the whole layer costs about half what it costs in a rectangle).
  forEachCopy(region, f) {
    const { width, height } = this.canvas, rects = this.restoreRects;
    const area = region.coverInStrips(RESTORE_STRIP, RESTORE_CELL, rects);
    if (2 * (area + (rects.length / 4) * RESTORE_CALL) >= width * height) {
      f(0, 0, width, height);
      return;
    }
    for (let i = 0; i < rects.length; i += 4) f(rects[i], rects[i + 1], rects[i + 2] - rects[i], rects[i + 3] - rects[i + 1]);
  }

  // Brings the background's pixels up to date where the background changed
  // (all of them are read anew where it all changed, as after a full redraw).
  readBackground(changed) {
    const { width, height } = this.canvas, kept = this.backgroundPixels;
    if (kept === null || kept.width !== width || kept.height !== height) {
      this.backgroundPixels = this.backgroundCtx.getImageData(0, 0, width, height);
      return;
    }
    const into = new Uint32Array(kept.data.buffer);
    this.forEachCopy(changed, (x, y, w, h) => {
      if (w === width && h === height) {
        this.backgroundPixels = this.backgroundCtx.getImageData(0, 0, width, height);
        return;
      }
      const part = new Uint32Array(this.backgroundCtx.getImageData(x, y, w, h).data.buffer);
      for (let row = 0; row < h; row++) into.set(part.subarray(row * w, (row + 1) * w), (y + row) * width + x);
    });
  }

  // Copies the region from the background.
  restore(region) {
    if (this.backgroundPixels === null) this.readBackground(region);
    const pixels = this.backgroundPixels;
    this.forEachCopy(region, (x, y, w, h) => this.frameCtx.putImageData(pixels, 0, 0, x, y, w, h));
  }

  toPixel(x, y) {
    return [(x - this.left) * this.width / this.mapWidth, (y - this.top) * this.height / this.mapHeight];
  }

  // What a shape reaches beyond its geometry, in device pixels.
  reach() { return this.drawWidth * this.ratio / 2 + ANTIALIAS_REACH; }

  cls() {
    this.ctx.fillStyle = cssColour(this.back);
    this.ctx.fillRect(0, 0, this.width, this.height);
    this.region.markAll();
  }

  // Each line and circle is stroked alone: one path of many long lines costs
  // the rasteriser far more than each of them, and where shapes cross, each
  // is blended over the other as the desktop does.
  pen(colour) {
    const key = `${colour}/${this.drawWidth}/${this.dotted}/${this.dashed}`;
    if (key === this.penKey) return;
    const ctx = this.ctx;
    ctx.strokeStyle = cssColour(colour);
    ctx.lineWidth = this.drawWidth;
    ctx.lineCap = 'butt';
    ctx.setLineDash(this.dotted ? [this.drawWidth, 2 * this.drawWidth] : this.dashed ? [4 * this.drawWidth, 2 * this.drawWidth] : []);
    this.penKey = key;
  }

  line(x1, y1, x2, y2, colour) {
    const [ax, ay] = this.toPixel(x1, y1), [bx, by] = this.toPixel(x2, y2);
    if (!Number.isFinite(ax + ay + bx + by)) return;
    const c = clip(ax, ay, bx, by);
    if (c === null || (c[0] === c[2] && c[1] === c[3])) return;
    // Only the part that can show is stroked (lines run far beyond the
    // window); a dotted line keeps the phase its dots have from its start.
    const margin = this.drawWidth + 4;
    const v = clip(c[0], c[1], c[2], c[3], -margin, -margin, this.width + margin, this.height + margin);
    if (v === null) return;
    const k = this.ratio;
    this.region.markSegment(v[0] * k, v[1] * k, v[2] * k, v[3] * k, this.reach());
    this.pen(colour);
    const ctx = this.ctx;
    // A dotted or dashed line keeps the phase its pattern has from its start.
    const period = this.dotted ? 3 * this.drawWidth : this.dashed ? 6 * this.drawWidth : 0;
    if (period > 0) ctx.lineDashOffset = Math.hypot(v[0] - c[0], v[1] - c[1]) % period;
    ctx.beginPath();
    ctx.moveTo(v[0], v[1]);
    ctx.lineTo(v[2], v[3]);
    ctx.stroke();
  }

  box(x1, y1, x2, y2, colour, filled) {
    const [ax, ay] = this.toPixel(x1, y1), [bx, by] = this.toPixel(x2, y2);
    const l = Math.min(ax, bx), t = Math.min(ay, by), w = Math.abs(bx - ax), h = Math.abs(by - ay);
    if (!Number.isFinite(l + t + w + h)) return;
    const k = this.ratio;
    if (filled) {
      this.region.markRect(l * k - ANTIALIAS_REACH, t * k - ANTIALIAS_REACH, (l + w) * k + ANTIALIAS_REACH, (t + h) * k + ANTIALIAS_REACH);
      this.ctx.fillStyle = cssColour(colour);
      this.ctx.fillRect(l, t, w, h);
    } else {
      const r = this.reach(), region = this.region;
      region.markSegment(l * k, t * k, (l + w) * k, t * k, r);
      region.markSegment(l * k, (t + h) * k, (l + w) * k, (t + h) * k, r);
      region.markSegment(l * k, t * k, l * k, (t + h) * k, r);
      region.markSegment((l + w) * k, t * k, (l + w) * k, (t + h) * k, r);
      this.pen(colour);
      this.ctx.strokeRect(l, t, w, h);
    }
  }

  circle(cx, cy, radius, colour) {
    const [x, y] = this.toPixel(cx, cy);
    const rx = radius * this.width / Math.abs(this.mapWidth), ry = radius * this.height / Math.abs(this.mapHeight);
    if (!Number.isFinite(x + y + rx + ry) || rx < 0 || ry < 0) return;
    if (Math.abs(x) > PIXEL_LIMIT + rx || Math.abs(y) > PIXEL_LIMIT + ry || rx > PIXEL_LIMIT) return;
    const k = this.ratio;
    this.region.markRing(x * k, y * k, rx * k, ry * k, this.reach());
    this.pen(colour);
    const ctx = this.ctx;
    if (this.dotted || this.dashed) ctx.lineDashOffset = 0;  // not the last line's phase
    ctx.beginPath();
    ctx.moveTo(x + rx, y);
    ctx.ellipse(x, y, rx, ry, 0, 0, 2 * Math.PI);
    ctx.stroke();
  }

  pset(px, py, colour) {
    const [x, y] = this.toPixel(px, py);
    if (!Number.isFinite(x + y) || Math.abs(x) > PIXEL_LIMIT || Math.abs(y) > PIXEL_LIMIT) return;
    const size = this.drawWidth, k = this.ratio, around = Math.max(size, 1) * k / 2 + ANTIALIAS_REACH;
    this.region.markRect(x * k - around, y * k - around, x * k + around, y * k + around);
    const ctx = this.ctx;
    ctx.fillStyle = cssColour(colour);
    if (size <= 1) {
      ctx.fillRect(x - 0.5, y - 0.5, 1, 1);
    } else {
      ctx.beginPath();
      ctx.arc(x, y, size / 2, 0, 2 * Math.PI);
      ctx.fill();
    }
  }

  setFontSize(points) {
    if (points === this.fontSize) return;
    this.fontSize = points;
    this.fontReady = false;
    this.textBoxes.clear();
  }

  font() {
    if (this.fontReady) return;
    const ctx = this.ctx;
    ctx.font = fontOf(this.fontSize);
    ctx.textBaseline = 'alphabetic';
    this.ascent = ctx.measureText('Mg').fontBoundingBoxAscent;
    this.fontReady = true;
  }

  // How far the ink of `text` reaches about its pen position (CSS pixels).
  textBox(text) {
    let box = this.textBoxes.get(text);
    if (box === undefined) {
      const m = this.ctx.measureText(text);
      box = { left: m.actualBoundingBoxLeft, right: m.actualBoundingBoxRight, up: m.actualBoundingBoxAscent, down: m.actualBoundingBoxDescent };
      if (this.textBoxes.size > 4096) this.textBoxes.clear();
      this.textBoxes.set(text, box);
    }
    return box;
  }

  print(tx, ty, text, colour) {
    this.font();
    const [x, y] = this.toPixel(tx, ty);
    if (text.length === 0 || !Number.isFinite(x + y)) return;
    const baseline = y + this.ascent, box = this.textBox(text), k = this.ratio;
    this.region.markRect((x - box.left) * k - ANTIALIAS_REACH, (baseline - box.up) * k - ANTIALIAS_REACH,
      (x + box.right) * k + ANTIALIAS_REACH, (baseline + box.down) * k + ANTIALIAS_REACH);
    this.ctx.fillStyle = cssColour(colour);
    this.ctx.fillText(text, x, baseline);
  }

  // The canvas's pixels.
  pixels() {
    return this.frameCtx.getImageData(0, 0, this.canvas.width, this.canvas.height);
  }

  // Makes the canvas draw what was queued (a pixel read forces it).
  finish() {
    this.frameCtx.getImageData(0, 0, 1, 1);
  }
}
