// The page's canvas during a drag with traces, at pixel ratios 1 and 2, with
// the painter in its worker and on the page's thread: after the drag steps it
// shows exactly what a full redraw of the same figure and traces shows (grid
// lines, names and the crosses of traces included). Keeps a screenshot of the
// page mid-drag in ZYLEN_SCREENSHOTS.
//
//   node frames_test.js SITE_DIR
import assert from 'node:assert/strict';
import path from 'node:path';
import { PageDriver, openPage, run, sourceDir } from './harness.js';

const differing = (a, b) => {
  let n = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    if (a.rgba[i] !== b.rgba[i] || a.rgba[i + 1] !== b.rgba[i + 1] || a.rgba[i + 2] !== b.rgba[i + 2]) ++n;
  return n;
};

await run('frames', async ({ browser, url }) => {
  for (const { ratio, painter } of [{ ratio: 1, painter: 'worker' }, { ratio: 2, painter: 'worker' }, { ratio: 2, painter: 'page' }]) {
    // A context of its own: nothing kept in the browser's storage by the first page.
    const context = await browser.createBrowserContext();
    const { page, errors } = await openPage(context, painter === 'page' ? `${url}?painter=page` : url, { width: 640, height: 480, ratio });
    const f = new PageDriver(page);
    await f.ready();
    await f.menu('ｵﾌﾟｼｮﾝ', '座標軸の表示');  // grid lines for the objects to cross
    const example = path.join(sourceDir, 'examples', 'triangle-centres.zyl');
    await f.dropFile(example);
    assert.equal(await f.title(), '[triangle-centres.zyl] Zylen / Win 0.2.8');

    // A leaves a blue trace of crosses, the first circle a green one.
    await f.menu('編集', '基本的なことの設定', '点');
    await f.key('Enter');
    await f.choose('PtAttribute', 'ComboLocus', '青');
    await f.choose('PtAttribute', 'ComboKind', '×');
    await f.clickControl('PtAttribute', 'CommandOK');
    await f.menu('編集', '基本的なことの設定', '円');
    await f.key('Enter');
    await f.choose('CircleAttribute', 'ComboLocus', '緑');
    await f.clickControl('CircleAttribute', 'CommandOK');
    await page.click('#ZYStatus1 .panel[data-panel="3"]');
    await f.settle();
    assert.equal(await f.panel(3), '軌');

    await f.key('d', 'Control');
    await f.key('Enter');
    assert.equal(await f.panel(1), '変形');
    await f.press(-3, -1);
    await f.dragTo(-4, -4, 10);
    await f.dragTo(-6, -3, 10);
    await f.release(-6, -3);
    const dragged = await f.pixels();
    if (ratio === 1 && painter === 'worker' && process.env.ZYLEN_SCREENSHOTS)
      await page.screenshot({ path: path.join(process.env.ZYLEN_SCREENSHOTS, 'page-drag-with-traces.png') });
    // "* 2" then "/ 2": two full redraws back to the same view, traces kept.
    await f.menu('ｽﾞｰﾑ', '* 2');
    await f.menu('ｽﾞｰﾑ', '/ 2');
    const redrawn = await f.pixels();
    assert.equal(dragged.width, 640 * ratio);
    assert.equal(differing(dragged, redrawn), 0, `ratio ${ratio}, painter in the ${painter}: the dragged frame differs from the full redraw`);
    assert.deepEqual(errors, []);
    await context.close();
  }
});
