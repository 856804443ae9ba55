// The page's benchmark hooks run in headless Chromium: prints the JSON line.
//
//   node bench_page.js SITE_DIR FILE [STEPS] [RUNS]                 the drag benchmark
//   node bench_page.js SITE_DIR --relation FILE [FIGURES] [RUNS]    "関係を調べる" on random figures
//
// FILE is a path in the site (examples/triangle-centres.zyl) or a file
// elsewhere, which is put into the site's bench-input/ folder for the run.
import fs from 'node:fs';
import path from 'node:path';
import { launch, openPage, serve } from './harness.js';

const [siteDir, ...rest] = process.argv.slice(2);
const relation = rest[0] === '--relation';
const [given, count = relation ? '10000' : '2000', runs = '5'] = relation ? rest.slice(1) : rest;
let file = given;
if (!fs.existsSync(path.join(siteDir, given)) && fs.existsSync(given)) {
  fs.mkdirSync(path.join(siteDir, 'bench-input'), { recursive: true });
  file = `bench-input/${path.basename(given)}`;
  fs.copyFileSync(given, path.join(siteDir, file));
}
const server = await serve(siteDir);
const { browser, close } = await launch();
try {
  const query = new URLSearchParams(relation ? { relationBench: file, figures: count, runs } : { bench: file, steps: count, runs });
  const { page } = await openPage(browser, `${server.url}?${query}`);
  await page.waitForSelector('#bench-result:not([hidden])', { timeout: 600000 });
  console.log(await page.$eval('#bench-result', (e) => e.textContent));
} finally {
  await close();
  server.stop();
}
