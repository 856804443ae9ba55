// The page draws a construction as the desktop's export does: the same
// figure opened in the page (canvas at the export's size and scale) and
// written by `zylen --export … .png` may differ by antialiasing alone. Every
// drawn pixel of either picture needs a pixel of about its colour close by in
// the other; misses that gather into a clump mean an object missing or moved.
//
//   node desktop_pixels_test.js SITE_DIR DESKTOP_ZYLEN SCRATCH_DIR EXAMPLES_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { PageDriver, openPage, run } from './harness.js';

const [, , , zylen, scratch, examplesDir] = process.argv;
const WIDTH = 800, HEIGHT = 600;
const CASES = [
  { file: 'triangle-centres.zyl' },
  { file: 'euler-line.zyl' },
  { file: 'nine-point-circle.zyl' },
].filter(({ file }) => fs.existsSync(path.join(examplesDir, file)));

// In the page: both pictures' pixels compared. Returns the misses and the largest clump of them.
function compare(desktopUrl) {
  const read = (source) => {
    const c = document.createElement('canvas');
    c.width = source.width;
    c.height = source.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(source, 0, 0);
    return ctx.getImageData(0, 0, c.width, c.height);
  };
  return new Promise((resolve) => {
    const image = new Image();
    image.onload = async () => {
      const desktop = read(image), page = await document.getElementById('ZYcanvas').readPixels();
      const { width, height } = desktop;
      if (page.width !== width || page.height !== height)
        return resolve({ error: `sizes differ: ${page.width}x${page.height} / ${width}x${height}` });
      const back = [desktop.data[0], desktop.data[1], desktop.data[2]];
      const INK = 60, COLOUR = 110, REACH = 1, WINDOW = 8;
      const ink = (d, i) => Math.abs(d[i] - back[0]) + Math.abs(d[i + 1] - back[1]) + Math.abs(d[i + 2] - back[2]) > INK;
      const missesOf = (a, b) => {
        const miss = new Uint8Array(width * height);
        let total = 0, missed = 0;
        for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) {
          const i = (y * width + x) * 4;
          if (!ink(a.data, i)) continue;
          total++;
          let found = false;
          for (let dy = -REACH; dy <= REACH && !found; dy++) for (let dx = -REACH; dx <= REACH && !found; dx++) {
            const xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= width || yy >= height) continue;
            const j = (yy * width + xx) * 4;
            found = ink(b.data, j) && Math.abs(a.data[i] - b.data[j]) + Math.abs(a.data[i + 1] - b.data[j + 1]) +
              Math.abs(a.data[i + 2] - b.data[j + 2]) < COLOUR;
          }
          if (!found) { miss[y * width + x] = 1; missed++; }
        }
        // The largest 8-connected clump of misses.
        let largest = 0, where = null;
        const stack = [];
        for (let start = 0; start < miss.length; start++) {
          if (miss[start] !== 1) continue;
          let size = 0;
          miss[start] = 2;
          stack.push(start);
          while (stack.length) {
            const p = stack.pop();
            size++;
            const px = p % width, py = (p - px) / width;
            for (let dy = -1; dy <= 1; dy++) for (let dx = -1; dx <= 1; dx++) {
              const xx = px + dx, yy = py + dy;
              if (xx < 0 || yy < 0 || xx >= width || yy >= height) continue;
              const q = yy * width + xx;
              if (miss[q] === 1) { miss[q] = 2; stack.push(q); }
            }
          }
          if (size > largest) { largest = size; where = [start % width, Math.floor(start / width)]; }
        }
        // The most misses in any WINDOW × WINDOW square: a name or a marker
        // gone leaves a dense patch, antialiasing differences a thin scatter.
        const sums = new Int32Array((width + 1) * (height + 1));
        for (let y = 0; y < height; y++) for (let x = 0; x < width; x++)
          sums[(y + 1) * (width + 1) + x + 1] = (miss[y * width + x] !== 0) + sums[y * (width + 1) + x + 1] +
            sums[(y + 1) * (width + 1) + x] - sums[y * (width + 1) + x];
        let densest = 0, dense = null;
        for (let y = 0; y + WINDOW <= height; y++) for (let x = 0; x + WINDOW <= width; x++) {
          const n = sums[(y + WINDOW) * (width + 1) + x + WINDOW] - sums[y * (width + 1) + x + WINDOW] -
            sums[(y + WINDOW) * (width + 1) + x] + sums[y * (width + 1) + x];
          if (n > densest) { densest = n; dense = [x, y]; }
        }
        return { total, missed, largest, where, densest, dense };
      };
      resolve({ desktopInPage: missesOf(desktop, page), pageInDesktop: missesOf(page, desktop) });
    };
    image.src = desktopUrl;
  });
}

// A clump this large is an object (a name has 30 pixels and more, a line or a circle hundreds), not an edge.
const LARGEST_CLUMP = 16;
// Misses in one 8 × 8 square beyond this: something drawn there is missing (a letter has about 20).
const DENSEST = 20;

await run('same picture as the desktop', async ({ browser, url }) => {
  const { page, errors } = await openPage(browser, url, { width: WIDTH, height: HEIGHT });
  const f = new PageDriver(page);
  await f.ready();
  // The drawing area exactly the export's size.
  const client = await page.$eval('#client', (e) => [e.clientWidth, e.clientHeight]);
  await page.setViewport({ width: WIDTH + (WIDTH - client[0]), height: HEIGHT + (HEIGHT - client[1]), deviceScaleFactor: 1 });
  await f.settle();
  assert.deepEqual(await page.$eval('#ZYcanvas', async (c) => { const p = await c.readPixels(); return [p.width, p.height]; }), [WIDTH, HEIGHT]);

  for (const { file } of CASES) {
    const png = path.join(scratch, `desktop-${path.basename(file, '.zyl')}.png`);
    execFileSync(zylen, ['--export', path.join(examplesDir, file), png, '--size', `${WIDTH}x${HEIGHT}`]);
    await f.key('o', 'Control');
    await f.choose('CommonDialog1', 'Examples', file);
    await f.clickControl('CommonDialog1', 'Open');
    await f.settle();
    assert.equal(await f.title(), `[${file}] Zylen / Win 0.2.8`);
    await (await page.$('#ZYcanvas')).screenshot({ path: path.join(scratch, `page-${path.basename(file, '.zyl')}.png`) });
    const result = await page.evaluate(compare, `data:image/png;base64,${fs.readFileSync(png).toString('base64')}`);
    assert.equal(result.error, undefined, result.error);
    console.log(file, JSON.stringify(result));
    for (const [side, r] of Object.entries(result)) {
      assert.ok(r.total > 1000, `${file}: ${side}: the figure is drawn (${r.total} pixels)`);
      assert.ok(r.largest <= LARGEST_CLUMP, `${file}: ${side}: ${r.largest} pixels missing together near ${r.where}`);
      assert.ok(r.densest <= DENSEST, `${file}: ${side}: ${r.densest} pixels missing in the square at ${r.dense}`);
    }
  }
  assert.deepEqual(errors, []);
});
