// A first session in the page as the desktop's window test takes it: three
// points by clicks, their circle from the menu, a measurement, undone and
// repeated, a point's attributes with a locus colour, a drag that leaves
// traces, a point bound to the circle and dragged along it, save (a download),
// new, and the saved file loaded again with the data view unchanged. Checks
// canvas pixels where the objects are, the dialogs' texts and the panels.
//
//   node tour_test.js SITE_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { PageDriver, anyNear, isBackground, openPage, run, scratchDir } from './harness.js';

const count = (view, label) => Number(view.match(new RegExp(`^${label}\\s*:\\s+(\\d+)`, "m"))[1]);

// The files keep 15 significant digits, so a value recomputed after loading
// may differ from the one before saving in that last digit; everything else
// must read the same.
function assertSameViewText(after, before) {
  const a = after.split(/[ ,()\n]+/), b = before.split(/[ ,()\n]+/);
  assert.equal(a.length, b.length, 'the data view has as many fields');
  a.forEach((field, i) => {
    if (field === b[i]) return;
    const x = Number(field), y = Number(b[i]);
    assert.ok(Number.isFinite(x) && Number.isFinite(y) && Math.abs(x - y) <= 1e-13 * Math.max(1, Math.abs(y)),
      `the data view differs: ${field} / ${b[i]}`);
  });
}

// Palette colours as they come out blended with the grey background.
const reddish = ([r, g, b]) => r > g + 30 && r > b + 30;
const blueish = ([r, g, b]) => b > r + 30 && b > g + 30;
const drawn = (c) => !isBackground(c);

await run('tour', async ({ browser, url }) => {
  const downloads = scratchDir('downloads');
  const { page, errors } = await openPage(browser, url, { downloads });
  const f = new PageDriver(page);
  await f.ready();
  assert.equal(await f.title(), '[untitled] Zylen / Win 0.2.8');
  assert.deepEqual([await f.panel(1), await f.panel(2), await f.panel(3)], ['標準', 'untitled', '×軌']);

  // New construction by its shortcut (Alt+N: browsers keep Ctrl+N): with an
  // empty window it starts placing at once.
  await f.key('n', 'Alt');
  assert.equal(await f.panel(1), '点の追加');
  await f.click(-3, -1);
  await f.click(3, -1);
  await f.click(1, 3);
  await f.key('Escape');
  assert.equal(await f.panel(1), '標準');
  let box = await f.canvasBox();
  let image = await f.pixels();
  for (const [x, y] of [[-3, -1], [3, -1], [1, 3]]) assert.ok(anyNear(image, box, x, y, 3, drawn), `a point at ${x},${y}`);

  // The circle through them, from the menu; its centre is (0, 0), its radius √10.
  await f.menu('作図(継続)', '円', '3点(外接円)');
  assert.equal(await f.panel(1), '選択(作図中)');
  await f.click(-3, -1);
  assert.equal(await f.panelToolTip(1), '円（３点）: 点 (2/3)');
  await f.click(3, -1);
  await f.click(1, 3);
  assert.equal(await f.panel(1), '標準');
  assert.equal(await f.panelToolTip(1), '');
  const r = Math.sqrt(10);
  image = await f.pixels();
  assert.ok(anyNear(image, box, 0, r, 1, drawn) && anyNear(image, box, -r, 0, 1, drawn), 'the circle is drawn');
  assert.ok(!anyNear(image, box, 0, r / 2, 2, drawn), 'nothing inside the circle at (0, r/2)');

  // A measurement, the distance AB, listed in the lower left corner; repeated
  // (the same command again: a second distance), then the repeat undone.
  const corner = async () => {
    const im = await f.pixels();
    let n = 0;
    for (let y = im.height - 80; y < im.height; y++) for (let x = 0; x < 160; x++) {
      const i = (y * im.width + x) * 4;
      if (!isBackground([im.rgba[i], im.rgba[i + 1], im.rgba[i + 2]])) n++;
    }
    return n;
  };
  assert.equal(await corner(), 0);
  await f.menu('測定', '距離', '2点');
  await f.key('Enter');
  await f.key('Enter');
  let view = await f.dataView();
  assert.equal(count(view, '数'), 1);
  assert.ok(Math.abs(Number(view.match(/^値\s*:\s+(\S+)$/m)[1]) - 6) < 0.1, 'AB is 6 long');
  const oneNumber = await corner();
  assert.ok(oneNumber > 20, 'the number list shows the distance');
  await f.key('F4');  // 繰り返し(Redo): the measurement again
  assert.equal(await f.panel(1), '選択(作図中)');
  await f.key('Enter');
  await f.key('Enter');
  assert.equal(count(await f.dataView(), '数'), 2);
  assert.ok(await corner() > oneNumber, 'the list shows two numbers');
  await f.key('z', 'Control');
  assert.equal(count(await f.dataView(), '数'), 1);
  assert.equal(await corner(), oneNumber, 'the undone number is gone from the list');
  await f.key('y', 'Control');  // やり直し brings it back, then it is undone again
  assert.equal(count(await f.dataView(), '数'), 2);
  await f.key('z', 'Control');
  assert.equal(count(await f.dataView(), '数'), 1);

  // Attributes: A is renamed P, drawn red with a blue locus; the circle green.
  await f.menu('編集', '基本的なことの設定', '点');
  await f.key('Enter');
  assert.ok(await f.visible('PtAttribute'));
  assert.equal(await page.$eval('#PtAttribute .caption', (e) => e.textContent), '点の属性の設定');
  assert.deepEqual(await page.$$eval('#PtAttribute label', (ls) => ls.map((l) => l.textContent)),
    ['名前', '色', '軌跡の色', '表示形式', '変形時の選択']);
  assert.equal(await page.$eval('#PtAttribute [name=TextName]', (e) => e.value.trimEnd()), 'A');
  await f.typeInto('PtAttribute', 'TextName', 'P');
  await f.choose('PtAttribute', 'ComboClr', '赤');
  await f.choose('PtAttribute', 'ComboLocus', '青');
  await f.clickControl('PtAttribute', 'CommandOK');
  assert.ok(!(await f.visible('PtAttribute')));
  image = await f.pixels();
  assert.ok(anyNear(image, box, -3, -1, 3, reddish), 'P is red');
  view = await f.dataView();
  const pRecord = view.slice(view.indexOf('名前     : P'));
  assert.ok(view.includes('名前     : P '), 'A is renamed P');
  assert.match(pRecord, /^色\s*:\s+4$/m);

  await f.menu('編集', '基本的なことの設定', '円');
  await f.key('Enter');
  await f.choose('CircleAttribute', 'ComboClr', '緑');
  await f.clickControl('CircleAttribute', 'CommandOK');
  image = await f.pixels();
  assert.ok(anyNear(image, box, 0, r, 1, ([red, g]) => g > 90 && red < 60), 'the circle is green');

  // Traces on (status panel 3), P dragged: its blue trace stays where it went.
  await page.click('#ZYStatus1 .panel[data-panel="3"]');
  await f.settle();
  assert.equal(await f.panel(3), '軌');
  await f.key('d', 'Control');
  assert.equal(await f.panel(1), '選択');
  await f.click(-3, -1);
  assert.equal(await f.panel(1), '変形');
  await f.press(-3, -1);
  await f.dragTo(-3, -4, 12);
  await f.dragTo(-5, -4, 8);
  await f.release(-5, -4);
  await f.key('Escape');
  assert.equal(await f.panel(1), '標準');
  image = await f.pixels();
  assert.ok(anyNear(image, box, -3, -2.5, 1, blueish), 'the trace of P on its way down');
  assert.ok(anyNear(image, box, -4, -4, 1, blueish), 'the trace of P on its way left');
  assert.ok(!anyNear(image, box, -3, -1, 2, reddish), 'P left its place');
  await page.click('#ZYStatus1 .panel[data-panel="3"]');
  await f.settle();
  assert.equal(await f.panel(3), '×軌');

  // A fourth point, bound to the circle and dragged along it.
  await f.menu('作図(継続)', '点', '新しい点の追加', '自由な新しい点');
  await f.click(-4, 4);
  await f.key('Escape');
  assert.equal(count(await f.dataView(), '点'), 4);
  await f.menu('編集', '点の束縛条件の設定');
  assert.equal(await f.panel(1), '選択(束縛する点)');
  await f.click(-4, 4);
  if (await f.panel(1) === '選択(束縛する点)') await f.click(-4, 4);
  assert.ok(await f.visible('SelGeoKindBounded'));
  assert.equal(await page.$eval('#SelGeoKindBounded [name=Label1]', (e) => e.textContent), 'どの種類の幾何的対象の上に点を取りますか');
  await f.choose('SelGeoKindBounded', 'ComboKind', await page.$eval('#SelGeoKindBounded [name=ComboKind]', (s) => s.options[3].textContent));
  await f.clickControl('SelGeoKindBounded', 'cmdOK');
  // The circle now passes through P where the drag left it.
  const centre = circumcircle([-5, -4], [3, -1], [1, 3]);
  await f.click(centre.x, centre.y + centre.r);
  assert.equal(await f.panel(1), '変形');
  await f.press(centre.x - 1, centre.y + 8);
  await f.dragTo(centre.x - 6, centre.y + 2);
  await f.release(centre.x - 6, centre.y + 2);
  const angle = Math.atan2(2, -6);
  image = await f.pixels();
  box = await f.canvasBox();
  assert.ok(anyNear(image, box, centre.x + centre.r * Math.cos(angle), centre.y + centre.r * Math.sin(angle), 3, drawn),
    'the bound point slid along the circle');
  await f.click(6, 4, 'right');  // the right button acts as Esc: the drag ends
  assert.equal(await f.panel(1), '標準');
  await page.screenshot({ path: path.join(process.env.ZYLEN_SCREENSHOTS ?? downloads, 'tour-figure.png') });

  // Save: Ctrl+S is the page's save, a download here.
  await f.key('s', 'Control');
  assert.ok(await f.visible('SaveDialog'), 'Ctrl+S opens the save dialog');
  await f.typeInto('SaveDialog', 'FileName', 'tour.zyl');
  await f.clickControl('SaveDialog', 'OK');
  const saved = path.join(downloads, 'tour.zyl');
  for (let i = 0; i < 100 && !fs.existsSync(saved); i++) await new Promise((resolve) => setTimeout(resolve, 50));
  assert.ok(fs.existsSync(saved), 'the file was downloaded');
  assert.equal(await f.title(), '[tour.zyl] Zylen / Win 0.2.8');
  const before = await f.dataView();
  assert.equal(count(before, '点'), 4);

  // New: the figure was just saved, so nothing is asked; the window empties,
  // is untitled again and places points.
  await f.key('n', 'Alt');
  assert.ok(!(await f.visible('NewConstchk')));
  assert.equal(await f.title(), '[untitled] Zylen / Win 0.2.8');
  await page.focus('#ZYcanvas');
  await f.key('Escape');
  assert.equal(count(await f.dataView(), '点'), 0);

  // Load it again from this computer: the same figure, the same view text.
  await f.key('o', 'Control');
  assert.ok(await f.visible('CommonDialog1'));
  const [chooser] = await Promise.all([page.waitForFileChooser(), f.clickControl('CommonDialog1', 'FromComputer')]);
  await chooser.accept([saved]);
  await f.settle();
  await f.settle();
  assert.equal(await f.title(), '[tour.zyl] Zylen / Win 0.2.8');
  assertSameViewText(await f.dataView(), before);
  await page.screenshot({ path: path.join(process.env.ZYLEN_SCREENSHOTS ?? downloads, 'tour-loaded.png') });
  assert.deepEqual(errors, []);
});

function circumcircle([ax, ay], [bx, by], [cx, cy]) {
  const d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  const a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const x = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  const y = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  return { x, y, r: Math.hypot(ax - x, ay - y) };
}
