// Files in the page: a garbage file chosen from this computer gives the
// core's Japanese message and keeps the figure; a reload offers back the
// figure kept in the browser's storage (also after a reload that was not
// answered); an example opens from the list; a name is used as typed.
//
//   node files_test.js SITE_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { PageDriver, openPage, run, scratchDir } from './harness.js';

const points = (view) => Number(view.match(/^点\s*:\s+(\d+)/m)[1]);

// The message the core gives for a file, as its command line reports it.
function loadMessage(siteDir, file) {
  try {
    execFileSync(process.execPath, [path.join(siteDir, '..', 'zylen-cli.js'), '--dump', file], { stdio: 'pipe' });
  } catch (error) {
    return String(error.stderr).trim().slice(`zylen: ${file}: `.length);
  }
  throw new Error('the garbage file loaded');
}

await run('files', async ({ browser, url, siteDir }) => {
  const scratch = scratchDir('files');
  const { page, errors } = await openPage(browser, url, { downloads: scratch });
  const f = new PageDriver(page);
  await f.ready();

  await f.menu('作図(継続)', '点', '新しい点の追加', '自由な新しい点');
  for (const [x, y] of [[-2, 0], [2, 0], [0, 3]]) await f.click(x, y);
  await f.key('Escape');
  const before = await f.dataView();
  assert.equal(points(before), 3);

  // Garbage: the message box says why, the figure stays.
  const garbage = path.join(scratch, 'garbage.zyl');
  fs.writeFileSync(garbage, 'this is no figure\r\n1,2,3\r\n');
  await f.key('o', 'Control');
  assert.ok(await f.visible('NewConstchk'), 'a changed figure is asked about first');
  assert.equal(await page.$eval('#NewConstchk [name=label1]', (e) => e.textContent), '現在の図は失われますが,別の図を読み込みますか。');
  await f.clickControl('NewConstchk', 'CommandYes');
  const [chooser] = await Promise.all([page.waitForFileChooser(), f.clickControl('CommonDialog1', 'FromComputer')]);
  await chooser.accept([garbage]);
  await page.waitForSelector('#MessageBox[open]', { timeout: 5000 });
  const message = await page.$eval('#MessageBox .text', (e) => e.textContent);
  assert.equal(message, loadMessage(siteDir, garbage));
  assert.ok(message.startsWith('ファイルを読み込めませんでした。'), message);
  await f.clickControl('MessageBox', 'OK');
  assert.equal(await f.panel(1), '標準');
  // The figure is kept, changed and without a file: the title marks it.
  assert.equal(await f.title(), '*[untitled] Zylen / Win 0.2.8');
  assert.equal(await f.dataView(), before);

  // Reload: the figure is offered back and comes back whole.
  await new Promise((resolve) => setTimeout(resolve, 800));
  await page.reload();
  await page.waitForSelector('#RestoreDialog[open]', { timeout: 20000 });
  // Left unanswered, the question keeps the figure for the next reload.
  await new Promise((resolve) => setTimeout(resolve, 800));
  await page.reload();
  await page.waitForSelector('#RestoreDialog[open]', { timeout: 20000 });
  await f.clickControl('RestoreDialog', 'Yes');
  await f.ready();
  const after = await f.dataView();
  assert.equal(points(after), 3);
  assert.equal(after.split('\n').filter((l) => !l.includes('/documents/')).join('\n'),
    before.split('\n').filter((l) => !l.includes('untitled')).join('\n'));

  // An example from the list.
  await f.key('o', 'Control');
  const examples = await page.$$eval('#CommonDialog1 [name=Examples] option', (os) => os.map((o) => o.value));
  assert.ok(examples.includes('triangle-centres.zyl'), examples.join());
  await f.choose('CommonDialog1', 'Examples', 'triangle-centres.zyl');
  await f.clickControl('CommonDialog1', 'Open');
  await f.settle();
  assert.equal(await f.title(), '[triangle-centres.zyl] Zylen / Win 0.2.8');

  // A name is used as typed, blanks included: saved under it, shown in the
  // data view, and offered again by the next save.
  const spaced = ' two  blanks.zyl ';
  await f.key('s', 'Control');
  assert.ok(await f.visible('SaveDialog'), 'Ctrl+S opens the save dialog');
  await f.typeInto('SaveDialog', 'FileName', spaced);
  await f.clickControl('SaveDialog', 'OK');
  assert.equal((await f.dataView()).split(/\r?\n/)[0], `FileName : /documents/${spaced}`);
  await f.key('s', 'Control');
  assert.equal(await page.$eval('#SaveDialog [name=FileName]', (e) => e.value), spaced);
  await f.clickControl('SaveDialog', 'Cancel');
  assert.deepEqual(errors, []);
  fs.rmSync(scratch, { recursive: true, force: true });
});
