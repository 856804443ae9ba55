// The page: the desktop window on the WebAssembly core. It shows what the
// core sets (caption, menus, panels, drawing, secondary windows) and forwards
// the user's input to it; every decision is the core's.
import { CanvasSurface } from './canvas_surface.js';
import { Files, askRestore, fileNamePart } from './files.js';
import { MenuBar } from './menus.js';
import { Windows } from './windows.js';

const APP_TITLE = 'Zylen / Win';
const KEY_CODES = { Enter: 13, Escape: 27, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };
const BUTTON_LEFT = 1, BUTTON_RIGHT = 2;
const POINTER_CURSORS = ['', 'grab', 'grabbing'];  // the core's PointerShape: arrow, open hand, closed hand
const LONG_PRESS_MS = 500;      // a finger held still this long acts as the right button
const TOUCH_SLOP_PX = 8;        // a finger moved further is a press and a drag
const STORE_DELAY_MS = 300;     // the figure is kept this long after the last move of a drag
const DISPLAY_KEY = 'zylen-display';  // the display settings in the browser's storage

const canvas = document.getElementById('ZYcanvas');
const client = document.getElementById('client');
const surface = new CanvasSurface(canvas);
const panels = [...document.querySelectorAll('#ZYStatus1 .panel')];
const bevels = ['flat', 'inset', 'raised'];

// The file name the caption shows: "[" name "] " title " " version.
function captionFileName(caption) {
  const end = caption.lastIndexOf(`] ${APP_TITLE}`);
  return caption.startsWith('[') && end > 0 ? caption.slice(1, end) : 'untitled';
}

function modalBox(id, setUp) {
  surface.flush();
  const dialog = document.getElementById(id);
  return new Promise((resolve) => {
    const done = (value) => { if (dialog.open) dialog.close(); resolve(value); };
    setUp(dialog, done);
    dialog.oncancel = (event) => { event.preventDefault(); done(null); };
    dialog.showModal();
  });
}

let beepContext = null;
function beep() {
  try {
    beepContext ??= new AudioContext();
    const oscillator = beepContext.createOscillator();
    oscillator.frequency.value = 880;
    oscillator.connect(beepContext.destination);
    oscillator.start();
    oscillator.stop(beepContext.currentTime + 0.08);
  } catch { /* no sound here */ }
}

async function start() {
  const module = await createZylenModule();
  const files = new Files(module);
  let menus = null, windows = null, app = null;

  const platform = {
    // The surface.
    clientWidth: () => surface.clientWidth(), clientHeight: () => surface.clientHeight(),
    setMapping: (l, t, w, h) => surface.setMapping(l, t, w, h), cls: () => surface.cls(),
    line: (a, b, c, d, colour) => surface.line(a, b, c, d, colour),
    box: (a, b, c, d, colour, filled) => surface.box(a, b, c, d, colour, filled !== 0),
    circle: (x, y, r, colour) => surface.circle(x, y, r, colour),
    pset: (x, y, colour) => surface.pset(x, y, colour),
    setTextPosition: (x, y) => surface.setTextPosition(x, y),
    textX: () => surface.textX(), textY: () => surface.textY(),
    print: (text, continueLine) => surface.print(text, continueLine),
    setForeColor: (c) => surface.setForeColor(c), setBackColor: (c) => surface.setBackColor(c),
    setDrawWidth: (w) => surface.setDrawWidth(w), setDrawStyle: (s) => surface.setDrawStyle(s),
    setFontSize: (p) => surface.setFontSize(p), finishFrame: () => surface.finishFrame(),
    beginBackground: () => surface.beginBackground(), beginFrame: () => surface.beginFrame(),
    // The window.
    setCaption: (text) => { document.title = text; },
    setMenuEnabled: (item, enabled) => menus?.setEnabled(item, enabled),
    setMenuChecked: (item, checked) => menus?.setChecked(item, checked),
    setPanelText: (text, panel) => { if (panel >= 1 && panel <= 4) panels[panel - 1].textContent = text; },
    setPanelToolTip: (text, panel) => { if (panel >= 1 && panel <= 4) panels[panel - 1].title = text; },
    setPointerShape: (shape) => { canvas.style.cursor = POINTER_CURSORS[shape] ?? ''; },
    setPanelBevel: (panel, bevel) => {
      if (panel < 1 || panel > 4) return;
      panels[panel - 1].classList.remove(...bevels);
      panels[panel - 1].classList.add(bevels[bevel]);
    },
    beep,
    clockSeconds: () => {
      const d = new Date();
      return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
    },
    endProgram: () => { ended = true; },
    showWindow: (id) => windows.show(id),
    hideWindow: (id) => windows.hide(id),
    // Boxes and file dialogs: the core waits for them.
    messageBox: (text) => modalBox('MessageBox', (dialog, done) => {
      dialog.querySelector('.caption').textContent = APP_TITLE;
      dialog.querySelector('.text').textContent = text;
      dialog.querySelector('[name=OK]').onclick = () => done(null);
    }),
    inputBox: (prompt, title, defaultText) => modalBox('InputBox', (dialog, done) => {
      dialog.querySelector('.caption').textContent = title || APP_TITLE;
      dialog.querySelector('.prompt').textContent = prompt;
      const field = dialog.querySelector('[name=Text]');
      field.value = defaultText;
      dialog.querySelector('form').onsubmit = (event) => { event.preventDefault(); done(field.value); };
      dialog.querySelector('[name=Cancel]').onclick = () => done(null);
      setTimeout(() => { field.focus(); field.select(); });
    }).then((answer) => answer ?? ''),
    openFileDialog: () => { surface.flush(); return files.open(); },
    // The core is busy with the save: the file's name is read from the caption it set.
    saveFileDialog: () => (surface.flush(), files.save(captionFileName(document.title))),
  };

  let ended = false;
  app = await module.createApp(platform);
  menus = new MenuBar(document.getElementById('menubar'), await app.menuTable(), (name) => act(() => app.menuChosen(name)));

  // Every event: the core's call, then the windows read again, the save
  // finished, the figure kept.
  // body[data-busy] counts the events not finished yet (a box may hold one).
  let busy = 0;
  const act = async (call, { quiet = false } = {}) => {
    if (ended) return;
    document.body.dataset.busy = String(++busy);
    try {
      await call();
      surface.flush();
      for (const id of quiet && !windows.anyOpen() ? [] : windows.toSync()) windows.sync(id, await app.windowState(id));
      await files.finishSave();
      if (!quiet) await keepDisplay();
      if (ended) endPage();
      // Kept at once after a command; after the moves of a drag a moment later.
      if (quiet) scheduleStore(); else await store();
    } finally {
      document.body.dataset.busy = String(--busy);
    }
  };
  windows = new Windows((id, action, position = -1, text = '') => act(() => app.windowAction(id, action, position, text)));

  // The figure in the browser's storage, so that a reload or a closed tab loses nothing.
  // Nothing is kept before the kept figure has been offered back.
  let storeTimer = 0, emptyText = null, keeping = false;
  const store = async () => {
    clearTimeout(storeTimer);
    if (!keeping) return;
    const [text, path] = [await app.constructionText(), await app.currentFile()];
    Files.store(fileNamePart(path), text === emptyText ? '' : text);
  };
  const scheduleStore = () => {
    clearTimeout(storeTimer);
    storeTimer = setTimeout(store, STORE_DELAY_MS);
  };
  // The display settings, kept as the desktop keeps them in its settings file.
  let displayKept = null;
  const keepDisplay = async () => {
    const text = JSON.stringify(await app.displaySettings());
    if (text === displayKept) return;
    displayKept = text;
    try { localStorage.setItem(DISPLAY_KEY, text); } catch { /* storage full or off */ }
  };
  const keptDisplay = () => {
    try { return JSON.parse(localStorage.getItem(DISPLAY_KEY)); } catch { return null; }
  };
  const endPage = () => {
    document.body.replaceChildren(Object.assign(document.createElement('p'), { textContent: '終了しました。' }));
  };

  // The drawing area follows the window's size, as the desktop's resize does.
  const fit = () => {
    surface.resize(client.clientWidth, client.clientHeight, window.devicePixelRatio || 1);
    return act(() => app.resize(), { quiet: true });
  };
  new ResizeObserver(() => fit()).observe(client);
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => fit());
  const display = keptDisplay();
  if (display && typeof display === 'object') await app.applyDisplaySettings(display);
  await fit();
  emptyText = await app.constructionText();

  // Status panels: a click reports the panel.
  panels.forEach((panel, i) => panel.addEventListener('click', () => act(() => app.panelClick(i + 1))));

  // Mouse, pen and touch as pointer events. Moves that arrive while the core
  // is busy are folded into the latest.
  const shiftState = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  const world = (e) => {
    const r = canvas.getBoundingClientRect();
    return surface.toWorld(e.clientX - r.left, e.clientY - r.top);
  };
  let moving = null, moveBusy = false;
  // A move still folded in goes before a press or a release: the core sees them in order.
  const flushMove = () => {
    const m = moving;
    moving = null;
    if (m) act(() => app.mouseMove(m.buttons, m.shift, ...m.at), { quiet: true });
  };
  const press = (button, e) => { flushMove(); return act(() => app.mouseDown(button, shiftState(e), ...world(e))); };
  const move = async (buttons, e) => {
    moving = { buttons, shift: shiftState(e), at: world(e) };
    if (moveBusy) return;
    moveBusy = true;
    while (moving) {
      const m = moving;
      moving = null;
      await act(() => app.mouseMove(m.buttons, m.shift, ...m.at), { quiet: true });
    }
    moveBusy = false;
  };
  let touch = null;  // a finger down, not yet a press: { id, x, y, timer, event }
  let touchButton = 0;  // the button the finger down now pressed
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus();
    menus.closeAll();
    if (e.pointerType === 'touch') {
      if (touch) return;
      canvas.setPointerCapture(e.pointerId);
      touch = { id: e.pointerId, x: e.clientX, y: e.clientY, event: e };
      touchButton = 0;
      touch.timer = setTimeout(() => {
        const t = touch;
        touch = null;
        if (t) { touchButton = BUTTON_RIGHT; press(BUTTON_RIGHT, t.event); }
      }, LONG_PRESS_MS);
      return;
    }
    const button = e.button === 0 ? BUTTON_LEFT : e.button === 2 ? BUTTON_RIGHT : 0;
    if (button === 0) return;
    canvas.setPointerCapture(e.pointerId);
    press(button, e);
  });
  const touchBecomesPress = () => {
    const t = touch;
    touch = null;
    clearTimeout(t.timer);
    touchButton = BUTTON_LEFT;
    return press(BUTTON_LEFT, t.event);
  };
  canvas.addEventListener('pointermove', (e) => {
    if (touch && e.pointerId === touch.id) {
      if (Math.hypot(e.clientX - touch.x, e.clientY - touch.y) < TOUCH_SLOP_PX) return;
      touchBecomesPress();
    }
    move(e.pointerType === 'touch' ? BUTTON_LEFT : (e.buttons & 1 ? BUTTON_LEFT : 0) | (e.buttons & 2 ? BUTTON_RIGHT : 0), e);
  });
  // A release ends a drag a press began; a finger lifted before it moved was a tap, a press and a release.
  const release = (button, e) => { flushMove(); return act(() => app.mouseUp(button, shiftState(e), ...world(e))); };
  canvas.addEventListener('pointerup', (e) => {
    let button = e.button === 0 ? BUTTON_LEFT : e.button === 2 ? BUTTON_RIGHT : 0;
    if (e.pointerType === 'touch') {
      if (touch && e.pointerId === touch.id) touchBecomesPress();
      button = touchButton;
      touchButton = 0;
    }
    if (button !== 0) release(button, e);
  });
  canvas.addEventListener('pointercancel', (e) => { if (touch && e.pointerId === touch.id) { clearTimeout(touch.timer); touch = null; } });
  canvas.addEventListener('pointerleave', () => act(() => app.mouseLeave(), { quiet: true }));

  // Keys: the shortcuts always (Ctrl+S is ours, not the browser's save page);
  // Enter, Esc and the arrows go to the figure unless a dialog has the focus.
  document.addEventListener('keydown', (e) => {
    const item = (e.ctrlKey || e.altKey || /^F\d+$/.test(e.key)) ? menus.shortcutOf(e) : undefined;
    if (item) {
      e.preventDefault();
      if (!document.querySelector('dialog.box[open]')) act(() => app.menuChosen(item));
      return;
    }
    const key = KEY_CODES[e.key];
    if (key === undefined || document.querySelector('dialog.box[open]') || windows.contains(e.target)) return;
    if (e.key === 'Escape' && menus.anyOpen()) { menus.closeAll(); return; }
    e.preventDefault();
    act(() => app.keyDown(key, shiftState(e)));
  });

  // A .zyl dropped on the page is opened as "例の読み込み" opens a file.
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    const file = e.dataTransfer?.files?.[0];
    if (!file) return;
    files.dropped = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    await act(() => app.menuChosen('mnuLoad'));
    // A changed figure is asked about first: the dropped file waits for "はい".
    if (!document.getElementById('NewConstchk').open) files.dropped = null;
  });

  // The benchmark hook: ?bench=FILE&steps=N[&runs=R&point=K&size=WxH].
  const benchmark = async (file, { steps = 10000, runs = 5, point = 0, width = 800, height = 600 } = {}) => {
    const text = await (await fetch(file)).text();
    client.style.flex = 'none';
    client.style.width = `${width}px`;
    client.style.height = `${height}px`;
    surface.resize(width, height, 1);
    const line = await app.bench(fileNamePart(file), text, { steps, point, width, height, runs });
    const result = document.getElementById('bench-result');
    result.textContent = line;
    result.hidden = false;
    console.log(line);
    return line;
  };
  window.zylenBench = benchmark;

  const query = new URLSearchParams(location.search);
  if (query.has('bench')) {
    const [w, h] = (query.get('size') ?? '800x600').split('x').map(Number);
    await benchmark(query.get('bench'), { steps: Number(query.get('steps') ?? 10000), runs: Number(query.get('runs') ?? 5),
      point: Number(query.get('point') ?? 0), width: w, height: h });
    return;
  }

  // A figure kept from the last visit is offered back.
  const kept = Files.stored();
  if (kept && kept.text && await askRestore()) {
    await act(() => app.loadConstructionText(kept.name || 'untitled', kept.text));
  }
  keeping = true;
  document.body.dataset.ready = 'yes';
  canvas.focus();
}

start();
