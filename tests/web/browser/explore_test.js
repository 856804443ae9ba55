// Exploring a figure in the page: a point running along its circle on the
// browser's animation frames (the Simson line's trace drawing its envelope,
// the paused frame equal to a full redraw, Esc stopping it, undo taking it
// back), and "関係を調べる" with its answer and counterexample. Keeps
// screenshots of both in ZYLEN_SCREENSHOTS.
//
//   node explore_test.js SITE_DIR
import assert from 'node:assert/strict';
import path from 'node:path';
import { PageDriver, openPage, run, sourceDir } from './harness.js';

const differing = (a, b) => {
  let n = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    if (a.rgba[i] !== b.rgba[i] || a.rgba[i + 1] !== b.rgba[i + 1] || a.rgba[i + 2] !== b.rgba[i + 2]) ++n;
  return n;
};

await run('explore', async ({ browser, url }) => {
  const { page, errors } = await openPage(browser, url, { width: 720, height: 560 });
  const f = new PageDriver(page);
  await f.ready();
  const shot = async (name) => {
    if (process.env.ZYLEN_SCREENSHOTS) await page.screenshot({ path: path.join(process.env.ZYLEN_SCREENSHOTS, name) });
  };
  const example = path.join(sourceDir, 'examples', 'simson-line.zyl');
  await f.dropFile(example);
  assert.equal(await f.title(), '[simson-line.zyl] Zylen / Win 0.2.8');

  // The Simson line (line 7) leaves a red trace; tracing on.
  await f.menu('軌跡', '設定', '直線');
  for (let i = 1; i < 7; ++i) await f.key('ArrowDown');
  await f.key('Enter');
  await f.choose('LineAttribute', 'ComboLocus', '赤');
  await f.clickControl('LineAttribute', 'CommandOK');
  await page.click('#ZYStatus1 .panel[data-panel="3"]');
  await f.settle();
  const figure = () => page.evaluate(() => window.zylenPage.app.constructionText());
  const loaded = await figure();

  // D runs round its circle on the page's animation frames.
  await f.menu('変形', 'アニメーション');
  assert.equal(await f.panel(1), '選択(アニメーション)');
  await f.key('Enter');
  assert.equal(await f.panel(1), 'アニメーション');
  for (let i = 0; i < 4; ++i) await f.key('ArrowUp');  // 1600 pixels a second
  assert.match(await f.panelToolTip(1), /^アニメーション: 毎秒 1600 ピクセル/);
  const first = await f.pixels();
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await f.settle();
  assert.ok(differing(first, await f.pixels()) > 1000, 'the figure moved and left its traces');
  await shot('page-animation-with-traces.png');
  // Paused, the frame stays; once stopped, the frame is what a full redraw
  // ("* 2" then "/ 2", traces kept) shows.
  await f.key('Enter');
  assert.match(await f.panelToolTip(1), /一時停止中/);
  const paused = await f.pixels();
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.equal(differing(paused, await f.pixels()), 0, 'nothing moves while paused');
  await f.key('Escape');
  assert.equal(await f.panel(1), '標準');
  const stopped = await f.pixels();
  await f.menu('ｽﾞｰﾑ', '* 2');
  await f.menu('ｽﾞｰﾑ', '/ 2');
  assert.equal(differing(stopped, await f.pixels()), 0, 'the frame differs from the full redraw');
  assert.notEqual(await figure(), loaded);
  await f.key('z', 'Control');
  assert.equal(await figure(), loaded, 'undo puts D back');

  // "関係を調べる": the Simson line, then D on the side AB with its counterexample.
  await f.menu('測定', '関係を調べる');
  assert.ok(await f.visible('RelationDialog'));
  assert.equal(await page.$eval('#RelationDialog [name=ComboRelation]', (s) => s.options[s.selectedIndex].textContent),
    '3点が1直線上にある');
  assert.ok(await page.$eval('#RelationDialog [name=ComboNumber1]', (e) => e.hidden));
  await f.clickControl('RelationDialog', 'CmdCheck');
  assert.equal(await f.panel(1), '選択(調べる対象)');
  const chooseByKeys = async (steps) => {
    for (let i = 0; i < steps; ++i) await f.key('ArrowDown');
    await f.key('Enter');
  };
  await chooseByKeys(4), await chooseByKeys(4), await chooseByKeys(4);  // E, F, G: points 5, 6, 7
  const result = () => page.$eval('#RelationDialog [name=LabelResult]', (e) => e.textContent);
  assert.equal(await page.$eval('#RelationDialog [name=LabelObjects]', (e) => e.textContent), '対象: 点E, 点F, 点G');
  assert.match(await result(), /^この図では成り立っています\nいつも成り立つようです（1000 通りの図で確かめました）/);
  assert.ok(await page.$eval('#RelationDialog [name=CmdCounterexample]', (b) => b.disabled));

  await f.choose('RelationDialog', 'ComboRelation', '点が直線上にある');
  await f.clickControl('RelationDialog', 'CmdCheck');
  await chooseByKeys(3);  // D
  await chooseByKeys(0);  // the line AB
  assert.match(await result(), /成り立たない図があります/);
  const before = await figure();
  await f.clickControl('RelationDialog', 'CmdCounterexample');
  assert.match(await result(), /^この図では成り立っていません/);
  assert.notEqual(await figure(), before);
  await shot('page-counterexample.png');
  await f.key('z', 'Control');
  assert.equal(await figure(), before, 'the counterexample is one action');
  await f.clickControl('RelationDialog', 'CmdClose');
  assert.ok(!(await f.visible('RelationDialog')));
  assert.deepEqual(errors, []);
});
