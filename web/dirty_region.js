// Which parts of a canvas have been drawn on, as the desktop's
// DirtyRegion keeps them: a frame starts as a copy of the background, and
// only where the last frame drew (or where the background changed) does it
// differ from it. The canvas is cut into bands of rows; each band keeps a few
// column ranges, so that a slanted line marks a narrow strip, not a box.
// Shapes mark every pixel they can reach; marking more is always safe.

const RANGES_PER_BAND = 32;
const JOIN_GAP = 4;  // ranges this close become one: one copy instead of two

export class DirtyRegion {
  // A canvas of width × height device pixels, bands of `bandHeight` rows.
  constructor(width = 0, height = 0, bandHeight = 8) { this.resize(width, height, bandHeight); }

  resize(width, height, bandHeight = this.bandHeight) {
    this.width = Math.max(0, width);
    this.height = Math.max(0, height);
    this.bandHeight = bandHeight;
    // Per band: from, to pairs in column order, apart by more than JOIN_GAP.
    this.bands = Array.from({ length: Math.ceil(this.height / bandHeight) }, () => []);
    this.marked = 0;
    this.stripCells = null;  // per cell of a strip, whether it holds marked pixels (coverInStrips)
  }

  clear() {
    if (this.marked === 0) return;
    for (const band of this.bands) band.length = 0;
    this.marked = 0;
  }

  markAll() {
    for (const band of this.bands) { band.length = 0; band.push(0, this.width); }
    this.marked = this.width > 0 ? this.bands.length : 0;
  }

  empty() { return this.marked === 0; }

  insert(band, from, to) {
    let first = 0;
    while (first < band.length && band[first + 1] + JOIN_GAP < from) first += 2;
    let last = first;
    while (last < band.length && band[last] <= to + JOIN_GAP) {
      from = Math.min(from, band[last]);
      to = Math.max(to, band[last + 1]);
      last += 2;
    }
    if (last > first) {
      band.splice(first, last - first, from, to);
      return;
    }
    if (band.length === 2 * RANGES_PER_BAND) {
      // No room: the nearer neighbour grows over the range.
      const left = first > 0 && (first === band.length || from - band[first - 1] <= band[first] - to);
      if (left) band[first - 1] = to; else band[first] = from;
      return;
    }
    band.splice(first, 0, from, to);
  }

  markColumns(b, x0, x1) {
    if (b < 0 || b >= this.bands.length || !(x1 > 0) || !(x0 < this.width)) return;
    const from = Math.floor(Math.max(x0, 0)), to = Math.ceil(Math.min(x1, this.width));
    if (from >= to) return;
    const band = this.bands[b];
    if (band.length === 0) this.marked++;
    this.insert(band, from, to);
  }

  markRect(x0, y0, x1, y1) {
    if (!(x1 > x0) || !(y1 > y0) || !(y1 > 0) || !(y0 < this.height)) return;
    const last = Math.floor((Math.min(y1, this.height) - 1e-9) / this.bandHeight);
    for (let b = Math.max(0, Math.floor(y0 / this.bandHeight)); b <= last; b++) this.markColumns(b, x0, x1);
  }

  // A segment, `reach` pixels on every side of it.
  markSegment(x0, y0, x1, y1, reach) {
    if (!Number.isFinite(x0 + y0 + x1 + y1)) return;
    if (y0 > y1) [x0, y0, x1, y1] = [x1, y1, x0, y0];
    const top = Math.max(y0 - reach, 0), bottom = Math.min(y1 + reach, this.height);
    if (!(top < bottom)) return;
    const dy = y1 - y0, slope = dy > 0 ? (x1 - x0) / dy : 0, h = this.bandHeight;
    const last = Math.min(this.bands.length - 1, Math.floor(bottom / h));
    for (let b = Math.floor(top / h); b <= last; b++) {
      let a = x0, c = x1;
      if (dy > 0) {
        a = x0 + slope * (Math.min(Math.max(b * h - reach, y0), y1) - y0);
        c = x0 + slope * (Math.min(Math.max((b + 1) * h + reach, y0), y1) - y0);
      }
      this.markColumns(b, Math.min(a, c) - reach, Math.max(a, c) + reach);
    }
  }

  // An ellipse outline with radii rx, ry, `reach` pixels on either side of it.
  markRing(cx, cy, rx, ry, reach) {
    if (!Number.isFinite(cx + cy + rx + ry) || rx < 0 || ry < 0) return;
    const outerX = rx + reach, outerY = ry + reach, innerX = rx - reach, innerY = ry - reach, h = this.bandHeight;
    const top = Math.max(cy - outerY, 0), bottom = Math.min(cy + outerY, this.height);
    if (!(top < bottom)) return;
    const last = Math.min(this.bands.length - 1, Math.floor(bottom / h));
    for (let b = Math.floor(top / h); b <= last; b++) {
      const bandTop = b * h, bandBottom = (b + 1) * h;
      const nearest = cy < bandTop ? bandTop - cy : cy > bandBottom ? cy - bandBottom : 0;
      const farthest = Math.max(Math.abs(bandTop - cy), Math.abs(bandBottom - cy));
      if (nearest > outerY) continue;
      const outer = outerX * Math.sqrt(Math.max(0, 1 - (nearest / outerY) ** 2));
      // What lies inside the inner outline for the whole band is not reached.
      const inner = innerX > 0 && innerY > 0 && farthest < innerY ? innerX * Math.sqrt(Math.max(0, 1 - (farthest / innerY) ** 2)) : 0;
      if (inner <= 0) {
        this.markColumns(b, cx - outer, cx + outer);
      } else {
        this.markColumns(b, cx - outer, cx - inner);
        this.markColumns(b, cx + inner, cx + outer);
      }
    }
  }

  add(other) {
    if (other.marked === 0 || other.bands.length !== this.bands.length) return;
    other.bands.forEach((ranges, b) => {
      if (ranges.length === 0) return;
      if (this.bands[b].length === 0) this.marked++;
      for (let k = 0; k < ranges.length; k += 2) this.insert(this.bands[b], ranges[k], ranges[k + 1]);
    });
  }

  // Covers the marked pixels with rectangles `rows` high: in each strip of
  // rows, one per run of columns, taken `cell` at a time, that hold marked
  // pixels (where each rectangle costs as much as many pixels, a few larger
  // ones cost less than many narrow ones). Puts them into `into` as
  // [x0, y0, x1, y1, ...] (x1, y1 exclusive; they do not overlap); returns
  // the area they cover.
  coverInStrips(rows, cell, into) {
    into.length = 0;
    if (this.marked === 0) return 0;
    const cells = Math.ceil(this.width / cell), h = this.bandHeight;
    if (this.stripCells === null || this.stripCells.length !== cells) this.stripCells = new Uint8Array(cells);
    const marked = this.stripCells;
    let area = 0;
    for (let y0 = 0; y0 < this.height; y0 += rows) {
      const y1 = Math.min(y0 + rows, this.height);
      let any = false;
      for (let b = Math.floor(y0 / h); b < this.bands.length && b * h < y1; b++) {
        const ranges = this.bands[b];
        for (let i = 0; i < ranges.length; i += 2) {
          const last = Math.floor((ranges[i + 1] - 1) / cell);
          for (let c = Math.floor(ranges[i] / cell); c <= last; c++) marked[c] = 1;
          any = true;
        }
      }
      if (!any) continue;
      for (let c = 0; c < cells;) {
        if (marked[c] === 0) { c++; continue; }
        const first = c;
        while (c < cells && marked[c] === 1) marked[c++] = 0;
        const x0 = first * cell, x1 = Math.min(c * cell, this.width);
        into.push(x0, y0, x1, y1);
        area += (x1 - x0) * (y1 - y0);
      }
    }
    return area;
  }

  // Calls f(x0, y0, x1, y1) for each marked rectangle (x1, y1 exclusive); they do not overlap.
  forEachRect(f) {
    if (this.marked === 0) return;
    const h = this.bandHeight;
    this.bands.forEach((ranges, b) => {
      const y0 = b * h, y1 = Math.min(y0 + h, this.height);
      for (let k = 0; k < ranges.length; k += 2) f(ranges[k], y0, ranges[k + 1], y1);
    });
  }
}
