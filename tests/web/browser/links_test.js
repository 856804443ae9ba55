// A figure shared by a link: "リンクをコピー" puts a link on the clipboard
// that opens the page with the same figure; a link opened over a changed
// figure asks first; a damaged link gives the load failure message alone; a
// figure too long for a link says so; ?embed shows only the drawing with its
// toolbar, and its points drag.
//
//   node links_test.js SITE_DIR
import assert from 'node:assert/strict';
import { PageDriver, anyNear, isBackground, openPage, run } from './harness.js';

const drawn = (c) => !isBackground(c);
const points = (view) => Number(view.match(/^点\s*:\s+(\d+)/m)[1]);

await run('links', async ({ browser, url }) => {
  await browser.defaultBrowserContext().overridePermissions(new URL(url).origin,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const { page, errors } = await openPage(browser, url, { fresh: true });
  const f = new PageDriver(page);
  await f.ready();
  await f.menu('作図(継続)', '点', '新しい点の追加', '自由な新しい点');
  await f.click(-2, 0);
  await f.click(2, 1);
  await f.key('Escape');
  await f.menu('作図(継続)', '線分,多角形', '2点を結ぶ線分');
  await f.click(-2, 0);
  await f.click(2, 1);
  const text = await page.evaluate(() => window.zylenPage.app.constructionText());
  await f.menu('ﾌｧｲﾙ', 'リンクをコピー');
  await page.waitForSelector('#page-note:not([hidden])');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.ok(link.startsWith(`${url}#zyl=`), link);

  // The link opens the page with the figure.
  const opened = await openPage(browser, link);
  const g = new PageDriver(opened.page);
  await g.ready();
  assert.equal(await opened.page.evaluate(() => window.zylenPage.app.constructionText()), text, 'the same figure');
  assert.equal(await opened.page.evaluate(() => location.hash), '', 'the fragment is read once');

  // Pasted into a page whose figure has changed: asked first.
  await g.menu('作図(継続)', '点', '新しい点の追加', '自由な新しい点');
  await g.click(0, -3);
  await g.key('Escape');
  await opened.page.evaluate((hash) => { location.hash = hash; }, new URL(link).hash);
  await opened.page.waitForSelector('#NewConstchk[open]');
  await g.clickControl('NewConstchk', 'CommandYes');
  assert.equal(await opened.page.evaluate(() => window.zylenPage.app.constructionText()), text, 'replaced on "はい"');
  assert.deepEqual(opened.errors, []);
  await opened.page.close();

  // A damaged link: the load failure message, and nothing else.
  const damaged = await openPage(browser, `${url}#zyl=${new URL(link).hash.slice(6, 40)}`);
  await damaged.page.waitForSelector('#MessageBox[open]', { timeout: 20000 });
  const message = await damaged.page.$eval('#MessageBox .text', (e) => e.textContent);
  assert.match(message, /^ファイルを読み込めませんでした。/);
  await new PageDriver(damaged.page).clickControl('MessageBox', 'OK');
  await new PageDriver(damaged.page).ready();
  assert.equal(await damaged.page.$('dialog[open]'), null, 'no other box');
  assert.equal(points(await new PageDriver(damaged.page).dataView()), 0, 'no figure');
  await damaged.page.close();

  // Too long for a link: said, nothing copied.
  await page.evaluate(() => { window.zylenPage.linkLimit.characters = 100; return navigator.clipboard.writeText(''); });
  await f.menu('ﾌｧｲﾙ', 'リンクをコピー');
  await page.waitForSelector('#MessageBox[open]');
  assert.equal(await page.$eval('#MessageBox .text', (e) => e.textContent),
    'この図はリンクにするには長すぎます。「保存」でファイルにして渡してください。');
  await f.clickControl('MessageBox', 'OK');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '');

  // A worksheet's frame: the drawing and three buttons; a point drags; undo and the first figure.
  const frame = await openPage(browser, link.replace('#', '?embed#'), { width: 480, height: 360, fresh: true });
  const e = new PageDriver(frame.page);
  await e.ready();
  assert.deepEqual(await frame.page.evaluate(() => ['#menubar', '#ZYStatus1', '#embed-toolbar'].map((s) =>
    getComputedStyle(document.querySelector(s)).display !== 'none')), [false, false, true]);
  assert.equal((await e.canvasBox()).height, 360, 'the drawing fills the frame');
  await e.click(-2, 0);
  await e.press(-2, 0);
  await e.dragTo(-4, 3);
  await e.release(-4, 3);
  let image = await e.pixels();
  assert.ok(anyNear(image, await e.canvasBox(), -4, 3, 2, drawn), 'the point was dragged');
  await (await frame.page.$('#embed-toolbar [name=Reset]')).click();
  await e.settle();
  assert.equal(await frame.page.evaluate(() => window.zylenPage.app.constructionText()), text, 'the first figure again');
  assert.equal(await frame.page.evaluate(() => localStorage.length), 0, 'a frame keeps nothing');
  assert.deepEqual(frame.errors, []);
  assert.deepEqual(errors, []);
});
