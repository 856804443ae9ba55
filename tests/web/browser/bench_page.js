// The page's benchmark hooks run in headless Chromium: prints the JSON line.
//
//   node bench_page.js SITE_DIR FILE [STEPS] [RUNS] [--profile P] [--size WxH]   the drag benchmark
//   node bench_page.js SITE_DIR --relation FILE [FIGURES] [RUNS]    "関係を調べる" on random figures
//
// --profile P: at the pixel ratio and CPU slow-down of a device (profiles.js);
// --size WxH: the canvas in CSS pixels (800x600 by default).
// FILE is a path in the site (examples/triangle-centres.zyl) or a file
// elsewhere. The site is then served from a scratch folder that links to the
// site's files and holds FILE beside them, so that nothing is ever added to
// the site (which is what gets deployed).
import fs from 'node:fs';
import path from 'node:path';
import { launch, scratchDir, serve, takeOption } from './harness.js';
import { PROFILES, emulate } from './profiles.js';

const args = process.argv.slice(2);
const profileName = takeOption(args, '--profile'), size = takeOption(args, '--size', '800x600');
const profile = profileName === undefined ? { width: 800, height: 600, ratio: 1, throttle: 1 } : PROFILES[profileName];
if (profile === undefined) throw new Error(`no device profile ${profileName}: ${Object.keys(PROFILES).join(', ')}`);
const [siteDir, ...rest] = args;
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
  const query = new URLSearchParams(relation ? { relationBench: file, figures: count, runs } : { bench: file, steps: count, runs, size });
  const page = await browser.newPage();
  await emulate(page, profile);
  await page.goto(`${server.url}?${query}`, { timeout: 600000 });
  await page.waitForSelector('#bench-result:not([hidden])', { timeout: 600000 });
  console.log(await page.$eval('#bench-result', (e) => e.textContent));
} finally {
  await close();
  server.stop();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
}
