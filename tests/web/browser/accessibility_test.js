// The page by keyboard and for a screen reader: a whole construction made
// with the keys alone (the menu bar as a WAI-ARIA menubar), every dialog named
// by its caption and giving the focus back when it closes, the status a
// polite live region, the canvas named and described by the figure's data,
// the focus visible; axe-core finds no serious or critical violation on the
// start page, with a figure, with a menu open and with each dialog open.
//
//   node accessibility_test.js SITE_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { PageDriver, openPage, run, sourceDir } from './harness.js';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const points = (view) => Number(view.match(/^点\s*:\s+(\d+)/m)[1]);
const lines = (view) => Number(view.match(/^直線\s*:\s+(\d+)/m)[1]);

await run('accessibility', async ({ browser, url }) => {
  const { page, errors } = await openPage(browser, url, { width: 1024, height: 700, fresh: true });
  const f = new PageDriver(page);
  await f.ready();
  const focusedId = () => page.evaluate(() => document.activeElement?.id ?? '');
  const axe = async (where) => {
    await page.evaluate((source) => { if (!window.axe) (0, eval)(source); }, axeSource);
    const found = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    assert.deepEqual(found, [], `axe-core ${where}`);
  };
  await axe('on the start page');

  // The canvas: named, focused, its focus visible after a key.
  assert.equal(await page.$eval('#ZYcanvas', (c) => c.getAttribute('aria-label')), '図');
  assert.equal(await focusedId(), 'ZYcanvas');

  // Two points and the segment between them, keys only.
  await f.keyMenu('作図(継続)', '点', '新しい点の追加', '自由な新しい点');
  assert.equal(await f.panel(1), '点の追加');
  assert.equal(await focusedId(), 'ZYcanvas', 'the menu gives the focus back to the drawing');
  assert.ok(await page.$eval('#ZYcanvas', (c) => c.matches(':focus-visible')), 'the focus shows on the drawing');
  await f.key('Enter');
  for (let i = 0; i < 5; i++) await f.key('ArrowRight');
  await f.key('Enter');
  await f.key('Escape');
  await f.keyMenu('作図(継続)', '線分,多角形', '2点を結ぶ線分');
  const said = await page.$eval('#status-speech', (e) => e.textContent);
  assert.ok(said.startsWith(await f.panel(1)) && said.includes(await f.panelToolTip(1)), `the live region says what the command waits for: ${said}`);
  assert.equal(await page.$eval('#status-speech', (e) => e.getAttribute('aria-live')), 'polite');
  await f.key('ArrowDown');
  await f.key('Enter');
  await f.key('ArrowDown');
  await f.key('Enter');
  assert.equal(await f.panel(1), '標準');
  const described = await page.$eval('#figure-text', (e) => e.textContent);
  assert.equal(points(described), 2, 'the canvas\'s description lists the points');
  assert.equal(lines(described), 1, 'and the segment');
  assert.equal(await page.$eval('#ZYcanvas', (c) => c.getAttribute('aria-describedby')), 'figure-text');

  // Menus by keyboard: Esc closes one level at a time, then gives the focus back.
  await page.keyboard.press('F10');
  assert.equal(await page.evaluate(() => document.activeElement.closest('#menubar') !== null), true, 'F10 focuses the menu bar');
  await page.keyboard.press('ArrowDown');
  const opened = await page.evaluate(() => ({ expanded: document.activeElement.closest('.menu-title').getAttribute('aria-expanded'),
    role: document.activeElement.getAttribute('role') }));
  assert.deepEqual(opened, { expanded: 'true', role: 'menuitem' });
  await axe('with a menu open');
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => window.zylenPage.menus.anyOpen()), false);
  await page.keyboard.press('Escape');
  assert.equal(await focusedId(), 'ZYcanvas', 'Esc gives the focus back');
  await page.keyboard.down('Alt');
  await page.keyboard.up('Alt');
  assert.equal(await page.evaluate(() => document.activeElement.closest('#menubar') !== null), true, 'Alt alone focuses the menu bar');
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('[data-name="mnuDeformPts"]', (e) => e.getAttribute('aria-disabled')), 'true');
  assert.equal(await page.$eval('[data-name="mnuConstPoint"]', (e) => e.getAttribute('aria-haspopup')), 'menu');
  assert.equal(await page.$eval('[data-name="mnuOAxis"]', (e) => e.getAttribute('aria-checked') ?? 'none') !== 'none', true);

  // Each dialog: named by its caption, clean by axe, closed by Esc with the focus back on the drawing.
  const checkDialog = async (id, captions) => {
    await f.keyMenu(...captions);
    await page.waitForSelector(`#${id}[open]`, { timeout: 5000 });
    const name = await page.$eval(`#${id}`, (d) => document.getElementById(d.getAttribute('aria-labelledby'))?.textContent ?? '');
    assert.equal(name, await page.$eval(`#${id} > .caption`, (c) => c.textContent), `${id} is named by its caption`);
    assert.notEqual(name, '', `${id} has a name`);
    await axe(`with ${id} open`);
    await page.keyboard.press('Escape');
    await f.settle();
    assert.ok(!(await f.visible(id)), `${id} closes on Esc`);
    assert.equal(await focusedId(), 'ZYcanvas', `${id} gives the focus back`);
  };
  await checkDialog('NewConstchk', ['ﾌｧｲﾙ', '新規作成']);  // the figure made above has changed

  // With a figure loaded.
  const text = fs.readFileSync(path.join(sourceDir, 'examples', 'euler-line.zyl'), 'utf8');
  await page.evaluate((t) => window.zylenPage.app.loadConstructionText('euler-line.zyl', t), text);
  await f.settle();
  await axe('with a figure loaded');
  for (const [id, captions] of [
    ['MessageBox', ['ﾍﾙﾌﾟ', 'ﾊﾞｰｼﾞｮﾝ']],
    ['InputBox', ['ｵﾌﾟｼｮﾝ', '線の幅']],
    ['TextViewer', ['編集', '作図データの分析']],
    ['UsageGuide', ['ﾍﾙﾌﾟ', '使い方']],
    ['FormulaDialog', ['測定', '数式']],
    ['NumAttribute', ['編集', '基本的なことの設定', '変数']],
    ['CommonDialog1', ['ﾌｧｲﾙ', '例の読み込み']],
    ['SaveDialog', ['ﾌｧｲﾙ', '名前を付けて保存']],
    ['PictureDialog', ['ﾌｧｲﾙ', '画像として保存']],
  ]) await checkDialog(id, captions);
  assert.deepEqual(errors, []);
});
