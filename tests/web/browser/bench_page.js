// The page's benchmark hooks run in headless Chromium: prints the JSON line.
//
//   node bench_page.js SITE_DIR FILE [STEPS] [RUNS]                 the drag benchmark
//   node bench_page.js SITE_DIR --relation FILE [FIGURES] [RUNS]    "関係を調べる" on random figures
//
// FILE is a path in the site (examples/triangle-centres.zyl) or a file
// elsewhere. The site is then served from a scratch folder that links to the
// site's files and holds FILE beside them, so that nothing is ever added to
// the site (which is what gets deployed).
import fs from 'node:fs';
import path from 'node:path';
import { launch, openPage, scratchDir, serve } from './harness.js';

const [siteDir, ...rest] = process.argv.slice(2);
const relation = rest[0] === '--relation';
const [given, count = relation ? '10000' : '2000', runs = '5'] = relation ? rest.slice(1) : rest;
let file = given, served = siteDir, scratch = null;
if (!fs.existsSync(path.join(siteDir, given)) && fs.existsSync(given)) {
  scratch = scratchDir('bench-site');
  for (const entry of fs.readdirSync(siteDir)) fs.symlinkSync(path.resolve(siteDir, entry), path.join(scratch, entry));
  fs.mkdirSync(path.join(scratch, 'bench-input'));
  file = `bench-input/${path.basename(given)}`;
  fs.copyFileSync(given, path.join(scratch, file));
  served = scratch;
}
const server = await serve(served);
const { browser, close } = await launch();
try {
  const query = new URLSearchParams(relation ? { relationBench: file, figures: count, runs } : { bench: file, steps: count, runs });
  const { page } = await openPage(browser, `${server.url}?${query}`);
  await page.waitForSelector('#bench-result:not([hidden])', { timeout: 600000 });
  console.log(await page.$eval('#bench-result', (e) => e.textContent));
} finally {
  await close();
  server.stop();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
}
