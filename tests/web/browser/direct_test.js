// The figure in hand in the page, with the mouse and on a phone with a
// finger: a point pressed and moved is dragged at once and the release
// returns to "標準"; the cursor shows what a press would do; the object under
// the pointer glows; the running command's prompt stands next to the pointer
// (in the corner without one); the last input under the pointer shows what
// its step would build, dashed; the point being placed follows the pointer;
// the discs of the points that can be dragged can be turned off, and the page
// keeps that setting.
// Keeps screenshots in ZYLEN_SCREENSHOTS.
//
//   node direct_test.js SITE_DIR
import assert from 'node:assert/strict';
import path from 'node:path';
import { PageDriver, anyNear, colourAt, isBackground, openPage, run } from './harness.js';

const drawn = (c) => !isBackground(c);
const yellowish = ([r, g, b]) => r > 220 && g > 220 && b < 120;
const promptBack = ([r, g, b]) => r === 255 && g === 255 && b === 225;
const darker = ([r, g, b]) => r < 150 && g < 150 && b < 150;

async function screenshot(page, name) {
  if (process.env.ZYLEN_SCREENSHOTS) await page.screenshot({ path: path.join(process.env.ZYLEN_SCREENSHOTS, name) });
}

// Moves the mouse to a world point with no button held.
async function hover(f, x, y) {
  const p = await f.pixelOf(x, y);
  await f.page.mouse.move(p.x, p.y, { steps: 2 });
  await f.settle();
}

const cursor = (page) => page.$eval('#ZYcanvas', (c) => c.style.cursor);

// Takes a point in a running pick by clicks: the first only highlights it
// unless it is highlighted already (status panel 4 names it).
async function pick(f, name, x, y) {
  if ((await f.panel(4)) !== `点${name}`) await f.click(x, y);
  await f.click(x, y);
}

// The corner of the drawing at the top left, half a unit in.
async function corner(f) {
  const box = await f.canvasBox();
  return [-(box.width - 1) * 0.05 / 2 + 0.5, (box.height - 1) * 0.05 / 2 - 0.5];
}

await run('direct', async ({ browser, url }) => {
  {
    const { page, errors } = await openPage(browser, url, { width: 800, height: 600 });
    const f = new PageDriver(page);
    await f.ready();
    await f.key('n', 'Alt');
    // The point being placed follows the pointer.
    await hover(f, -3, -2);
    const box = await f.canvasBox();
    let image = await f.pixels();
    assert.ok(anyNear(image, box, -3, -2, 6, drawn), 'the pending point at the pointer');
    for (const [x, y] of [[-3, -2], [3, -2], [0, 3], [5, 3]]) await f.click(x, y);
    await f.key('Escape');
    assert.equal(await f.panel(1), '標準');

    // Over A: an open hand and a glow; a press and a move drag it at once.
    await hover(f, -3, -2);
    assert.equal(await cursor(page), 'grab');
    image = await f.pixels();
    assert.ok(anyNear(image, box, -3, -2, 7, yellowish), 'A glows');
    await screenshot(page, 'page-hover.png');
    await f.press(-3, -2);
    await f.dragTo(-4, -1, 5);
    await f.dragTo(-5, 0, 5);
    assert.equal(await f.panel(1), '変形');
    assert.equal(await cursor(page), 'grabbing');
    await screenshot(page, 'page-direct-drag.png');
    await f.release(-5, 0);
    assert.equal(await f.panel(1), '標準', 'the release returns to 標準');
    image = await f.pixels();
    assert.ok(anyNear(image, box, -5, 0, 2, drawn) && !anyNear(image, box, -3, -2, 3, drawn), 'A where it was dragged');
    await hover(f, 6, 5);
    assert.equal(await cursor(page), '');

    // A click without a move starts the drag command as before.
    await f.click(3, -2);
    assert.equal(await f.panel(1), '選択');
    await f.key('Escape');

    // The prompt next to the pointer, and in the corner once the pointer has left the drawing.
    await f.menu('作図(継続)', '円', '3点(外接円)');
    await hover(f, 1, -4);
    image = await f.pixels();
    assert.ok(anyNear(image, box, 2.5, -2.7, 4, promptBack), 'the prompt above right of the pointer');
    await screenshot(page, 'page-prompt.png');
    await page.mouse.move(box.x + box.width / 2, box.y - 10);  // onto the menu bar
    await f.settle();
    image = await f.pixels();
    assert.ok(!anyNear(image, box, 2.5, -2.7, 4, promptBack), 'not there any more');
    assert.ok(anyNear(image, box, ...(await corner(f)), 4, promptBack), 'in the top left corner');

    // The last input under the pointer: the circle it would make, dashed.
    await pick(f, 'A', -5, 0);
    await pick(f, 'B', 3, -2);
    await hover(f, 5, 3);
    image = await f.pixels();
    // The circle through (-5, 0), (3, -2) and (5, 3): centre (-9/44, 4 (-9/44) + 3).
    const u = -9 / 44, v = 4 * u + 3, r = Math.hypot(u + 5, v);
    assert.ok(anyNear(image, box, u - r, v, 2, darker) && anyNear(image, box, u, v - r, 2, darker), 'the dashed circle');
    await screenshot(page, 'page-preview.png');
    assert.equal(await f.panel(1), '選択(作図中)', 'nothing built yet');
    await pick(f, 'D', 5, 3);
    assert.equal(await f.panel(1), '標準');

    // "多角形" says what its number counts.
    await f.menu('作図(継続)', '線分,多角形', '多角形');
    assert.equal(await page.$eval('#ZYSelNum [name="Label4"]', (e) => e.textContent), '多角形の頂点の数を入力してください');
    await f.clickControl('ZYSelNum', 'NewNumCancel');

    // The discs of the points that can be dragged: off, and still off after a reload.
    // Two pixels left of C (its name is on its right; the circle passes far from it).
    const besideC = async () => colourAt(await f.pixels(), box, 0 - 0.1, 3).at(0, 0);
    assert.ok(darker(await besideC()), 'C is a disc');
    await f.menu('ｵﾌﾟｼｮﾝ', '動かせる点の表示');
    assert.ok(isBackground(await besideC()), 'C without its disc');
    await page.reload();
    await page.waitForSelector('#RestoreDialog[open]', { timeout: 20000 });
    await f.clickControl('RestoreDialog', 'Yes');
    await f.ready();
    await f.settle();
    assert.ok(isBackground(await besideC()), 'still without it after a reload');
    assert.equal(await page.$eval('[data-name="mnuOmovablePt"]', (e) => e.classList.contains('checked')), false);
    assert.deepEqual(errors, []);
    await page.close();
  }

  // A phone: a finger on a point drags it at once, and lifting it returns to
  // 標準; while a command waits, a finger held on the last input shows what it
  // would build.
  {
    const context = await browser.createBrowserContext();
    const { page, errors } = await openPage(context, url, { width: 390, height: 700, ratio: 3 });
    await page.setViewport({ width: 390, height: 700, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const f = new PageDriver(page);
    await f.ready();
    await f.settle();
    const touch = page.touchscreen;
    const tap = async (x, y) => { const p = await f.pixelOf(x, y); await touch.tap(p.x, p.y); await f.settle(); };
    await f.key('n', 'Alt');
    for (const [x, y] of [[-3, -2], [3, -2], [0, 3], [4, 4]]) await tap(x, y);
    await f.key('Escape');
    const start = await f.pixelOf(-3, -2), end = await f.pixelOf(-5, 2);
    await touch.touchStart(start.x, start.y);
    for (let i = 1; i <= 10; i++) await touch.touchMove(start.x + (end.x - start.x) * i / 10, start.y + (end.y - start.y) * i / 10);
    await f.settle();
    assert.equal(await f.panel(1), '変形');
    await screenshot(page, 'page-phone-drag.png');
    await touch.touchEnd();
    await f.settle();
    assert.equal(await f.panel(1), '標準', 'lifting the finger ends the drag');
    const box = await f.canvasBox();
    let image = await f.pixels();
    assert.ok(anyNear(image, box, -5, 2, 3, drawn) && !anyNear(image, box, -3, -2, 3, drawn), 'A followed the finger');
    // The drag of the finger is one action: 元に戻す puts A back, やり直し moves it again.
    await f.menu('編集', '元に戻す');
    image = await f.pixels();
    assert.ok(!anyNear(image, box, -5, 2, 3, drawn) && anyNear(image, box, -3, -2, 3, drawn), 'A back where it was');
    await f.menu('編集', 'やり直し');
    image = await f.pixels();
    assert.ok(anyNear(image, box, -5, 2, 3, drawn) && !anyNear(image, box, -3, -2, 3, drawn), 'A dragged again');

    await f.menu('作図(継続)', '円', '3点(外接円)');
    await tap(-5, 2);  // A, the first candidate: taken
    await tap(3, -2);  // B, the next one
    assert.equal(await f.panel(4), '点C');
    // A finger on D: its press highlights D; moved (a press moves only beyond
    // a few pixels) and back onto D, it shows the circle through A, B and D.
    const d = await f.pixelOf(4, 4);
    await touch.touchStart(d.x, d.y);
    await touch.touchMove(d.x + 10, d.y);
    await touch.touchMove(d.x + 2, d.y);
    await f.settle();
    assert.equal(await f.panel(4), '点D');
    image = await f.pixels();
    await screenshot(page, 'page-phone-preview.png');
    // The circle through (-5, 2), (3, -2) and (4, 4): centre (u, v) with v = 2u + 2 and 18u + 4v = 3.
    const u = -5 / 26, v = 2 * u + 2, r = Math.hypot(u + 5, v - 2);
    assert.ok(anyNear(image, box, u, v + r, 2, darker), 'the dashed circle under the finger');
    await touch.touchEnd();
    await f.settle();
    image = await f.pixels();
    assert.ok(!anyNear(image, box, u, v + r, 2, darker), 'no circle once the finger is lifted');
    assert.ok(anyNear(image, box, ...(await corner(f)), 4, promptBack), 'the prompt in the corner');
    await screenshot(page, 'page-phone.png');
    await tap(4, 4);
    assert.equal(await f.panel(1), '標準');
    assert.deepEqual(errors, []);
    await context.close();
  }
});
