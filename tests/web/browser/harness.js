// What the browser tests share: the page served by scripts/serve-web from a
// built site folder, Debian's Chromium driven by puppeteer-core with a new
// empty profile, and the page's controls by the names the desktop gives them.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(here, '../../..');

const CHROMIUM = process.env.ZYLEN_CHROMIUM ?? '/usr/bin/chromium';
const CHROMIUM_FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--font-render-hinting=none'];
export const UNITS_PER_PIXEL = 0.05;  // the standard scale

export function scratchDir(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `zylen-${name}-`));
}

// Serves `siteDir` on a free port of localhost; { url, stop }.
export function serve(siteDir) {
  const server = spawn('python3', [path.join(sourceDir, 'scripts/serve-web'), siteDir, '0'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let out = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`scripts/serve-web ended (${code})`)));
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const found = out.match(/http:\/\/localhost:\d+\//);
      if (found) resolve({ url: found[0], stop: () => server.kill() });
    });
  });
}

export async function launch() {
  const profile = scratchDir('profile');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true,
    args: [...CHROMIUM_FLAGS, `--user-data-dir=${profile}`], userDataDir: profile });
  return { browser, close: async () => { await browser.close(); fs.rmSync(profile, { recursive: true, force: true }); } };
}

// A page of the site at the given size (CSS pixels) and pixel ratio, ready
// for input; saves go to `downloads` as a download would.
// `touch`: a touch screen as a phone or tablet has (a coarse pointer that does not hover).
export async function openPage(browser, url, { width = 800, height = 600, ratio = 1, downloads = null, freshPage = true,
  fresh = false, touch = false } = {}) {
  const page = freshPage ? await browser.newPage() : (await browser.pages())[0];
  // A fresh start: nothing kept by an earlier page of the same browser (a reload keeps what this page kept).
  if (fresh) {
    await page.evaluateOnNewDocument(() => {
      if (!location.protocol.startsWith('http')) return;  // about:blank has no storage
      if (sessionStorage.getItem('zylen.test.started')) return;
      sessionStorage.setItem('zylen.test.started', 'yes');
      localStorage.clear();
    });
  }
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  // Saving by download here: the save-file picker would wait for a person.
  await page.evaluateOnNewDocument(() => { delete window.showSaveFilePicker; window.showSaveFilePicker = undefined; });
  await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch });
  if (downloads) {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  await page.goto(url);
  return { page, errors };
}

// Takes `name VALUE` out of a script's arguments: the value, or `fallback` where it is not given.
export function takeOption(args, name, fallback) {
  const i = args.indexOf(name);
  return i < 0 ? fallback : args.splice(i, 2)[1];
}

// Drops the construction file `file` on the page's drawing, as a file dragged there from the desktop.
export async function dropFile(page, file) {
  await page.evaluate((name, text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], name));
    document.getElementById('ZYcanvas').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  }, path.basename(file), fs.readFileSync(file, 'utf8'));
}

export class PageDriver {
  constructor(page) { this.page = page; }

  async ready() { await this.page.waitForSelector('body[data-ready=yes]', { timeout: 20000 }); }
  // Waits until the page has handled every event sent so far (or one waits for a box).
  async settle() {
    await this.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
    await this.page.waitForFunction(() => document.body.dataset.busy === '0' || document.querySelector('dialog.box[open]'),
      { timeout: 10000, polling: 10 });
  }

  // Drops a file on the drawing and waits until the page has read it.
  async dropFile(file) {
    await dropFile(this.page, file);
    await new Promise((resolve) => setTimeout(resolve, 200));
    await this.settle();
  }

  async canvasBox() { return (await this.page.$('#ZYcanvas')).boundingBox(); }
  // The page position of a world point (the window's mapping: origin at the centre, y up).
  async pixelOf(x, y) {
    const box = await this.canvasBox();
    const halfWidth = (box.width - 1) * UNITS_PER_PIXEL / 2, halfHeight = (box.height - 1) * UNITS_PER_PIXEL / 2;
    return { x: box.x + (x + halfWidth) * box.width / (2 * halfWidth),
      y: box.y + (halfHeight - y) * box.height / (2 * halfHeight) };
  }
  async click(x, y, button = 'left') {
    const p = await this.pixelOf(x, y);
    await this.page.mouse.click(p.x, p.y, { button });
    await this.settle();
  }
  async press(x, y) { const p = await this.pixelOf(x, y); await this.page.mouse.move(p.x, p.y); await this.page.mouse.down(); await this.settle(); }
  async dragTo(x, y, steps = 10) { const p = await this.pixelOf(x, y); await this.page.mouse.move(p.x, p.y, { steps }); await this.settle(); }
  async release(x, y) { const p = await this.pixelOf(x, y); await this.page.mouse.move(p.x, p.y); await this.page.mouse.up(); await this.settle(); }
  async key(key, modifier = null) {
    if (modifier) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    if (modifier) await this.page.keyboard.up(modifier);
    await this.settle();
  }

  // A menu item by its captions along the menu bar, as a user opens it.
  async menu(...captions) {
    let scope = '#menubar';
    for (const caption of captions) {
      const handle = await this.page.waitForFunction((scope, caption) => {
        const popup = scope === '#menubar' ? document.querySelector('#menubar')
          : document.querySelector(`[data-name="${scope}"] > .popup`);
        return [...popup.children].find((e) => e.querySelector(':scope > .label').textContent === caption) ?? null;
      }, { timeout: 2000 }, scope, caption);
      const name = await handle.evaluate((e) => e.dataset.name);
      if (await handle.evaluate((e) => e.classList.contains('disabled'))) throw new Error(`menu "${caption}" is disabled`);
      await handle.evaluate((e) => e.scrollIntoView({ block: "nearest" }));
      await handle.click();
      scope = name;
    }
    await this.settle();
  }

  // A menu item by its captions, by keyboard alone: F10 takes the focus to the
  // menu bar, the arrows go along each menu to the caption, Enter chooses.
  async keyMenu(...captions) {
    const focused = () => this.page.evaluate(() => document.activeElement?.querySelector(':scope > .label')?.textContent ?? null);
    const goTo = async (caption, key) => {
      for (let tries = 0; tries < 40 && (await focused()) !== caption; tries++) await this.page.keyboard.press(key);
      if ((await focused()) !== caption) throw new Error(`no menu item "${caption}" by keyboard`);
    };
    await this.page.keyboard.press('F10');
    await goTo(captions[0], 'ArrowRight');
    for (let i = 1; i < captions.length; i++) {
      await this.page.keyboard.press(i === 1 ? 'ArrowDown' : 'ArrowRight');
      await goTo(captions[i], 'ArrowDown');
    }
    await this.page.keyboard.press('Enter');
    await this.settle();
  }

  panel(n) { return this.page.$eval(`#ZYStatus1 .panel[data-panel="${n}"]`, (e) => e.textContent); }
  panelToolTip(n) { return this.page.$eval(`#ZYStatus1 .panel[data-panel="${n}"]`, (e) => e.title); }
  title() { return this.page.title(); }
  visible(id) { return this.page.$eval(`#${id}`, (d) => d.open); }
  control(windowId, name) { return this.page.$(`#${windowId} [name="${name}"]`); }
  async clickControl(windowId, name) { await (await this.control(windowId, name)).click(); await this.settle(); }
  async typeInto(windowId, name, text) {
    const field = await this.control(windowId, name);
    await field.click();
    await field.evaluate((e) => e.select());
    await this.page.keyboard.press('Backspace');
    await field.type(text);
    await this.settle();
  }
  // A list or combo box set to the entry with this text, as a choice of the user.
  async choose(windowId, name, text) {
    const value = await this.page.$eval(`#${windowId} [name="${name}"]`, (s, text) =>
      [...s.options].find((o) => o.textContent === text)?.value, text);
    if (value === undefined) throw new Error(`${windowId}.${name} has no entry ${text}`);
    await this.page.select(`#${windowId} [name="${name}"]`, value);
    await this.settle();
  }

  // The canvas pixels as RGB triples, and the colour of one at a world point (device pixels).
  // The canvas's own reading: it waits until everything sent to it is drawn.
  async pixels() {
    return this.page.evaluate(async () => {
      const c = document.getElementById('ZYcanvas');
      const data = await c.readPixels();
      return { width: data.width, height: data.height, ratio: data.width / c.getBoundingClientRect().width, rgba: Array.from(data.data) };
    });
  }

  // The text of "作図データの分析".
  async dataView() {
    await this.key('l', 'Control');
    if (!(await this.visible('TextViewer'))) throw new Error('the data view did not open');
    const text = await this.page.$eval('#TextViewer [name=Text1]', (t) => t.value);
    await this.clickControl('TextViewer', 'Close');
    return text;
  }
}

// Colour of the pixel at a world point, or the colours within `radius` device pixels of it.
export function colourAt(image, box, x, y) {
  const halfWidth = (box.width - 1) * UNITS_PER_PIXEL / 2, halfHeight = (box.height - 1) * UNITS_PER_PIXEL / 2;
  const px = Math.round(((x + halfWidth) * box.width / (2 * halfWidth)) * image.ratio - 0.5);
  const py = Math.round(((halfHeight - y) * box.height / (2 * halfHeight)) * image.ratio - 0.5);
  return { px, py, at: (dx, dy) => {
    const i = ((py + dy) * image.width + (px + dx)) * 4;
    return [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
  } };
}

// Whether some pixel within `radius` of the world point satisfies `test`.
export function anyNear(image, box, x, y, radius, test) {
  const c = colourAt(image, box, x, y);
  for (let dy = -radius; dy <= radius; dy++)
    for (let dx = -radius; dx <= radius; dx++) if (test(c.at(dx, dy))) return true;
  return false;
}

export const BACKGROUND = [0xc0, 0xc0, 0xc0];
export const isBackground = ([r, g, b]) => r === BACKGROUND[0] && g === BACKGROUND[1] && b === BACKGROUND[2];

// Runs the named test body with a served site and a browser; exits 1 on failure.
export async function run(name, body) {
  const siteDir = process.argv[2];
  const server = await serve(siteDir);
  const { browser, close } = await launch();
  let failed = false;
  try {
    await body({ browser, url: server.url, siteDir });
    console.log(`${name}: passed`);
  } catch (error) {
    failed = true;
    console.error(`${name}: FAILED\n${error.stack ?? error}`);
    const pages = await browser.pages();
    const shot = path.join(process.env.ZYLEN_SCREENSHOTS ?? os.tmpdir(), `${name.replaceAll(' ', '-')}-failed.png`);
    if (pages.length > 0) await pages[pages.length - 1].screenshot({ path: shot }).then(() => console.error(`screenshot: ${shot}`), () => {});
  } finally {
    await close();
    server.stop();
  }
  process.exit(failed ? 1 : 0);
}
