// The page's benchmark hook run in headless Chromium: prints its JSON line.
//
//   node bench_page.js SITE_DIR FILE [STEPS] [RUNS]
import { launch, openPage, serve } from './harness.js';

const [siteDir, file, steps = '2000', runs = '5'] = process.argv.slice(2);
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
