// The page's benchmark hook run in headless Chromium: prints its JSON line.
//
//   node bench_page.js SITE_DIR FILE [STEPS] [RUNS]
//
// FILE is a path in the site (examples/triangle-centres.zyl) or a file
// elsewhere, which is put into the site's bench-input/ folder for the run.
import fs from 'node:fs';
import path from 'node:path';
import { launch, openPage, serve } from './harness.js';

const [siteDir, given, steps = '2000', runs = '5'] = process.argv.slice(2);
let file = given;
if (!fs.existsSync(path.join(siteDir, given)) && fs.existsSync(given)) {
  fs.mkdirSync(path.join(siteDir, 'bench-input'), { recursive: true });
  file = `bench-input/${path.basename(given)}`;
  fs.copyFileSync(given, path.join(siteDir, file));
}
const server = await serve(siteDir);
const { browser, close } = await launch();
try {
  const query = new URLSearchParams({ bench: file, steps, runs });
  const { page } = await openPage(browser, `${server.url}?${query}`);
  await page.waitForSelector('#bench-result:not([hidden])', { timeout: 600000 });
  console.log(await page.$eval('#bench-result', (e) => e.textContent));
} finally {
  await close();
  server.stop();
}
