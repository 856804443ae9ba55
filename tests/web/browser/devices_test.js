// The page on phones, tablets and laptops: every menu item can be reached by
// tapping (or clicking) along its menus and lies whole inside the screen,
// large enough for a finger where the pointer is a finger; the windows fit
// the screen and move out of the way; a finger held on a point and then moved
// drags it instead of acting as Esc. Screenshots of the phone's menus and
// windows go to the build folder.
//
//   node devices_test.js SITE_DIR
import assert from 'node:assert/strict';
import path from 'node:path';
import os from 'node:os';
import { PageDriver, anyNear, isBackground, openPage, run } from './harness.js';

const PROFILES = [
  { name: 'phone-small', width: 320, height: 568, ratio: 2, touch: true },
  { name: 'phone', width: 390, height: 844, ratio: 3, touch: true },
  { name: 'tablet', width: 1024, height: 768, ratio: 1, touch: true },
  { name: 'laptop', width: 1280, height: 800, ratio: 1, touch: false },
  { name: 'laptop-zoom-200', width: 640, height: 400, ratio: 2, touch: false },  // the laptop's page at 200 %
];
const FINGER_PX = 44;
const LONG_PRESS_MS = 700;
const shots = process.env.ZYLEN_SCREENSHOTS ?? os.tmpdir();
const drawn = (c) => !isBackground(c);

// Where an element is and whether a tap at its middle reaches it.
const placeOf = (page, name) => page.$eval(`[data-name="${name}"]`, (e) => {
  const r = e.getBoundingClientRect();
  const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2)?.closest('.menu-title, .item');
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
    hit: hit === e, caption: e.querySelector(':scope > .label').textContent,
    screenWidth: document.documentElement.clientWidth, screenHeight: document.documentElement.clientHeight };
});

await run('devices', async ({ browser, url }) => {
  for (const profile of PROFILES) {
    const { page, errors } = await openPage(browser, url, { ...profile, fresh: true });
    const f = new PageDriver(page);
    await f.ready();
    const tap = async (name) => {
      const p = await placeOf(page, name);
      const [x, y] = [p.left + p.width / 2, p.top + p.height / 2];
      if (profile.touch) await page.touchscreen.tap(x, y); else await page.mouse.click(x, y);
      await f.settle();
    };
    if (profile.touch) assert.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), `${profile.name}: a coarse pointer`);

    // Every menu and submenu opened by tapping along its path; each of its items checked.
    const table = await page.evaluate(() => window.zylenPage.app.menuTable());
    const parentOf = new Map(table.map((i) => [i.name, i.parent]));
    const pathTo = (name) => (name === '' ? [] : [...pathTo(parentOf.get(name)), name]);
    const holders = [...new Set(table.map((i) => i.parent))].filter((n) => n !== '');
    const faults = [];
    const check = async (name, where) => {
      const p = await placeOf(page, name);
      const inside = p.left >= -0.5 && p.top >= -0.5 && p.right <= p.screenWidth + 0.5 && p.bottom <= p.screenHeight + 0.5;
      if (!inside || !p.hit) faults.push(`${where} ${p.caption}: ${inside ? 'covered' : 'outside the screen'}`);
      if (profile.touch && (p.width < FINGER_PX - 0.5 || p.height < FINGER_PX - 0.5)) faults.push(`${where} ${p.caption}: ${p.width}x${p.height}`);
      const lines = await page.$eval(`[data-name="${name}"] > .label`, (e) => {
        const range = document.createRange();
        range.selectNodeContents(e);
        return new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size;
      });
      if (lines !== 1) faults.push(`${where} ${p.caption}: on ${lines} lines`);
    };
    for (const title of table.filter((i) => i.parent === '')) await check(title.name, 'menu bar');
    for (const holder of holders) {
      const along = pathTo(holder);
      for (const step of along) {
        await check(step, along.join('/'));
        await tap(step);
      }
      const pageOnly = holder === 'mnuFile' ? ['pageCopyLink'] : [];
      for (const name of [...table.filter((i) => i.parent === holder).map((i) => i.name), ...pageOnly]) await check(name, along.join('/'));
      if (profile.name === 'phone' || profile.name === 'phone-small')
        await page.screenshot({ path: path.join(shots, `devices-${profile.name}-menu-${holder}.png`) });
      // Closed again as a user does: a tap on its title.
      await tap(along[0]);
      assert.equal(await page.evaluate(() => window.zylenPage.menus.anyOpen()), false, `${holder}: the title's tap closes the menus`);
      if (profile.touch) {
        const lit = await page.$eval(`[data-name="${along[0]}"]`, (e) => getComputedStyle(e).backgroundColor);
        assert.ok(lit === 'rgba(0, 0, 0, 0)' || lit === await page.$eval('#menubar', (e) => getComputedStyle(e).backgroundColor),
          `${holder}: no highlight left after a tap (${lit})`);
      }
    }
    assert.deepEqual(faults, [], `${profile.name}: every menu item whole on the screen and reached by a tap`);

    // An item reached by tapping does what it says.
    for (const step of pathTo('mnuPnewFreeP')) await tap(step);
    assert.equal(await f.panel(1), '点の追加', `${profile.name}: the free point command by taps`);
    for (const [x, y] of [[-2, 0], [2, 1]]) {
      const p = await f.pixelOf(x, y);
      if (profile.touch) await page.touchscreen.tap(p.x, p.y); else await page.mouse.click(p.x, p.y);
      await f.settle();
    }
    await f.key('Escape');

    // The windows fit the screen (the data view is the widest) and a finger moves them by the caption.
    for (const [id, open] of [['TextViewer', ['mnuEdit', 'mnuEditFigDataView']], ['UsageGuide', ['mnuHelp', 'mnuHelpGuide']]]) {
      for (const step of open) await tap(step);
      assert.ok(await f.visible(id), `${id} opens`);
      const r = await page.$eval(`#${id}`, (d) => { const b = d.getBoundingClientRect(); return { left: b.left, top: b.top, right: b.right, bottom: b.bottom }; });
      assert.ok(r.left >= 0 && r.top >= 0 && r.right <= profile.width && r.bottom <= profile.height,
        `${profile.name}: ${id} inside the screen: ${JSON.stringify(r)}`);
      if (profile.name.startsWith('phone')) await page.screenshot({ path: path.join(shots, `devices-${profile.name}-${id}.png`) });
      if (profile.touch) {
        const caption = await (await page.$(`#${id} > .caption`)).boundingBox();
        const from = { x: caption.x + 20, y: caption.y + caption.height / 2 };
        await page.touchscreen.touchStart(from.x, from.y);
        await page.touchscreen.touchMove(from.x, from.y + 60);
        await page.touchscreen.touchMove(from.x, from.y + 120);
        await page.touchscreen.touchEnd();
        const moved = await (await page.$(`#${id} > .caption`)).boundingBox();
        assert.ok(Math.abs(moved.y - caption.y - 120) < 2, `${profile.name}: ${id} moved by its caption (${caption.y} → ${moved.y})`);
      }
      if (id === 'TextViewer') await f.clickControl(id, 'Close'); else await f.clickControl(id, 'CommandClose');
      assert.ok(!(await f.visible(id)));
    }

    // A finger held on a point before it moves drags the point; held and lifted it is Esc.
    if (profile.touch) {
      await f.key('d', 'Control');
      const start = await f.pixelOf(-2, 0), end = await f.pixelOf(-3, 2);
      await page.touchscreen.tap(start.x, start.y);
      await f.settle();
      assert.equal(await f.panel(1), '変形');
      await page.touchscreen.touchStart(start.x, start.y);
      await new Promise((resolve) => setTimeout(resolve, LONG_PRESS_MS));
      for (let i = 1; i <= 8; i++) await page.touchscreen.touchMove(start.x + (end.x - start.x) * i / 8, start.y + (end.y - start.y) * i / 8);
      await page.touchscreen.touchEnd();
      await f.settle();
      assert.equal(await f.panel(1), '変形', `${profile.name}: a held finger that moves is no Esc`);
      const box = await f.canvasBox();
      const image = await f.pixels();
      assert.ok(anyNear(image, box, -3, 2, 2, drawn) && !anyNear(image, box, -2, 0, 3, drawn), `${profile.name}: the held point was dragged`);
      await page.touchscreen.touchStart(end.x + 80, end.y);
      await new Promise((resolve) => setTimeout(resolve, LONG_PRESS_MS));
      await page.touchscreen.touchEnd();
      await f.settle();
      assert.equal(await f.panel(1), '標準', `${profile.name}: a held finger lifted where it was is Esc`);
    }
    assert.deepEqual(errors, []);
    await page.close();
  }
});
