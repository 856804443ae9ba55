// What the page's surface asks a painter to draw: one list of numbers per
// batch (an opcode, then its arguments) and the texts it prints. A batch
// crosses to the worker that paints as one transferred buffer.

export const Op = Object.freeze({
  RESIZE: 1,       // width, height (CSS pixels), pixel ratio
  MAPPING: 2,      // left, top, width, height (world)
  CLS: 3,
  LINE: 4,         // x1, y1, x2, y2, colour
  BOX: 5,          // x1, y1, x2, y2, colour, filled
  CIRCLE: 6,       // x, y, radius, colour
  PSET: 7,         // x, y, colour
  PRINT: 8,        // x, y (top left, world), text index, colour
  BACK_COLOUR: 9,  // colour
  DRAW_WIDTH: 10,  // pixels
  DRAW_STYLE: 11,  // 1 dotted, 0 solid
  FONT_SIZE: 12,   // points
  BACKGROUND: 13,  // what follows is drawn into the background
  FRAME: 14,       // a frame begins as the background; what follows is drawn over it
});

export const ARGUMENTS = Object.freeze({
  [Op.RESIZE]: 3, [Op.MAPPING]: 4, [Op.CLS]: 0, [Op.LINE]: 5, [Op.BOX]: 6, [Op.CIRCLE]: 4, [Op.PSET]: 3,
  [Op.PRINT]: 4, [Op.BACK_COLOUR]: 1, [Op.DRAW_WIDTH]: 1, [Op.DRAW_STYLE]: 1, [Op.FONT_SIZE]: 1,
  [Op.BACKGROUND]: 0, [Op.FRAME]: 0,
});

// Operations that put pixels on the layer being drawn.
const DRAWING = new Set([Op.CLS, Op.LINE, Op.BOX, Op.CIRCLE, Op.PSET, Op.PRINT]);

// The commands of the batch not sent yet.
export class CommandList {
  constructor() {
    this.numbers = new Float64Array(1024);
    this.length = 0;
    this.texts = [];
    this.frameAt = -1;  // where the last FRAME of this batch stands
  }

  empty() { return this.length === 0; }

  push(op, a = 0, b = 0, c = 0, d = 0, e = 0, f = 0) {
    const n = ARGUMENTS[op];
    if (this.length + 1 + n > this.numbers.length) {
      const grown = new Float64Array(this.numbers.length * 2);
      grown.set(this.numbers.subarray(0, this.length));
      this.numbers = grown;
    }
    if (op === Op.FRAME) this.dropFrameNotShown();
    const v = this.numbers;
    let at = this.length;
    v[at++] = op;
    if (n > 0) v[at++] = a;
    if (n > 1) v[at++] = b;
    if (n > 2) v[at++] = c;
    if (n > 3) v[at++] = d;
    if (n > 4) v[at++] = e;
    if (n > 5) v[at++] = f;
    if (op === Op.FRAME) this.frameAt = this.length;
    this.length = at;
  }

  text(text) {
    this.texts.push(text);
    return this.texts.length - 1;
  }

  // A frame of this batch that a later one replaces would never be seen:
  // its drawing goes, what it sets stays (the background's drawing too).
  dropFrameNotShown() {
    if (this.frameAt < 0) return;
    const v = this.numbers;
    let read = this.frameAt, write = this.frameAt, inFrame = true;
    while (read < this.length) {
      const op = v[read], n = 1 + ARGUMENTS[op];
      if (op === Op.BACKGROUND) inFrame = false;
      const keep = !(inFrame && (DRAWING.has(op) || op === Op.FRAME));
      if (keep && write !== read) v.copyWithin(write, read, read + n);
      if (keep) write += n;
      read += n;
    }
    this.length = write;
    this.frameAt = -1;
  }

  // The batch, and an empty list for the next one.
  take() {
    const batch = { numbers: this.numbers.slice(0, this.length), texts: this.texts };
    this.length = 0;
    this.texts = [];
    this.frameAt = -1;
    return batch;
  }
}
