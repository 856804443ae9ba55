// The page's drag frame beside JSXGraph's update of the same figure
// (examples/triangle-centres.zyl), in the same headless Chromium and device
// profile: one JSON line per profile.
//
//   node compare.js SITE_DIR [PROFILE...] [--steps N] [--runs R]
//
// Zylen: the page's benchmark hook (?bench=), whose drag step is a whole
// drag event: replay, traces and the frame's drawing commands, timed once
// with the frame painted on the canvas (zylenDragStep) and once without
// (zylenDragStepUnpainted, &paint=no). JSXGraph: the point moved and
// board.update() (its geometry and the SVG elements it changes), whose raster
// the browser does later, outside the time; and once more on its canvas
// renderer, each update rastered before the next (jsxgraphPainted), which is
// what the page's painted drag step is to be set beside.
// Both move point A along start + (0.8 sin 3t, 0.6 sin 2t) on an 800×600 board.
import { launch, serve, takeOption } from '../../tests/web/browser/harness.js';
import { PROFILES, emulate } from '../../tests/web/browser/profiles.js';
import { comparisonSite } from './site.js';

const args = process.argv.slice(2);
const steps = takeOption(args, '--steps', '2000'), runs = takeOption(args, '--runs', '5');
const [siteDir, ...names] = args;
const chosen = names.length === 0 || names.includes('all') ? Object.keys(PROFILES) : names;

const site = comparisonSite(siteDir);

async function timed(browser, url, profile, selector) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await emulate(page, profile);
  await page.goto(url, { timeout: 600000 });
  await page.waitForSelector(`${selector}:not([hidden])`, { timeout: 600000 });
  const line = JSON.parse(await page.$eval(selector, (e) => e.textContent));
  await context.close();
  return line;
}

const server = await serve(site.dir);
const { browser, close } = await launch();
try {
  for (const name of chosen) {
    const profile = PROFILES[name];
    const zylenUrl = (paint) => `${server.url}?${new URLSearchParams({ bench: 'examples/triangle-centres.zyl', steps, runs, paint })}`;
    const zylen = await timed(browser, zylenUrl('yes'), profile, '#bench-result');
    const unpainted = await timed(browser, zylenUrl('no'), profile, '#bench-result');
    const jsxgraph = await timed(browser, `${server.url}jsxgraph/index.html?${new URLSearchParams({ updates: steps, runs })}`,
      profile, '#result');
    const z = zylen.dragStepMicroseconds.median, u = unpainted.dragStepMicroseconds.median;
    const painted = await timed(browser, `${server.url}jsxgraph/index.html?${new URLSearchParams({ updates: steps, runs, renderer: 'canvas' })}`,
      profile, '#result');
    const j = jsxgraph.updateMicroseconds.median, p = painted.updateMicroseconds.median;
    const fixed = (v) => Number(v.toFixed(1));
    console.log(JSON.stringify({ profile: name, ...profile, zylenDragStepMicroseconds: fixed(z),
      zylenDragStepUnpaintedMicroseconds: fixed(u), jsxgraphUpdateMicroseconds: fixed(j),
      jsxgraphPaintedMicroseconds: fixed(p), jsxgraphVersion: jsxgraph.version,
      timesPainted: fixed(p / z), timesPaintedBesideUnrastered: fixed(j / z), timesUnpainted: fixed(j / u) }));
  }
} finally {
  await close();
  server.stop();
  site.remove();
}
