// Frames a second while a point is dragged with real input events, in
// headless Chromium at the size, pixel ratio and CPU speed of a device:
// one JSON line per profile.
//
//   node fps_page.js SITE_DIR FILE [PROFILE...] [--seconds S] [--page jsxgraph] [--painter page]
//                    [--worker-speed full]
//
// FILE is a construction file (bench/sixty-steps.zyl); PROFILE one of the
// names below or "all" (the default). The page gets mouse moves at 60 Hz with
// the left button held; a frame counts when the page's painter drew one.
// "--page jsxgraph" opens bench/jsxgraph/index.html instead, which builds
// examples/triangle-centres.zyl with JSXGraph and reports its frames the same way.
// The CPU slow-down of a profile (CDP's) reaches the page's thread only; the
// page's painter, in a worker, is slowed down as much by the page itself
// (?slowdown=K), unless "--worker-speed full". "--painter page" keeps the
// painter on the page's thread instead, slowed down with it.
import os from 'node:os';
import path from 'node:path';
import { dropFile, launch, serve, sourceDir, takeOption } from './harness.js';
import { PROFILES } from './profiles.js';
import { comparisonSite } from '../../../bench/jsxgraph/site.js';

const INPUT_HZ = 60;

// Runs in the page before its scripts: keeps the time of every frame drawn
// while counting, without an animation-frame loop of its own (which would
// make the page's thread work every frame). A frame is reported by the page's
// surface when its painter drew one (zylenFrameDrawn), or seen as a copy onto
// the shown canvas where the page draws there itself.
function frameCounter() {
  window.zylenFrameTimes = [];
  window.zylenFrameDrawn = () => { if (window.zylenCounting) window.zylenFrameTimes.push(performance.now()); };
  for (const method of ['drawImage', 'putImageData']) {
    const original = CanvasRenderingContext2D.prototype[method];
    CanvasRenderingContext2D.prototype[method] = function (...args) {
      if (this.canvas.id === 'ZYcanvas') window.zylenFrameDrawn();
      return original.apply(this, args);
    };
  }
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The figure in the page, dragged by its first free point.
async function startZylen(page, file) {
  await page.waitForSelector('body[data-ready=yes]', { timeout: 30000 });
  await dropFile(page, file);
  await page.waitForFunction((name) => document.title.includes(name), { timeout: 30000 }, path.basename(file));
  await page.keyboard.down('Control');
  await page.keyboard.press('d');
  await page.keyboard.up('Control');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelector('#ZYStatus1 .panel[data-panel="1"]').textContent === '変形');
  return page.$eval('#ZYcanvas', (c) => { const r = c.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; });
}

async function startJsxgraph(page) {
  await page.waitForFunction(() => window.benchReady === true, { timeout: 30000 });
  return page.$eval('#board', (c) => { const r = c.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; });
}

async function measure(browser, url, name, profile, { file, seconds, jsxgraph }) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.setViewport({ width: profile.width, height: profile.height, deviceScaleFactor: profile.ratio });
  await page.evaluateOnNewDocument(frameCounter);
  await page.goto(url);
  const box = jsxgraph ? await startJsxgraph(page) : await startZylen(page, file);
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.throttle });

  // A circle about the middle of the drawing area, one turn a second.
  const cx = box.x + box.width / 2, cy = box.y + box.height / 2;
  const radius = Math.min(box.width, box.height) / 5;
  const at = (t) => ({ x: cx + radius * Math.cos(2 * Math.PI * t), y: cy + radius * Math.sin(2 * Math.PI * t) });
  const start = jsxgraph ? await page.evaluate(() => window.benchDragStart()) : at(0);
  const mouse = (type, p, extra = {}) => cdp.send('Input.dispatchMouseEvent', { type, x: p.x, y: p.y, button: 'left', buttons: 1, ...extra });
  await mouse('mouseMoved', start, { buttons: 0, button: 'none' });
  await mouse('mousePressed', start, { clickCount: 1 });
  await sleep(500);

  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metrics();
  const painted = () => page.evaluate(() => window.zylenPage?.surface.painterMilliseconds ?? 0);
  const paintedBefore = jsxgraph ? 0 : await painted();
  await page.evaluate(() => { window.zylenFrameTimes.length = 0; window.zylenCounting = true; });
  const events = Math.round(seconds * INPUT_HZ);
  const t0 = Date.now();
  const sent = [];
  for (let k = 1; k <= events; ++k) {
    const due = t0 + (k * 1000) / INPUT_HZ;
    const wait = due - Date.now();
    if (wait > 0) await sleep(wait);
    const p = jsxgraph ? { x: start.x + (at(k / INPUT_HZ).x - at(0).x), y: start.y + (at(k / INPUT_HZ).y - at(0).y) } : at(k / INPUT_HZ);
    sent.push(mouse('mouseMoved', p));  // not awaited: the events keep their rate whatever the page does
  }
  await Promise.all(sent);
  await sleep(100);
  const times = await page.evaluate(() => { window.zylenCounting = false; return window.zylenFrameTimes.slice(); });
  const after = await metrics();
  const paintedAfter = jsxgraph ? 0 : await painted();
  await mouse('mouseReleased', at(0), { buttons: 0, clickCount: 1 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });

  const intervals = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const span = times.length > 1 ? times[times.length - 1] - times[0] : 0;
  const result = {
    profile: name, page: jsxgraph ? 'jsxgraph' : 'zylen', ...(jsxgraph ? {} : { painter }), file: path.basename(file), ...profile,
    seconds, inputEvents: events, frames: times.length,
    fps: span > 0 ? Number((((times.length - 1) * 1000) / span).toFixed(1)) : 0,
    p95IntervalMs: intervals.length ? Number(percentile(intervals, 0.95).toFixed(1)) : null,
    medianIntervalMs: intervals.length ? Number(percentile(intervals, 0.5).toFixed(1)) : null,
    // Main-thread work per frame (script, style, layout and the rest), at the emulated speed.
    mainThreadMsPerFrame: times.length ? Number((((after.TaskDuration - before.TaskDuration) * 1000) / times.length).toFixed(2)) : null,
    scriptMsPerFrame: times.length ? Number((((after.ScriptDuration - before.ScriptDuration) * 1000) / times.length).toFixed(2)) : null,
    // The worker's drawing per frame at full speed (before its slow-down).
    ...(jsxgraph || painter === 'page' ? {} : { workerSlowdown: slowdown(profile),
      painterMsPerFrame: times.length ? Number(((paintedAfter - paintedBefore) / times.length).toFixed(2)) : null }),
    load: os.loadavg()[0],
  };
  if (errors.length) result.errors = errors;
  await context.close();
  return result;
}

const args = process.argv.slice(2);
const seconds = Number(takeOption(args, '--seconds', '3'));
const pageKind = takeOption(args, '--page', 'zylen');
const painter = takeOption(args, '--painter', 'worker');
const workerSpeed = takeOption(args, '--worker-speed', 'profile');
const slowdown = (profile) => (workerSpeed === 'full' ? 1 : profile.throttle);
const [siteDir, given, ...names] = args;
const file = path.resolve(given ?? path.join(sourceDir, 'bench', 'sixty-steps.zyl'));
const chosen = names.length === 0 || names.includes('all') ? Object.keys(PROFILES) : names;
for (const n of chosen) if (!PROFILES[n]) throw new Error(`no profile ${n}; profiles: ${Object.keys(PROFILES).join(', ')}`);

const site = pageKind === 'jsxgraph' ? comparisonSite(siteDir) : null;
const server = await serve(site ? site.dir : siteDir);
const { browser, close } = await launch();
try {
  const urlOf = (profile) => (pageKind === 'jsxgraph' ? `${server.url}jsxgraph/index.html`
    : painter === 'page' ? `${server.url}?painter=page` : `${server.url}?slowdown=${slowdown(profile)}`);
  for (const name of chosen)
    console.log(JSON.stringify(await measure(browser, urlOf(PROFILES[name]), name, PROFILES[name], { file, seconds, jsxgraph: pageKind === 'jsxgraph' })));
} finally {
  await close();
  server.stop();
  site?.remove();
}
