// The page has everything the core has, checked against the core's own lists:
// every operation the core calls on the page's platform object is a function
// there; every window (WindowId) is a dialog of the page under its object
// name; every menu item is in the menu bar with its caption, and choosing
// each one that can be chosen (on a figure with every kind of object) leaves
// nothing waiting: the boxes it opens can be answered, the windows the core
// shows are open, the page finishes the event (body[data-busy] "0") and logs
// no error. tests/qt/conformance.cpp checks the window.
//
//   node conformance_test.js SITE_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { PageDriver, openPage, run, sourceDir } from './harness.js';

const FIGURE = fs.readFileSync(path.join(sourceDir, 'examples/triangle-centres.zyl'), 'utf8');
const BOXES = ['MessageBox', 'InputBox', 'CommonDialog1', 'SaveDialog', 'PictureDialog'];

await run('conformance', async ({ browser, url }) => {
  const { page, errors } = await openPage(browser, url, { fresh: true });
  const f = new PageDriver(page);
  await f.ready();
  const core = await page.evaluate(async () => {
    const { app } = window.zylenPage;
    return { operations: await app.pageOperations(), windows: await app.windowNames(), menu: await app.menuTable() };
  });

  const missing = await page.evaluate((names) => names.filter((n) => typeof window.zylenPage.platform[n] !== 'function'),
    core.operations);
  assert.deepEqual(missing, [], 'operations the page does not implement');

  for (const { id, name } of core.windows) {
    const dialog = await page.evaluate((id) => {
      const d = document.querySelector(`dialog[data-window="${id}"]`);
      return d && { id: d.id, caption: d.querySelector('.caption')?.textContent ?? '' };
    }, id);
    assert.ok(dialog, `the page has no window ${name} (WindowId ${id})`);
    assert.equal(dialog.id, name, `WindowId ${id}`);
    assert.notEqual(dialog.caption, '', `${name} has a caption`);
  }
  assert.deepEqual(await page.evaluate(() => window.zylenPage.windows.ids().sort((a, b) => a - b)),
    core.windows.map((w) => w.id), 'the page has no window the core does not know');

  const parents = new Set(core.menu.map((item) => item.parent));
  for (const item of core.menu) {
    const caption = await page.evaluate((name) =>
      document.querySelector(`#menubar [data-name="${name}"] > .label`)?.textContent ?? null, item.name);
    assert.equal(caption, item.caption, `menu item ${item.name}`);
  }
  // The one item only a page can offer: a link that opens the page itself.
  const PAGE_ONLY_ITEMS = ['pageCopyLink'];
  assert.deepEqual(await page.evaluate((core) => [...document.querySelectorAll('#menubar [data-name]')]
    .map((e) => e.dataset.name).filter((name) => !core.includes(name)), core.menu.map((item) => item.name)),
  PAGE_ONLY_ITEMS, 'the page has no menu item the window lacks but the named page-only ones');
  await page.close();

  // Each item chosen on a fresh page holding a figure.
  const leaves = core.menu.filter((item) => !parents.has(item.name) && !item.alwaysDisabled);
  const problems = [];
  for (const item of leaves) {
    const { page, errors } = await openPage(browser, url, { fresh: true });
    const f = new PageDriver(page);
    await f.ready();
    await page.evaluate(async (figure) => {
      const { app, platform } = window.zylenPage;
      await app.loadConstructionText('triangle-centres.zyl', figure);
      // The windows the core shows and hides from here on.
      window.coreWindows = new Map();
      const [show, hide] = [platform.showWindow, platform.hideWindow];
      platform.showWindow = (id) => { window.coreWindows.set(id, true); return show(id); };
      platform.hideWindow = (id) => { window.coreWindows.set(id, false); return hide(id); };
    }, FIGURE);
    // Not awaited: the choice may wait for a box this test answers.
    await page.evaluate((name) => { window.zylenPage.menus.choose(name); }, item.name);
    try {
      for (let round = 0; ; round++) {
        await f.settle();
        const open = await page.evaluate((boxes) => boxes.find((id) => document.getElementById(id)?.open) ?? null, BOXES);
        if (open === null) break;
        if (round > 10) throw new Error(`${open} opens again and again`);
        await page.click(`#${open} [name=${open === 'MessageBox' ? 'OK' : 'Cancel'}]`);
      }
      const state = await page.evaluate(() => ({
        busy: document.body.dataset.busy,
        notOpen: [...window.coreWindows].filter(([id, shown]) => shown &&
          !document.querySelector(`dialog[data-window="${id}"]`)?.open).map(([id]) => id),
      }));
      assert.equal(state.busy, '0', 'the page finished the event');
      assert.deepEqual(state.notOpen, [], 'windows the core showed are open');
      assert.deepEqual(errors, [], 'no error');
    } catch (error) {
      problems.push(`${item.name} "${item.caption}": ${error.message}`);
    }
    await page.close();
  }
  assert.deepEqual(problems, [], 'menu items whose choice the page does not finish');
  assert.deepEqual(errors, []);
});
