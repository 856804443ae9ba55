// The device profiles of the page's benchmarks (fps_page.js, bench_page.js, bench/jsxgraph/compare.js):
// CSS size, device pixel ratio and CPU slow-down of each device.
export const PROFILES = {
  laptop: { width: 1366, height: 768, ratio: 1, throttle: 1 },
  tablet: { width: 820, height: 1180, ratio: 2, throttle: 1 },
  phone: { width: 390, height: 844, ratio: 3, throttle: 1 },
  'laptop-slow': { width: 1366, height: 768, ratio: 1, throttle: 4 },
  'tablet-slow': { width: 820, height: 1180, ratio: 2, throttle: 4 },
  'phone-slow': { width: 390, height: 844, ratio: 3, throttle: 4 },  // a low-cost school tablet
};

// Makes `page` the device: its size and pixel ratio, and its CPU slowed down
// (on the page's thread: the browser cannot slow a worker down).
export async function emulate(page, profile) {
  await page.setViewport({ width: profile.width, height: profile.height, deviceScaleFactor: profile.ratio });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.throttle });
}
