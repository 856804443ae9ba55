// What the page must never lose or hold up: the figure kept in the browser's
// storage (a full storage warned about, one figure per tab, a kept copy that
// does not restore set aside, names with a NUL byte whole), leaving a changed
// figure that is not kept (beforeunload), a save the file system refuses,
// texts of 1.5 million characters, two fingers (a pinch zooms and pans and
// never moves a point), and the window's frame while the module loads.
// (A text of millions of characters once went over the stack that ccall copies
// texts onto: every later call failed.)
//
//   node keeping_test.js SITE_DIR
import assert from 'node:assert/strict';
import { PageDriver, openPage, run } from './harness.js';

const LONG = 2_000_000;  // characters of three bytes each: more than the whole stack

async function placePoints(f, points) {
  await f.menu('作図(継続)', '点', '新しい点の追加', '自由な新しい点');
  for (const [x, y] of points) await f.click(x, y);
  await f.key('Escape');
}
const core = (page, method, ...args) => page.evaluate((method, args) => window.zylenPage.app[method](...args), method, args);
// A reload of the tab, the kept figure offered back and taken (or not).
async function reloadAnswering(f, answer) {
  await f.page.bringToFront();  // a tab behind others gets no animation frames
  await f.page.reload();
  await f.page.waitForSelector('#RestoreDialog[open]', { timeout: 20000 });
  await f.clickControl('RestoreDialog', answer);
}

await run('keeping', async ({ browser, url }) => {
  // One figure per tab: two tabs keep two figures, and a reload of each finds its own.
  const a = await openPage(browser, url, { fresh: true });
  const fa = new PageDriver(a.page);
  await fa.ready();
  await placePoints(fa, [[1, 1]]);
  const b = await openPage(browser, url);
  const fb = new PageDriver(b.page);
  await b.page.bringToFront();  // a tab behind others gets no animation frames
  await fb.page.waitForSelector('#RestoreDialog[open]', { timeout: 20000 });
  await fb.clickControl('RestoreDialog', 'No');
  await fb.ready();
  await placePoints(fb, [[2, 2], [3, 3]]);
  const textA = await core(a.page, 'constructionText'), textB = await core(b.page, 'constructionText');
  await reloadAnswering(fa, 'Yes');
  await fa.ready();
  assert.equal(await core(a.page, 'constructionText'), textA, 'the tab gets its own figure back');
  await reloadAnswering(fb, 'Yes');
  await fb.ready();
  assert.equal(await core(b.page, 'constructionText'), textB, 'the other tab gets its own');
  await b.page.close();
  await a.page.bringToFront();

  // A name holding a NUL byte is kept whole and comes back whole.
  await fa.menu('編集', '基本的なことの設定', '点');
  await fa.key('Enter');
  await a.page.evaluate(async () => {
    const { app } = window.zylenPage;
    await app.windowAction(1, 'TextName', -1, 'N\u0000M');
    await app.windowAction(1, 'CommandOK');
  });
  await fa.key('Escape');  // an event: the figure is kept after it
  const withNul = await core(a.page, 'constructionText');
  assert.ok(withNul.includes('N\u0000M'), 'the construction text holds the whole name');
  await reloadAnswering(fa, 'Yes');
  await fa.ready();
  assert.equal(await core(a.page, 'constructionText'), withNul, 'restored with the whole name');

  // Texts of millions of characters: a kept figure and a typed formula; the core goes on.
  await a.page.evaluate((n) => { window.longLoad = window.zylenPage.app.loadConstructionText('long.zyl', '図'.repeat(n)); }, LONG);
  await a.page.waitForSelector('#MessageBox[open]', { timeout: 10000 });  // the core's refusal, waiting for OK
  await fa.clickControl('MessageBox', 'OK');
  assert.equal(await a.page.evaluate(() => window.longLoad), false);
  await placePoints(fa, [[-1, -1]]);
  await fa.menu('測定', '距離', '2点');
  await fa.key('Enter');
  await fa.key('Enter');
  await fa.menu('測定', '数式');
  assert.ok(await fa.visible('FormulaDialog'));
  await a.page.evaluate((n) => window.zylenPage.app.windowAction(7, 'Text1', -1, '図'.repeat(n)), LONG);
  const formula = await a.page.evaluate(() => window.zylenPage.app.windowState(7));
  assert.equal(formula.text.length, formula.textMaxLength, 'the formula box takes what the core accepts');
  await fa.clickControl('FormulaDialog', 'CommandCancel');
  assert.match(await core(a.page, 'constructionText'), /^\d+\r?\n/, 'the core still answers');

  // A kept figure that does not restore is set aside, not overwritten by the next command.
  await a.page.evaluate(() => localStorage.setItem(window.zylenPage.keeper.key,
    JSON.stringify({ name: 'broken.zyl', text: 'no figure at all', time: Date.now() })));
  await reloadAnswering(fa, 'Yes');
  await a.page.waitForSelector('#MessageBox[open]', { timeout: 10000 });
  assert.match(await a.page.$eval('#MessageBox .text', (e) => e.textContent), /^ファイルを読み込めませんでした。/);
  await fa.clickControl('MessageBox', 'OK');
  await fa.ready();
  await placePoints(fa, [[0, 2]]);
  const aside = await a.page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('zylen.unrestorable.'))
    .map((k) => JSON.parse(localStorage.getItem(k)).text));
  assert.deepEqual(aside, ['no figure at all'], 'the copy that did not restore is kept aside');

  // A full storage: a warning shows, and leaving asks first.
  assert.ok(await a.page.$eval('#keep-warning', (e) => e.hidden), 'no warning while keeping works');
  await a.page.evaluate(() => {
    let i = 0;
    for (const size of [100000, 1000, 10]) {
      const chunk = 'x'.repeat(size);
      for (; ; i++) { try { localStorage.setItem(`filler.${i}`, chunk); } catch { break; } }
    }
  });
  await placePoints(fa, [[3, -2]]);
  assert.ok(!(await a.page.$eval('#keep-warning', (e) => e.hidden)), 'the warning shows');
  assert.match(await a.page.$eval('#keep-warning', (e) => e.textContent), /残せませんでした/);
  let asked = null;
  a.page.once('dialog', async (dialog) => { asked = dialog.type(); await dialog.dismiss(); });
  await a.page.close({ runBeforeUnload: true });
  for (let i = 0; i < 50 && asked === null; i++) await new Promise((resolve) => setTimeout(resolve, 100));
  assert.equal(asked, 'beforeunload', 'closing the tab asks first');
  await a.page.evaluate(() => { for (const k of Object.keys(localStorage)) if (k.startsWith('filler.')) localStorage.removeItem(k); });
  await a.page.close();

  // A save the file system refuses: the desktop's message, and the figure stays changed.
  const c = await openPage(browser, url, { fresh: true });
  const fc = new PageDriver(c.page);
  await fc.ready();
  await placePoints(fc, [[1, 0]]);
  await c.page.evaluate(() => {
    window.showSaveFilePicker = async () => ({ name: 'refused.zyl',
      createWritable: async () => { throw new DOMException('refused', 'NotAllowedError'); } });
  });
  await fc.key('s', 'Control');
  await c.page.waitForSelector('#MessageBox[open]', { timeout: 10000 });
  assert.equal(await c.page.$eval('#MessageBox .text', (e) => e.textContent), 'ファイルを保存できませんでした。保存先に書き込めません。');
  await fc.clickControl('MessageBox', 'OK');
  assert.equal(await core(c.page, 'figureChanged'), true, 'the figure counts as changed');
  await fc.key('n', 'Alt');
  assert.ok(await fc.visible('NewConstchk'), '新規作成 asks before giving it up');
  await fc.clickControl('NewConstchk', 'CommandCancel');

  // Two fingers: spread apart they zoom in about their middle, moved together they
  // move the view; no point moves.
  const figure = await core(c.page, 'constructionText');
  const cdp = await c.page.createCDPSession();
  const centre = await fc.pixelOf(0, 0);
  const fingers = (spread, dx = 0) => [
    { x: centre.x - spread + dx, y: centre.y, id: 1 }, { x: centre.x + spread + dx, y: centre.y, id: 2 }];
  const touch = async (type, points) => {
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await fc.settle();
  };
  await touch('touchStart', fingers(30));
  for (const spread of [40, 50, 61]) await touch('touchMove', fingers(spread));
  assert.equal((await core(c.page, 'view')).unitsPerPixel, 0.025, 'the pinch zoomed in one step');
  for (const dx of [20, 40]) await touch('touchMove', fingers(61, dx));
  await touch('touchEnd', []);
  const view = await core(c.page, 'view');
  assert.ok(Math.abs(view.centreX + 1) <= 0.05 && Math.abs(view.centreY) <= 0.05, `the view moved: ${JSON.stringify(view)}`);
  assert.equal(await core(c.page, 'constructionText'), figure, 'no point moved');
  assert.equal(await core(c.page, 'mode'), 2);
  assert.deepEqual(c.errors, []);
  await c.page.close();

  // The one figure an earlier version of the page kept is offered back too.
  const e = await openPage(browser, url, { fresh: true });
  const fe = new PageDriver(e.page);
  await fe.ready();
  await e.page.evaluate((text) => {
    for (const k of Object.keys(localStorage)) localStorage.removeItem(k);
    localStorage.setItem('zylen.figure', JSON.stringify({ name: 'earlier.zyl', text }));
  }, figure);
  await reloadAnswering(fe, 'Yes');
  await fe.ready();
  assert.equal(await core(e.page, 'constructionText'), figure, 'the figure of the earlier page comes back');
  await e.page.close();

  // While the module loads: the window's frame and a message, no bare canvas.
  const d = await browser.newPage();
  await d.setRequestInterception(true);
  d.on('request', (request) => {
    if (request.url().endsWith('.wasm')) setTimeout(() => request.continue(), 1500);
    else request.continue();
  });
  await d.goto(url);
  const loading = await d.evaluate(() => ({
    message: document.getElementById('loading')?.textContent,
    canvasShown: !document.getElementById('ZYcanvas').hidden,
    frame: document.getElementById('menubar') !== null && document.getElementById('ZYStatus1') !== null,
  }));
  assert.deepEqual(loading, { message: '読み込み中…', canvasShown: false, frame: true });
  await d.waitForSelector('#RestoreDialog[open]', { timeout: 20000 });  // what the tabs above kept
  await d.click('#RestoreDialog [name=No]');
  await new PageDriver(d).ready();
  assert.equal(await d.evaluate(() => document.getElementById('loading')), null);
  await d.close();
  assert.deepEqual(a.errors.filter((e) => !e.includes('QuotaExceeded')), []);
});
