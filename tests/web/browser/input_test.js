// The page's input beyond the mouse: a finger places, picks and drags
// points and a long press acts as Esc; a .zyl dropped on the page opens as
// "例の読み込み" opens it; the drawing area follows the window's size.
//
//   node input_test.js SITE_DIR
import assert from 'node:assert/strict';
import path from 'node:path';
import { PageDriver, anyNear, isBackground, openPage, run, sourceDir } from './harness.js';

const drawn = (c) => !isBackground(c);
const points = (view) => Number(view.match(/^点\s*:\s+(\d+)/m)[1]);
const LONG_PRESS_MS = 700;

await run('input', async ({ browser, url }) => {
  const { page, errors } = await openPage(browser, url, { width: 800, height: 600 });
  const f = new PageDriver(page);
  await f.ready();
  const touch = page.touchscreen;

  // Fingers: a tap places a point, a long press ends the placing as Esc does.
  await f.menu('作図(継続)', '点', '新しい点の追加', '自由な新しい点');
  for (const [x, y] of [[-2, 0], [2, 0]]) {
    const p = await f.pixelOf(x, y);
    await touch.tap(p.x, p.y);
    await f.settle();
  }
  assert.equal(await f.panel(1), '点の追加');
  const corner = await f.pixelOf(6, 4);
  await touch.touchStart(corner.x, corner.y);
  await new Promise((resolve) => setTimeout(resolve, LONG_PRESS_MS));
  await touch.touchEnd();
  await f.settle();
  assert.equal(await f.panel(1), '標準', 'a long press acts as Esc');
  assert.equal(points(await f.dataView()), 2, 'the long press placed no point');

  // A finger drags the first point: a tap chooses it, the finger moves it.
  await f.key('d', 'Control');
  const start = await f.pixelOf(-2, 0);
  await touch.tap(start.x, start.y);
  await f.settle();
  assert.equal(await f.panel(1), '変形');
  await touch.touchStart(start.x, start.y);
  const end = await f.pixelOf(-4, 3);
  for (let i = 1; i <= 10; i++) await touch.touchMove(start.x + (end.x - start.x) * i / 10, start.y + (end.y - start.y) * i / 10);
  await touch.touchEnd();
  await f.settle();
  await f.key('Escape');
  let box = await f.canvasBox();
  let image = await f.pixels();
  assert.ok(anyNear(image, box, -4, 3, 2, drawn), 'the point is where the finger left it');
  assert.ok(!anyNear(image, box, -2, 0, 3, drawn), 'and no longer where it was');

  // A smaller window: the drawing area follows and the figure is drawn again at its place.
  await page.setViewport({ width: 640, height: 480 });
  await f.settle();
  box = await f.canvasBox();
  assert.equal(Math.round(box.width), 640);
  image = await f.pixels();
  assert.equal(image.width, 640);
  assert.ok(anyNear(image, box, -4, 3, 2, drawn) && anyNear(image, box, 2, 0, 2, drawn), 'the figure after the resize');

  // A file dropped on the page.
  const example = path.join(sourceDir, 'examples', 'euler-line.zyl');
  await f.dropFile(example);
  if (await f.visible('NewConstchk')) await f.clickControl('NewConstchk', 'CommandYes');  // the figure had changed
  assert.equal(await f.title(), '[euler-line.zyl] Zylen / Win 0.2.8');
  assert.deepEqual(errors, []);
});
