// The user stories of tests/stories/stories.txt run through the page in
// headless Chromium, one fresh page per row, as tests/qt/stories.cpp runs
// them through the desktop window; the file says how to write one. After
// every row the page must have finished every event (body[data-busy] "0")
// and logged no error.
//
//   node stories_test.js SITE_DIR [NAME_PART]   (only rows whose name holds NAME_PART)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { PageDriver, openPage, run, scratchDir, sourceDir } from './harness.js';

// The same reading as parseStories in tests/qt/stories.cpp.
export function parseStories(text) {
  const stories = [];
  text.split('\n').forEach((line, n) => {
    const trimmed = line.trim();
    if (trimmed === '' || trimmed.startsWith('#')) return;
    if (line.startsWith('story ')) { stories.push({ name: line.slice(6).trim(), steps: [] }); return; }
    if (stories.length === 0 || !/^\s/.test(line)) throw new Error(`stories.txt:${n + 1}: a step outside a story`);
    const words = [];
    let i = 0;
    while (i < line.length) {
      if (/\s/.test(line[i])) { i++; continue; }
      let word = '';
      if (line[i] === '"') {
        i++;
        let closed = false;
        while (i < line.length) {
          const c = line[i++];
          if (c === '"') { closed = true; break; }
          if (c === '\\' && i < line.length) { const e = line[i++]; word += e === 'n' ? '\n' : e; } else word += c;
        }
        if (!closed) throw new Error(`stories.txt:${n + 1}: a quote is not closed`);
      } else {
        while (i < line.length && !/\s/.test(line[i])) word += line[i++];
      }
      words.push(word);
    }
    stories[stories.length - 1].steps.push({ line: n + 1, words });
  });
  return stories;
}

const KEYS = { Enter: 'Enter', Escape: 'Escape', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown' };
const MODIFIERS = { ctrl: 'Control', shift: 'Shift', alt: 'Alt' };
const near = (seen, wanted) => Math.abs(Number(seen) - Number(wanted)) <= 1e-9;

class StoryRun {
  constructor(page, downloads) {
    this.page = page;
    this.f = new PageDriver(page);
    this.downloads = downloads;
    this.inputAnswers = [];
    this.openAnswers = [];
    this.saveAnswers = [];
    this.proposed = [];
  }

  // The page position of a world point, with the view as it is now.
  async pixel(x, y) {
    return this.page.evaluate((x, y) => {
      const r = document.getElementById('ZYcanvas').getBoundingClientRect();
      const s = window.zylenPage.surface;
      return { x: r.left + (x - s.left) * s.width / s.mapWidth, y: r.top + (y - s.top) * s.height / s.mapHeight };
    }, Number(x), Number(y));
  }
  async withModifiers(words, body) {
    const held = words.filter((w) => MODIFIERS[w]).map((w) => MODIFIERS[w]);
    for (const m of held) await this.page.keyboard.down(m);
    try { await body(); } finally { for (const m of held.reverse()) await this.page.keyboard.up(m); }
  }
  messageOpen() { return this.page.$eval('#MessageBox', (d) => d.open); }

  // The boxes and file dialogs a step opened, answered as the story said.
  async answerDialogs() {
    for (let round = 0; round < 20; round++) {
      await this.f.settle();
      const open = await this.page.evaluate(() =>
        ['InputBox', 'CommonDialog1', 'SaveDialog', 'PictureDialog'].find((id) => document.getElementById(id).open) ?? null);
      if (open === null) return;
      if (open === 'InputBox') {
        if (this.inputAnswers.length === 0) throw new Error('an input box asked and the story gave no answer');
        const answer = this.inputAnswers.shift();
        if (answer === null) await this.f.clickControl('InputBox', 'Cancel');
        else { await this.f.typeInto('InputBox', 'Text', answer); await this.page.keyboard.press('Enter'); }
      } else if (open === 'CommonDialog1') {
        if (this.openAnswers.length === 0) throw new Error('an open dialog asked and the story gave no answer');
        const answer = this.openAnswers.shift();
        if (answer === null) { await this.f.clickControl('CommonDialog1', 'Cancel'); continue; }
        const [chooser] = await Promise.all([this.page.waitForFileChooser(),
          this.page.click('#CommonDialog1 [name=FromComputer]')]);
        await chooser.accept([path.join(sourceDir, answer)]);
      } else {
        if (this.saveAnswers.length === 0) throw new Error('a save dialog asked and the story gave no answer');
        this.proposed.push(await this.page.$eval(`#${open} [name=FileName]`, (e) => e.value));
        const answer = this.saveAnswers.shift();
        if (answer === null) await this.f.clickControl(open, 'Cancel');
        else { await this.f.typeInto(open, 'FileName', answer); await this.f.clickControl(open, 'OK'); }
      }
    }
    throw new Error('the dialogs do not end');
  }

  async run({ words }) {
    const [word, ...a] = words;
    const { page, f } = this;
    const isMessage = word === 'message' || word === 'message-contains';
    if (!isMessage && word !== 'expect' && await this.messageOpen())
      throw new Error(`a message box was not answered: ${await page.$eval('#MessageBox .text', (e) => e.textContent)}`);
    switch (word) {
      case 'menu': await this.menu(a[0]); break;
      case 'click': {
        const p = await this.pixel(a[0], a[1]);
        const button = a.includes('right') ? 'right' : a.includes('middle') ? 'middle' : 'left';
        await this.withModifiers(a, () => page.mouse.click(p.x, p.y, { button }));
        break;
      }
      case 'press': {
        const p = await this.pixel(a[0], a[1]);
        this.held = a.includes('middle') ? 'middle' : 'left';
        await page.mouse.move(p.x, p.y);
        await this.withModifiers(a, () => page.mouse.down({ button: this.held }));
        break;
      }
      case 'move': { const p = await this.pixel(a[0], a[1]); await page.mouse.move(p.x, p.y); break; }
      case 'release': {
        // Where the last move left the pointer: a release moves nothing (the view may have moved since).
        await page.mouse.up({ button: this.held ?? 'left' });
        this.held = null;
        break;
      }
      case 'wheel': {
        const p = await this.pixel(a[0], a[1]);
        await page.mouse.move(p.x, p.y);
        await page.mouse.wheel({ deltaY: -100 * Number(a[2]) });
        break;
      }
      case 'wait': await new Promise((resolve) => setTimeout(resolve, Number(a[0]))); break;  // the page's clocks run meanwhile
      case 'click-panel': await page.click(`#ZYStatus1 .panel[data-panel="${a[0]}"]`); break;
      case 'key': {
        const key = KEYS[a[0]] ?? a[0];
        await this.withModifiers(a.slice(1), () => page.keyboard.press(key));
        break;
      }
      case 'type': await page.keyboard.type(a[0]); break;
      case 'focus': await this.shownControl(a[0], a[1]).then((c) => c.click()); break;
      case 'field': await this.shownControl(a[0], a[1]); await f.typeInto(a[0], a[1], a[2]); break;
      case 'button': await this.shownControl(a[0], a[1]).then((c) => c.click()); break;
      case 'choose': await f.choose(a[0], a[1], a[2]); break;
      case 'input-answer': this.inputAnswers.push(a[0]); return;
      case 'input-cancel': this.inputAnswers.push(null); return;
      case 'open-answer': this.openAnswers.push(a[0]); return;
      case 'open-cancel': this.openAnswers.push(null); return;
      case 'save-answer': this.saveAnswers.push(a[0]); return;
      case 'save-cancel': this.saveAnswers.push(null); return;
      case 'load': this.openAnswers.push(a[0]); await this.menu('mnuLoad'); break;
      case 'message':
      case 'message-contains': {
        if (!(await this.messageOpen())) throw new Error('no message box is open');
        const shown = await page.$eval('#MessageBox .text', (e) => e.textContent);
        await f.clickControl('MessageBox', 'OK');
        if (word === 'message' ? shown !== a[0] : !shown.includes(a[0])) throw new Error(`the message box shows: ${shown}`);
        break;
      }
      case 'expect': return this.expect(a);
      default: throw new Error(`unknown step ${word}`);
    }
    await this.answerDialogs();
  }

  async shownControl(windowId, name) {
    const control = await this.f.control(windowId, name);
    if (!control) throw new Error(`no control ${windowId}.${name}`);
    if (!(await control.evaluate((e) => e.closest('dialog').open && e.offsetParent !== null)))
      throw new Error(`control not shown: ${windowId}.${name}`);
    return control;
  }

  // A menu item by its object name, through the menus along its captions as a user opens them.
  async menu(name) {
    const chain = await this.page.evaluate((name) => {
      const names = [];
      for (let e = document.querySelector(`#menubar [data-name="${name}"]`); e; e = e.parentElement.closest('[data-name]'))
        names.unshift(e.dataset.name);
      return names;
    }, name);
    if (chain.length === 0) throw new Error(`no menu item ${name}`);
    for (const item of chain) {
      const handle = await this.page.$(`#menubar [data-name="${item}"]`);
      if (await handle.evaluate((e) => e.classList.contains('disabled'))) throw new Error(`menu item cannot be chosen: ${item}`);
      await handle.evaluate((e) => e.scrollIntoView({ block: 'nearest' }));
      await handle.evaluate((e) => e.querySelector(':scope > .label').click());
    }
  }

  async expect([what, ...a]) {
    const { page } = this;
    const app = (method, ...args) => page.evaluate((method, args) => window.zylenPage.app[method](...args), method, args);
    const same = (seen, wanted) => { if (String(seen) !== wanted) throw new Error(`found "${seen}"`); };
    const figure = await app('constructionText');
    switch (what) {
      case 'mode': return same(await app('mode'), a[0]);
      case 'steps': return same(figure.split('\n')[0].trim(), a[0]);
      case 'figure-contains': if (!figure.includes(a[0])) throw new Error(`the figure lacks it:\n${figure}`); return;
      case 'figure-lacks': if (figure.includes(a[0])) throw new Error('the figure holds it'); return;
      case 'changed': return same((await app('figureChanged')) ? 'yes' : 'no', a[0]);
      case 'panel': return same(await this.f.panel(a[0]), a[1]);
      case 'tooltip': return same(await this.f.panelToolTip(a[0]), a[1]);
      case 'caption': return same(await this.f.title(), a[0]);
      case 'shown':
      case 'hidden': {
        const open = await page.evaluate((id) => document.getElementById(id)?.open ?? false, a[0]);
        if (open !== (what === 'shown')) throw new Error(`${a[0]} is not ${what}`);
        return;
      }
      case 'field':
      case 'field-contains': {
        const text = await page.evaluate((windowId, name) => {
          const e = document.querySelector(`#${windowId} [name="${name}"]`);
          if (!e) return null;
          if (e.tagName === 'SELECT') return e.selectedIndex >= 0 ? e.options[e.selectedIndex].textContent : '';
          if (e.tagName === 'INPUT' || e.tagName === 'TEXTAREA') return e.value;
          return e.textContent;
        }, a[0], a[1]);
        if (text === null) throw new Error(`no control ${a[0]}.${a[1]}`);
        if (what === 'field') return same(text, a[2]);
        if (!text.includes(a[2])) throw new Error(`found "${text}"`);
        return;
      }
      case 'checked':
      case 'enabled': {
        const state = await page.evaluate((name, what) => {
          const e = document.querySelector(`#menubar [data-name="${name}"]`);
          if (!e) return null;
          return what === 'checked' ? e.classList.contains('checked') : !e.classList.contains('disabled');
        }, a[0], what);
        if (state === null) throw new Error(`no menu item ${a[0]}`);
        if (state !== (a[1] === 'on')) throw new Error(`${what} is not ${a[1]}`);
        return;
      }
      case 'file': {
        const file = path.join(this.downloads, a[0]);
        for (let i = 0; i < 100 && !fs.existsSync(file); i++) await new Promise((resolve) => setTimeout(resolve, 50));
        if (!fs.existsSync(file)) throw new Error(`no file ${a[0]} among ${fs.readdirSync(this.downloads).join(', ')}`);
        if (!fs.readFileSync(file).includes(Buffer.from(a[1], 'utf8'))) throw new Error('the file lacks it');
        return;
      }
      case 'clipboard-contains': {
        const text = await page.evaluate(() => navigator.clipboard.readText().catch(() => ''));
        if (!text.includes(a[0])) throw new Error(`the clipboard holds "${text.slice(0, 80)}"`);
        return;
      }
      case 'proposed':
        if (this.proposed.length === 0) throw new Error('no save dialog was shown');
        return same(this.proposed[this.proposed.length - 1], a[0]);
      case 'scale': {
        const view = await app('view');
        if (!near(view.unitsPerPixel, a[0])) throw new Error(`found ${view.unitsPerPixel}`);
        return;
      }
      case 'centre': {
        const view = await app('view');
        const withinAPixel = (seen, wanted) => Math.abs(Number(seen) - Number(wanted)) <= 1.5 * Number(view.unitsPerPixel);
        if (!withinAPixel(view.centreX, a[0]) || !withinAPixel(view.centreY, a[1])) throw new Error(`found ${view.centreX} ${view.centreY}`);
        return;
      }
      default: throw new Error(`unknown expectation ${what}`);
    }
  }

  async finish() {
    if (await this.messageOpen()) throw new Error('a message box was not answered');
    if (this.inputAnswers.length + this.openAnswers.length + this.saveAnswers.length > 0)
      throw new Error('an answer was given that nothing asked for');
    await this.f.settle();
    assert.equal(await this.page.$eval('body', (b) => b.dataset.busy), '0', 'the page finished every event');
  }
}

await run('stories', async ({ browser, url }) => {
  const stories = parseStories(fs.readFileSync(path.join(sourceDir, 'tests/stories/stories.txt'), 'utf8'));
  const only = process.argv[3];
  await browser.defaultBrowserContext().overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const failures = [];
  for (const story of stories) {
    if (only && !story.name.includes(only)) continue;
    const downloads = scratchDir('story');
    const { page, errors } = await openPage(browser, url, { downloads, fresh: true });
    const f = new PageDriver(page);
    const runner = new StoryRun(page, downloads);
    let at = null;
    try {
      await f.ready();
      for (const step of story.steps) {
        at = step;
        await runner.run(step);
      }
      at = null;
      await runner.finish();
      assert.deepEqual(errors, [], 'the page logged no error');
      console.log(`ok: ${story.name}`);
    } catch (error) {
      const where = at ? `stories.txt:${at.line}: ${at.words.join(' ')}\n  ` : '';
      failures.push(`${story.name}\n  ${where}${error.message}`);
      console.error(`FAILED: ${story.name}\n  ${where}${error.message}`);
      await page.screenshot({ path: path.join(process.env.ZYLEN_SCREENSHOTS ?? downloads,
        `story-${stories.indexOf(story)}-failed.png`) }).catch(() => {});
    } finally {
      await page.close();
      fs.rmSync(downloads, { recursive: true, force: true });
    }
  }
  if (failures.length > 0) throw new Error(`${failures.length} stories failed:\n${failures.join('\n')}`);
});
