// The boxes and the number dialog in the page: a refused command's message,
// an input box with its prompt, title and default, answered and cancelled,
// the version box, and "数値の選択" giving a circle its radius.
//
//   node dialogs_test.js SITE_DIR
import assert from 'node:assert/strict';
import { PageDriver, anyNear, isBackground, openPage, run } from './harness.js';

const drawn = (c) => !isBackground(c);

await run('dialogs', async ({ browser, url }) => {
  const { page, errors } = await openPage(browser, url);
  const f = new PageDriver(page);
  await f.ready();
  const boxText = (id) => page.$eval(`#${id}`, (d) => ({ caption: d.querySelector('.caption').textContent,
    text: (d.querySelector('.text') ?? d.querySelector('.prompt')).textContent }));

  // Too few objects: the message names the command, the step is dropped.
  await f.menu('作図(継続)', '円', '3点(外接円)');
  await page.waitForSelector('#MessageBox[open]');
  const refused = await boxText('MessageBox');
  assert.equal(refused.caption, 'Zylen / Win');
  assert.match(refused.text, /^「.+」の元にするものが足りません。まず,それを作ってください。$/);
  await f.clickControl('MessageBox', 'OK');
  assert.equal(await f.panel(1), '標準');

  // The line width: the box shows the current width; an answer sets it, Cancel counts as 0 (width 1).
  const askWidth = async () => {
    await f.menu('ｵﾌﾟｼｮﾝ', '線の幅');
    await page.waitForSelector('#InputBox[open]');
    return { ...(await boxText('InputBox')), answer: await page.$eval('#InputBox [name=Text]', (e) => e.value) };
  };
  assert.deepEqual(await askWidth(), { caption: '線の太さの設定', text: '1から10までの数値を入力してください', answer: '1' });
  await f.typeInto('InputBox', 'Text', '3');
  await page.keyboard.press('Enter');
  await f.settle();
  assert.equal((await askWidth()).answer, '3');
  await f.clickControl('InputBox', 'Cancel');
  assert.equal((await askWidth()).answer, '1');
  await page.keyboard.press('Escape');
  await f.settle();
  assert.ok(!(await f.visible('InputBox')));

  // The version box.
  await f.menu('ﾍﾙﾌﾟ', 'ﾊﾞｰｼﾞｮﾝ');
  await page.waitForSelector('#MessageBox[open]');
  assert.equal((await boxText('MessageBox')).text, 'Zylen / Win 0.2.8');
  await f.clickControl('MessageBox', 'OK');

  // A circle by centre and radius: the radius is a new number typed in "数値の選択".
  await f.menu('作図(継続)', '点', '新しい点の追加', '自由な新しい点');
  await f.click(1, 1);
  await f.key('Escape');
  await f.menu('作図(継続)', '円', '中心と半径');
  await f.click(1, 1);
  assert.ok(await f.visible('ZYSelNum'), 'the number dialog is open');
  assert.equal(await page.$eval('#ZYSelNum .caption', (e) => e.textContent), '数値の選択');
  await f.clickControl('ZYSelNum', 'NewNum');
  assert.ok(await page.$eval('#ZYSelNum [name=Text1]', (e) => !e.hidden));
  assert.ok(await page.$eval('#ZYSelNum [name=NumList]', (e) => e.hidden));
  await (await f.control('ZYSelNum', 'Text1')).type('2');
  await f.settle();
  assert.notEqual(await page.$eval('#ZYSelNum [name=Label3]', (e) => e.textContent), '', 'the echo shows the number');
  await page.keyboard.press('Enter');  // Enter in Text1 is its OK
  await f.settle();
  assert.ok(!(await f.visible('ZYSelNum')));
  assert.equal(await f.panel(1), '標準');
  const box = await f.canvasBox();
  const image = await f.pixels();
  assert.ok(anyNear(image, box, 3, 1, 1, drawn) && anyNear(image, box, 1, -1, 1, drawn), 'a circle of radius 2 about the point');
  assert.ok(!anyNear(image, box, 2, 1, 3, drawn), 'nothing between centre and circle');
  assert.deepEqual(errors, []);
});
