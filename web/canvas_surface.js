// The drawing surface on a Canvas 2D: world coordinates mapped onto the
// canvas as the core's setMapping gives them, sharp at devicePixelRatio and
// antialiased. Two layers: a background canvas (back colour, grid, traces)
// kept from frame to frame, and the page's canvas, which each frame starts as
// a copy of the background before the objects are drawn over it.

const PIXEL_LIMIT = 1e6;       // keeps far-away coordinates inside the rasteriser's range
const POINTS_TO_PIXELS = 96 / 72;
const FONT_FAMILY = '"IPAGothic", "IPAPGothic", monospace';

const cssColour = (rgb) => '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');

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

export class CanvasSurface {
  constructor(canvas) {
    this.canvas = canvas;
    this.frameCtx = canvas.getContext('2d', { alpha: false });
    this.background = document.createElement('canvas');
    this.backgroundCtx = this.background.getContext('2d', { alpha: false });
    this.ctx = this.frameCtx;  // the layer drawn into
    this.width = 1; this.height = 1; this.ratio = 1;
    this.left = 0; this.top = 0; this.mapWidth = 1; this.mapHeight = -1;
    this.x = 0; this.y = 0;
    this.fore = 0; this.back = 0xc0c0c0;
    this.drawWidth = 1; this.dotted = false; this.dashed = false; this.fontSize = 9;
    this.penKey = '';           // the stroke state last set on the context
    this.pathOpen = false;      // lines of the current pen gathered, not stroked yet
    this.fontReady = false;
    this.advances = new Map();  // text → advance in pixels, for the current font
  }

  // Client size in CSS pixels and the device pixel ratio; the contents are cleared.
  resize(width, height, ratio) {
    this.pathOpen = false;
    this.width = Math.max(1, Math.floor(width));
    this.height = Math.max(1, Math.floor(height));
    this.ratio = ratio;
    for (const layer of [this.canvas, this.background]) {
      layer.width = Math.round(this.width * ratio);
      layer.height = Math.round(this.height * ratio);
    }
    this.canvas.style.width = this.width + 'px';
    this.canvas.style.height = this.height + 'px';
    for (const ctx of [this.frameCtx, this.backgroundCtx]) {
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
      ctx.fillStyle = cssColour(this.back);
      ctx.fillRect(0, 0, this.width, this.height);
    }
    this.use(this.frameCtx);
  }

  // Pens and fonts are set on each context anew after a change of layer.
  use(ctx) {
    this.ctx = ctx;
    this.penKey = '';
    this.fontReady = false;
  }

  beginBackground() {
    if (this.ctx === this.backgroundCtx) return;
    this.stroke();
    this.use(this.backgroundCtx);
  }

  beginFrame() {
    this.stroke();
    const ctx = this.frameCtx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = 'copy';
    ctx.drawImage(this.background, 0, 0);
    ctx.globalCompositeOperation = 'source-over';
    ctx.setTransform(this.ratio, 0, 0, this.ratio, 0, 0);
    this.use(ctx);
  }

  toPixel(x, y) {
    return [(x - this.left) * this.width / this.mapWidth, (y - this.top) * this.height / this.mapHeight];
  }
  toWorld(px, py) {
    return [this.left + px * this.mapWidth / this.width, this.top + py * this.mapHeight / this.height];
  }

  clientWidth() { return this.width; }
  clientHeight() { return this.height; }
  setMapping(left, top, width, height) {
    this.left = left; this.top = top;
    this.mapWidth = width === 0 ? 1 : width;
    this.mapHeight = height === 0 ? -1 : height;
  }

  cls() {
    this.stroke();
    this.ctx.fillStyle = cssColour(this.back);
    this.ctx.fillRect(0, 0, this.width, this.height);
  }

  // Lines in a row with the same pen are stroked as one path: far fewer
  // rasteriser runs in a drag step. Anything else drawn strokes them first.
  stroke() {
    if (!this.pathOpen) return;
    this.ctx.stroke();
    this.pathOpen = false;
  }

  pen(colour) {
    const key = `${colour}/${this.drawWidth}/${this.dotted}/${this.dashed}`;
    if (key === this.penKey) return;
    this.stroke();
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
    this.pen(colour);
    const ctx = this.ctx;
    const period = this.dotted ? 3 * this.drawWidth : this.dashed ? 6 * this.drawWidth : 0;
    if (period > 0) {
      // The dash phase belongs to each line: dotted and dashed lines are stroked one by one.
      this.stroke();
      ctx.lineDashOffset = Math.hypot(v[0] - c[0], v[1] - c[1]) % period;
    }
    if (!this.pathOpen) {
      ctx.beginPath();
      this.pathOpen = true;
    }
    ctx.moveTo(v[0], v[1]);
    ctx.lineTo(v[2], v[3]);
    if (period > 0) this.stroke();
  }

  box(x1, y1, x2, y2, colour, filled) {
    this.stroke();
    const [ax, ay] = this.toPixel(x1, y1), [bx, by] = this.toPixel(x2, y2);
    const l = Math.min(ax, bx), t = Math.min(ay, by), w = Math.abs(bx - ax), h = Math.abs(by - ay);
    if (!Number.isFinite(l + t + w + h)) return;
    if (filled) {
      this.ctx.fillStyle = cssColour(colour);
      this.ctx.fillRect(l, t, w, h);
    } else {
      this.pen(colour);
      this.ctx.strokeRect(l, t, w, h);
    }
  }

  circle(cx, cy, radius, colour) {
    const [x, y] = this.toPixel(cx, cy);
    const rx = radius * this.width / Math.abs(this.mapWidth), ry = radius * this.height / Math.abs(this.mapHeight);
    if (!Number.isFinite(x + y + rx + ry) || rx < 0 || ry < 0) return;
    if (Math.abs(x) > PIXEL_LIMIT + rx || Math.abs(y) > PIXEL_LIMIT + ry || rx > PIXEL_LIMIT) return;
    this.pen(colour);
    const ctx = this.ctx;
    const patterned = this.dotted || this.dashed;
    if (patterned) this.stroke();
    if (!this.pathOpen) {
      ctx.beginPath();
      this.pathOpen = true;
    }
    ctx.moveTo(x + rx, y);
    ctx.ellipse(x, y, rx, ry, 0, 0, 2 * Math.PI);
    if (patterned) this.stroke();
  }

  pset(px, py, colour) {
    this.stroke();
    const [x, y] = this.toPixel(px, py);
    if (!Number.isFinite(x + y) || Math.abs(x) > PIXEL_LIMIT || Math.abs(y) > PIXEL_LIMIT) return;
    const size = this.drawWidth;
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

  setTextPosition(x, y) { this.x = x; this.y = y; }
  textX() { return this.x; }
  textY() { return this.y; }

  font() {
    if (this.fontReady) return;
    const ctx = this.ctx;
    ctx.font = `${this.fontSize * POINTS_TO_PIXELS}px ${FONT_FAMILY}`;
    ctx.textBaseline = 'alphabetic';
    const m = ctx.measureText('Mg');
    this.ascent = m.fontBoundingBoxAscent;
    this.lineHeight = m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
    this.fontReady = true;
  }

  advance(text) {
    let a = this.advances.get(text);
    if (a === undefined) {
      a = this.ctx.measureText(text).width;
      if (this.advances.size > 4096) this.advances.clear();
      this.advances.set(text, a);
    }
    return a;
  }

  print(text, continueLine) {
    this.stroke();
    this.font();
    const [x, y] = this.toPixel(this.x, this.y);
    const ctx = this.ctx;
    const advance = text.length === 0 ? 0 : this.advance(text);
    if (text.length > 0 && Number.isFinite(x + y)) {
      const baseline = y + this.ascent;
      ctx.fillStyle = cssColour(this.fore);
      ctx.fillText(text, x, baseline);
    }
    const unitsX = Math.abs(this.mapWidth) / this.width, unitsY = Math.abs(this.mapHeight) / this.height;
    if (continueLine) {
      this.x += advance * unitsX;
    } else {
      this.x = this.left;
      this.y -= this.lineHeight * unitsY * (this.mapHeight < 0 ? 1 : -1);
    }
  }

  setForeColor(c) { this.fore = c; }
  setBackColor(c) { this.back = c; }
  setDrawWidth(w) { this.drawWidth = w; }
  // 0 solid, 1 dotted, 2 dashed.
  setDrawStyle(style) { this.dotted = style === 1; this.dashed = style === 2; }
  setFontSize(points) {
    if (points === this.fontSize) return;
    this.fontSize = points;
    this.fontReady = false;
    this.advances.clear();
  }

  // Strokes what is gathered: before the page shows the canvas (the end of
  // each event, a box opening).
  flush() { this.stroke(); }

  // Waits for nothing but makes the canvas draw what was queued (a pixel read
  // forces it): the benchmark's end of a frame.
  finishFrame() { this.stroke(); this.frameCtx.getImageData(0, 0, 1, 1); }
}
