// The page's cold start on a slow connection: a new profile (nothing cached,
// no service worker), the network emulated at 150 ms latency and 1.6 Mbit/s
// each way, the CPU throttled ×4. Prints one JSON line per run: when the
// window's frame and the loading message were first painted, when the page
// was ready to use, and the bytes that arrived.
//
//   node load_page.js SITE_DIR [RUNS]
import { launch, serve } from './harness.js';

const siteDir = process.argv[2];
const runs = Number(process.argv[3] ?? 3);
const server = await serve(siteDir);
try {
  for (let run = 0; run < runs; run++) {
    const { browser, close } = await launch();
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    const bytesPerSecond = 1.6e6 / 8;
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
      downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    const started = Date.now();
    await page.goto(server.url, { waitUntil: 'domcontentloaded', timeout: 60000 });
    await page.waitForSelector('body[data-ready=yes]', { timeout: 60000 });
    const figures = await page.evaluate(() => ({
      firstPaintMs: Math.round(performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? -1),
      readyMs: Math.round(performance.getEntriesByName('zylen-ready')[0]?.startTime ?? -1),
    }));
    console.log(JSON.stringify({ run: run + 1, ...figures, wallMs: Date.now() - started, kilobytes: Math.round(bytes / 1024) }));
    await close();
  }
} finally {
  server.stop();
}
process.exit(0);
