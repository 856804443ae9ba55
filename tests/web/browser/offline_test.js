// The page as an installed, offline site: Chromium finds nothing that keeps
// it from being installed; after one visit it loads and works with the network
// off; the module arrives compressed; a new version is announced, not
// switched to under the figure, and replaces the old cache when the user
// says so.
//
//   node offline_test.js SITE_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { PageDriver, openPage, run, scratchDir, serve } from './harness.js';

const points = (view) => Number(view.match(/^点\s*:\s+(\d+)/m)[1]);

await run('offline', async ({ browser, siteDir }) => {
  // A copy of the site, so that a new version can be made.
  const site = scratchDir('site');
  fs.cpSync(siteDir, site, { recursive: true });
  const server = await serve(site);
  try {
    const encodings = new Map();
    const { page, errors } = await openPage(browser, 'about:blank', { fresh: true });
    page.on('response', (r) => encodings.set(new URL(r.url()).pathname, r.headers()['content-encoding'] ?? 'none'));
    await page.goto(server.url);
    const f = new PageDriver(page);
    await f.ready();
    assert.equal(encodings.get('/zylen-web.wasm'), 'br', 'the module arrives compressed');
    assert.equal(encodings.get('/zylen-web.js'), 'br');

    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'installable');
    await page.evaluate(() => navigator.serviceWorker.ready);

    // The network off: the page comes back from the cache and works.
    await page.setOfflineMode(true);
    await page.reload();
    await f.ready();
    await f.menu('ﾌｧｲﾙ', '例の読み込み');
    await page.waitForFunction(() => document.querySelectorAll('#CommonDialog1 [name=Examples] option').length > 0,
      { timeout: 5000 });  // the examples are there offline
    await f.clickControl('CommonDialog1', 'Cancel');
    await f.menu('作図(継続)', '点', '新しい点の追加', '自由な新しい点');
    await f.click(1, 1);
    await f.key('Escape');
    assert.equal(points(await f.dataView()), 1, 'a point placed offline');
    await page.setOfflineMode(false);

    // A new version: announced while the changed figure stays; switched to on the user's word.
    const versionFile = path.join(site, 'site_version.js');
    fs.writeFileSync(versionFile, fs.readFileSync(versionFile, 'utf8').replace(/SITE_VERSION = '([^']+)'/, "SITE_VERSION = 'new-$1'"));
    for (const suffix of ['.gz', '.br']) fs.rmSync(versionFile + suffix, { force: true });
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForSelector('#update-note:not([hidden])', { timeout: 10000 });
    assert.equal(await page.evaluate(() => caches.keys().then((k) => k.filter((n) => !n.includes('new-')).length)), 1, 'the old cache still serves');
    assert.equal(points(await f.dataView()), 1, 'the figure is untouched');
    await Promise.all([page.waitForNavigation(), page.click('#update-note')]);
    await page.waitForSelector('#RestoreDialog[open]', { timeout: 20000 });
    await (await page.$('#RestoreDialog [name=Yes]')).click();
    await f.ready();
    assert.equal(points(await f.dataView()), 1, 'the kept figure comes back after the switch');
    assert.deepEqual(await page.evaluate(() => caches.keys()), await page.evaluate(() => caches.keys().then((k) => k.filter((n) => n.includes('new-')))),
      'only the new version\'s cache is left');
    assert.deepEqual(errors.filter((e) => !e.includes('ERR_INTERNET_DISCONNECTED')), []);
  } finally {
    server.stop();
  }
});
