// The page's drawing modules under Node, without a browser: the commands a
// batch keeps when a frame of it is never shown, and the region a frame
// restores, checked pixel by pixel against each shape's distance.
//
//   node page_drawing_test.js WEB_DIR
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const web = path.resolve(process.argv[2]);
const { CommandList, Op, ARGUMENTS } = await import(pathToFileURL(path.join(web, 'frame_commands.js')));
const { DirtyRegion } = await import(pathToFileURL(path.join(web, 'dirty_region.js')));

// The operations of a batch, in order.
const ops = (list) => {
  const { numbers } = list.take();
  const out = [];
  for (let at = 0; at < numbers.length; at += 1 + ARGUMENTS[numbers[at]]) out.push(numbers[at]);
  return out;
};

{
  // Two frames in one batch: the first one's drawing goes, its pen and the
  // traces drawn into the background between them stay.
  const list = new CommandList();
  list.push(Op.FRAME);
  list.push(Op.LINE, 0, 0, 1, 1, 7);
  list.push(Op.DRAW_WIDTH, 2);
  list.push(Op.PRINT, 0, 0, list.text('A'), 7);
  list.push(Op.BACKGROUND);
  list.push(Op.CIRCLE, 0, 0, 1, 4);
  list.push(Op.FRAME);
  list.push(Op.PSET, 1, 1, 7);
  assert.deepEqual(ops(list), [Op.DRAW_WIDTH, Op.BACKGROUND, Op.CIRCLE, Op.FRAME, Op.PSET]);
  // A batch sent is never changed afterwards: its frame is not dropped by the next.
  list.push(Op.FRAME);
  list.push(Op.LINE, 0, 0, 2, 2, 7);
  assert.deepEqual(ops(list), [Op.FRAME, Op.LINE]);
  // A long batch grows its buffer and keeps every number.
  for (let i = 0; i < 1000; i++) list.push(Op.LINE, i, i + 0.5, -i, 1e300, i % 16);
  const { numbers } = list.take();
  assert.equal(numbers.length, 6000);
  assert.deepEqual(Array.from(numbers.subarray(5994)), [Op.LINE, 999, 999.5, -999, 1e300, 999 % 16]);
}

const WIDTH = 240, HEIGHT = 160;
const coverage = (region) => {
  const count = new Uint8Array(WIDTH * HEIGHT);
  region.forEachRect((x0, y0, x1, y1) => {
    assert.ok(0 <= x0 && x0 < x1 && x1 <= WIDTH && 0 <= y0 && y0 < y1 && y1 <= HEIGHT, `rectangle ${[x0, y0, x1, y1]}`);
    for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) count[y * WIDTH + x]++;
  });
  return count;
};
// Samples of a pixel's square: a distance from them is never too small.
const samples = (px, py) => [0, 0.5, 1].flatMap((i) => [0, 0.5, 1].map((j) => [px + i, py + j]));
const segmentDistance = (px, py, [x0, y0, x1, y1]) => Math.min(...samples(px, py).map(([x, y]) => {
  const dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
  const t = l2 > 0 ? Math.min(1, Math.max(0, ((x - x0) * dx + (y - y0) * dy) / l2)) : 0;
  return Math.hypot(x - x0 - t * dx, y - y0 - t * dy);
}));
const ringDistance = (px, py, [cx, cy, r]) => Math.min(...samples(px, py).map(([x, y]) => Math.abs(Math.hypot(x - cx, y - cy) - r)));

let seed = 3;
const random = (lo, hi) => { seed = (seed * 1103515245 + 12345) % 2147483648; return lo + (hi - lo) * seed / 2147483648; };
for (const [name, mark, distance] of [
  ['segment', (region, s, reach) => region.markSegment(...s, reach), segmentDistance],
  ['ring', (region, s, reach) => region.markRing(s[0], s[1], s[2], s[2], reach), ringDistance],
]) {
  for (let i = 0; i < 25; i++) {
    const shape = name === 'segment' ? [random(-40, WIDTH + 40), random(-40, HEIGHT + 40), random(-40, WIDTH + 40), random(-40, HEIGHT + 40)]
      : [random(-20, WIDTH + 20), random(-20, HEIGHT + 20), random(0, 120)];
    const reach = 1 + (i % 3), region = new DirtyRegion(WIDTH, HEIGHT, 8 + (i % 2) * 16);
    mark(region, shape, reach);
    const count = coverage(region);
    let marked = 0;
    for (let y = 0; y < HEIGHT; y++) for (let x = 0; x < WIDTH; x++) {
      const c = count[y * WIDTH + x];
      assert.ok(c <= 1, `${name} ${shape}: pixel ${x},${y} in two rectangles`);
      marked += c;
      if (c === 0) assert.ok(distance(x, y, shape) >= reach, `${name} ${shape} reach ${reach}: pixel ${x},${y} not marked`);
    }
    assert.ok(marked < WIDTH * HEIGHT / 2, `${name} ${shape}: ${marked} pixels marked, a strip, not a box`);
  }
}

{
  // More shapes across a band than it keeps ranges for: the ranges grow over them.
  const region = new DirtyRegion(WIDTH, HEIGHT, 8);
  const columns = Array.from({ length: 80 }, (_, i) => (i * 97) % WIDTH + 0.5);
  for (const c of columns) region.markSegment(c, 20, c, 30, 0.5);
  const count = coverage(region);
  for (const c of columns) for (let y = 20; y < 30; y++) assert.equal(count[y * WIDTH + Math.floor(c)], 1, `column ${c}`);
  // Adding and clearing.
  const other = new DirtyRegion(WIDTH, HEIGHT, 8);
  other.markRect(100, 100, 120, 130);
  region.add(other);
  assert.equal(coverage(region)[110 * WIDTH + 105], 1);
  region.clear();
  assert.ok(region.empty());
  region.markAll();
  assert.ok(coverage(region).every((c) => c === 1));
  const none = new DirtyRegion(WIDTH, HEIGHT, 8);
  none.markSegment(NaN, 0, 1, 1, 2);
  none.markRing(1e7, 1e7, 5, 5, 2);
  none.markRect(-30, -30, -1, -1);
  assert.ok(none.empty());
}
{
  // What a frame copies back from the background: rectangles in strips of
  // rows that cover every marked pixel once, their area as said, and for a
  // few slanted lines and rings far less than the canvas (where the columns
  // are taken in narrow cells).
  const region = new DirtyRegion(WIDTH, HEIGHT, 8);
  region.markSegment(0, 0, WIDTH, HEIGHT, 2);
  region.markSegment(WIDTH, 10, 20, HEIGHT, 1.5);
  region.markRing(120, 80, 50, 50, 2);
  region.markRect(5, 150, 9, 160);
  const marked = coverage(region);
  for (const [rows, cell] of [[32, 16], [24, 1], [64, 8], [7, 1000], [HEIGHT, 30]]) {
    const rects = [];
    const area = region.coverInStrips(rows, cell, rects);
    const count = new Uint8Array(WIDTH * HEIGHT);
    let sum = 0;
    for (let i = 0; i < rects.length; i += 4) {
      const [x0, y0, x1, y1] = rects.slice(i, i + 4);
      assert.ok(0 <= x0 && x0 < x1 && x1 <= WIDTH && 0 <= y0 && y0 < y1 && y1 <= HEIGHT, `strip rectangle ${[x0, y0, x1, y1]}`);
      assert.equal(y0 % rows, 0, `strip rectangle ${[x0, y0, x1, y1]} starts a strip of ${rows} rows`);
      sum += (x1 - x0) * (y1 - y0);
      for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) count[y * WIDTH + x]++;
    }
    assert.equal(area, sum, `rows ${rows}: the area said is the rectangles'`);
    for (let i = 0; i < count.length; i++) {
      assert.ok(count[i] <= 1, `rows ${rows}: pixel ${i % WIDTH},${Math.floor(i / WIDTH)} copied twice`);
      if (marked[i]) assert.equal(count[i], 1, `rows ${rows}, cell ${cell}: pixel ${i % WIDTH},${Math.floor(i / WIDTH)} marked, not copied`);
    }
    if (cell <= 16 && rows <= 32) assert.ok(area < 0.75 * WIDTH * HEIGHT, `rows ${rows}, cell ${cell}: ${area} pixels copied`);
  }
  const emptied = [1, 2, 3, 4];
  assert.equal(new DirtyRegion(WIDTH, HEIGHT, 8).coverInStrips(64, 16, emptied), 0);
  assert.deepEqual(emptied, []);
}
console.log('page drawing: passed');
