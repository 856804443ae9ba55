// The drawing surface of the page: the core's drawing calls, in world
// coordinates, become a batch of commands for a FramePainter, which draws
// them on the canvas after each event. The painter runs in a worker of its
// own where the browser can hand it the canvas (the page's thread then only
// replays the figure and records), in the page otherwise and for the
// benchmark hook (?bench=…), which times the drawing with the replay.
// The text position stays here: the core asks how far a text reached.
import { CommandList, Op } from './frame_commands.js';
import { FramePainter, fontOf } from './frame_painter.js';

const makeCanvas = (width, height) => {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(width, height);
  return Object.assign(document.createElement('canvas'), { width, height });
};

export class CanvasSurface {
  constructor(canvas) {
    this.canvas = canvas;
    this.width = 1; this.height = 1; this.ratio = 1;
    this.left = 0; this.top = 0; this.mapWidth = 1; this.mapHeight = -1;
    this.x = 0; this.y = 0;
    this.fore = 0; this.fontSize = 9;
    this.commands = new CommandList();
    this.measuring = makeCanvas(1, 1).getContext('2d');
    this.fontReady = false;
    this.advances = new Map();  // text → advance in pixels, for the current font
    this.framesShown = 0;
    this.painterMilliseconds = 0;  // what the worker's drawing took, for benchmarks
    // ?painter=page keeps the painter on the page's thread, where a
    // benchmark's CPU slow-down reaches the raster too.
    const query = new URLSearchParams(location.search);
    const inPage = query.has('bench') || query.get('painter') === 'page' || typeof Worker === 'undefined' ||
      typeof canvas.transferControlToOffscreen !== 'function';
    if (inPage) {
      // ?bench=…&paint=no: each frame's commands are made and dropped, to time
      // what precedes the raster (bench/jsxgraph/compare.js sets that beside
      // JSXGraph's update, which leaves its raster to the browser too).
      this.painter = query.get('paint') === 'no'
        ? { run: () => 1, finish() {}, pixels: () => null } : new FramePainter(canvas, makeCanvas);
    } else {
      this.startWorker(query.has('slowdown') ? Number(query.get('slowdown')) : null);
    }
    // What the canvas shows, for tests and tools: a promise of its ImageData.
    canvas.readPixels = () => this.pixels();
  }

  startWorker(slowdown) {
    this.worker = new Worker(new URL('frame_worker.js', import.meta.url), { type: 'module' });
    const offscreen = this.canvas.transferControlToOffscreen();
    this.worker.postMessage({ canvas: offscreen, slowdown }, [offscreen]);
    this.busy = false;      // a batch is with the worker
    this.waiting = [];      // callbacks for when nothing is left to draw
    this.reads = new Map();
    this.nextRead = 0;
    this.worker.onmessage = ({ data }) => {
      if (data.read !== undefined) {
        this.reads.get(data.read)(data);
        this.reads.delete(data.read);
        return;
      }
      this.busy = false;
      this.painterMilliseconds += data.milliseconds;
      this.shown(data.frames);
      // What came while the worker drew goes now, its frames not seen dropped.
      if (!this.commands.empty()) this.send();
      else for (const done of this.waiting.splice(0)) done();
    };
  }

  shown(frames) {
    if (frames === 0) return;
    this.framesShown += frames;
    // A benchmark's frame counter, where one listens, cannot see a worker draw.
    if (this.worker) globalThis.zylenFrameDrawn?.();
  }

  send() {
    const { numbers, texts } = this.commands.take();
    this.busy = true;
    this.worker.postMessage({ numbers, texts }, [numbers.buffer]);
  }

  // Draws what was recorded: before the page shows the canvas (the end of
  // each event, a box opening). A worker still drawing gets it when done.
  flush() {
    if (this.commands.empty()) return;
    if (this.painter) {
      const { numbers, texts } = this.commands.take();
      this.shown(this.painter.run(numbers, texts));
    } else if (!this.busy) {
      this.send();
    }
  }

  // Draws what was queued before it returns, where the painter is in the
  // page (the benchmark's end of a frame); a worker is only sent it.
  finishFrame() {
    this.flush();
    this.painter?.finish();
  }

  // The canvas's pixels once everything recorded so far is drawn.
  async pixels() {
    this.flush();
    if (this.painter) return this.painter.pixels();
    while (this.busy || !this.commands.empty()) await new Promise((done) => this.waiting.push(done));
    return new Promise((resolve) => {
      const id = this.nextRead++;
      this.reads.set(id, resolve);
      this.worker.postMessage({ read: id });
    });
  }

  // Client size in CSS pixels and the device pixel ratio; the contents are cleared.
  resize(width, height, ratio) {
    this.width = Math.max(1, Math.floor(width));
    this.height = Math.max(1, Math.floor(height));
    this.ratio = ratio;
    this.canvas.style.width = this.width + 'px';
    this.canvas.style.height = this.height + 'px';
    this.commands.push(Op.RESIZE, this.width, this.height, ratio);
    this.flush();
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
    this.commands.push(Op.MAPPING, this.left, this.top, this.mapWidth, this.mapHeight);
  }

  cls() { this.commands.push(Op.CLS); }
  line(x1, y1, x2, y2, colour) { this.commands.push(Op.LINE, x1, y1, x2, y2, colour); }
  box(x1, y1, x2, y2, colour, filled) { this.commands.push(Op.BOX, x1, y1, x2, y2, colour, filled ? 1 : 0); }
  circle(cx, cy, radius, colour) { this.commands.push(Op.CIRCLE, cx, cy, radius, colour); }
  pset(x, y, colour) { this.commands.push(Op.PSET, x, y, colour); }
  beginBackground() { this.commands.push(Op.BACKGROUND); }
  beginFrame() { this.commands.push(Op.FRAME); }

  setTextPosition(x, y) { this.x = x; this.y = y; }
  textX() { return this.x; }
  textY() { return this.y; }

  font() {
    if (this.fontReady) return;
    const ctx = this.measuring;
    ctx.font = fontOf(this.fontSize);
    const m = ctx.measureText('Mg');
    this.lineHeight = m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
    this.fontReady = true;
  }

  advance(text) {
    let a = this.advances.get(text);
    if (a === undefined) {
      a = this.measuring.measureText(text).width;
      if (this.advances.size > 4096) this.advances.clear();
      this.advances.set(text, a);
    }
    return a;
  }

  print(text, continueLine) {
    this.font();
    if (text.length > 0) this.commands.push(Op.PRINT, this.x, this.y, this.commands.text(text), this.fore);
    const unitsX = Math.abs(this.mapWidth) / this.width, unitsY = Math.abs(this.mapHeight) / this.height;
    if (continueLine) {
      this.x += (text.length === 0 ? 0 : this.advance(text)) * unitsX;
    } else {
      this.x = this.left;
      this.y -= this.lineHeight * unitsY * (this.mapHeight < 0 ? 1 : -1);
    }
  }

  setForeColor(c) { this.fore = c; }
  setBackColor(c) { this.commands.push(Op.BACK_COLOUR, c); }
  setDrawWidth(w) { this.commands.push(Op.DRAW_WIDTH, w); }
  // 0 solid, 1 dotted, 2 dashed.
  setDrawStyle(style) { this.commands.push(Op.DRAW_STYLE, style === 1 || style === 2 ? style : 0); }
  setFontSize(points) {
    if (points === this.fontSize) return;
    this.fontSize = points;
    this.fontReady = false;
    this.advances.clear();
    this.commands.push(Op.FONT_SIZE, points);
  }
}
