// The page: the desktop window on the WebAssembly core. It shows what the
// core sets (caption, menus, panels, drawing, secondary windows) and forwards
// the user's input to it; every decision is the core's.
import { CanvasSurface } from './canvas_surface.js';
import { Files, Keeper, askRestore, fileNamePart } from './files.js';
import { MenuBar } from './menus.js';
import { Windows } from './windows.js';
import { pdfOfJpeg } from './pictures.js';
import { keepOffline } from './offline.js';
import { figureOfFragment, linkLimit, linkOf } from './links.js';

const APP_TITLE = 'Zylen / Win';
const KEY_CODES = { Enter: 13, Escape: 27, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };
const BUTTON_LEFT = 1, BUTTON_RIGHT = 2, BUTTON_MIDDLE = 4;
const POINTER_CURSORS = ['', 'grab', 'grabbing'];  // the core's PointerShape: arrow, open hand, closed hand
const LONG_PRESS_MS = 500;      // a finger held still this long and lifted without moving acts as the right button
const TOUCH_SLOP_PX = 8;        // a finger moved further is a press and a drag
const STORE_DELAY_MS = 300;     // the figure is kept this long after the last move of a drag
const DISPLAY_KEY = 'zylen-display';  // the display settings in the browser's storage
const WHEEL_NOTCH = 100;        // pixels of wheel movement per zoom step (a mouse notch)
const KEEP_FAILED = '図をこのブラウザに残せませんでした(保存領域がいっぱいです)。閉じる前に「保存」でファイルにしてください。';
const COPY_FAILED_DETAIL = '画像としてコピーできませんでした。';
const LINK_TOO_LONG = 'この図はリンクにするには長すぎます。「保存」でファイルにして渡してください。';
const LINK_COPIED = 'リンクをコピーしました。';
const LINK_NOT_COPIED = 'リンクをコピーできませんでした。';
const LINKED_FIGURE_NAME = 'link.zyl';
const NOTE_MS = 4000;

// ?embed: only the drawing and a small toolbar, for a frame in a worksheet.
const embedded = new URLSearchParams(location.search).has('embed');
if (embedded) document.body.classList.add('embed');

const canvas = document.getElementById('ZYcanvas');
const client = document.getElementById('client');
const surface = new CanvasSurface(canvas);
const panels = [...document.querySelectorAll('#ZYStatus1 .panel')];
const bevels = ['flat', 'inset', 'raised'];

// The file name the caption shows: ["*"] "[" name "] " title " " version.
function captionFileName(caption) {
  const end = caption.lastIndexOf(`] ${APP_TITLE}`);
  const start = caption.indexOf('[');
  return start >= 0 && start <= 1 && end > start ? caption.slice(start + 1, end) : 'untitled';
}

// Every dialog is named by its caption, for a screen reader.
for (const dialog of document.querySelectorAll('dialog')) {
  const caption = dialog.querySelector(':scope > .caption');
  caption.id ||= `${dialog.id}-caption`;
  dialog.setAttribute('aria-labelledby', caption.id);
}

// A box gives the focus back where it came from when it closes (the browser does that for a modal dialog).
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

const messageBox = (text) => modalBox('MessageBox', (dialog, done) => {
  dialog.querySelector('.caption').textContent = APP_TITLE;
  dialog.querySelector('.text').textContent = text;
  dialog.querySelector('[name=OK]').onclick = () => done(null);
});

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

// The drawing operations of a surface, by the names the core calls them.
function surfaceOperations(s) {
  return {
    clientWidth: () => s.clientWidth(), clientHeight: () => s.clientHeight(),
    setMapping: (l, t, w, h) => s.setMapping(l, t, w, h), cls: () => s.cls(),
    line: (a, b, c, d, colour) => s.line(a, b, c, d, colour),
    box: (a, b, c, d, colour, filled) => s.box(a, b, c, d, colour, filled !== 0),
    circle: (x, y, r, colour) => s.circle(x, y, r, colour),
    pset: (x, y, colour) => s.pset(x, y, colour),
    setTextPosition: (x, y) => s.setTextPosition(x, y),
    textX: () => s.textX(), textY: () => s.textY(),
    print: (text, continueLine) => s.print(text, continueLine),
    setForeColor: (c) => s.setForeColor(c), setBackColor: (c) => s.setBackColor(c),
    setDrawWidth: (w) => s.setDrawWidth(w), setDrawStyle: (style) => s.setDrawStyle(style),
    setFontSize: (p) => s.setFontSize(p), finishFrame: () => s.finishFrame(),
    beginBackground: () => s.beginBackground(), beginFrame: () => s.beginFrame(),
  };
}

const canvasBlob = (c, type, quality) => new Promise((resolve, reject) =>
  c.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('no picture'))), type, quality));

// A JavaScript call the core waits for that fails: the desktop's message, and
// the core goes on with FALLBACK (a cancelled dialog, a refused write).
async function safely(call, fallback, failureText = null) {
  try {
    return await call();
  } catch (error) {
    console.warn(error);
    if (failureText) await messageBox(failureText);
    return fallback;
  }
}

async function start() {
  const module = await createZylenModule();
  const files = new Files(module, messageBox);
  const keeper = new Keeper();
  let menus = null, windows = null, app = null, caption = '';
  // The cursor the core asks for; a pan of the view shows its own while it lasts.
  let coreCursor = '', showCoreCursor = () => { canvas.style.cursor = coreCursor; };
  const pictures = new Map();  // surface number → canvas of a picture being drawn

  const platform = {
    ...surfaceOperations(surface),
    // The window.
    // Kept as set: document.title gives it back with its blanks collapsed.
    setCaption: (text) => { caption = text; document.title = text; },
    setMenuEnabled: (item, enabled) => menus?.setEnabled(item, enabled),
    setMenuChecked: (item, checked) => menus?.setChecked(item, checked),
    setPanelText: (text, panel) => { if (panel >= 1 && panel <= 4) panels[panel - 1].textContent = text; },
    setPanelToolTip: (text, panel) => { if (panel >= 1 && panel <= 4) panels[panel - 1].title = text; },
    setPointerShape: (shape) => {
      coreCursor = POINTER_CURSORS[shape] ?? '';
      showCoreCursor();
    },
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
    // The frame clock: a tick per animation frame of the browser while it
    // runs, the next one only after the last is done.
    startFrameClock: () => {
      const generation = ++clockGeneration;
      let ticking = false;
      const frame = (time) => {
        if (generation !== clockGeneration) return;
        if (!ticking) {
          ticking = true;
          act(() => app.frameTick(time / 1000), { quiet: true }).finally(() => { ticking = false; });
        }
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    },
    stopFrameClock: () => { ++clockGeneration; },
    endProgram: () => { ended = true; },
    showWindow: (id) => windows.show(id),
    hideWindow: (id) => windows.hide(id),
    // Boxes and file dialogs: the core waits for them, and each ends whatever happens.
    messageBox: (text) => safely(() => messageBox(text), null),
    // A question: the index of the button chosen (Esc gives escapeButton);
    // each button has its Alt+letter as accesskey.
    askQuestion: (title, text, buttons, defaultButton, escapeButton) => safely(() => modalBox('QuestionBox', (dialog, done) => {
      dialog.querySelector('.caption').textContent = title;
      dialog.querySelector('.text').textContent = text;
      const row = dialog.querySelector('.buttons');
      row.replaceChildren(...buttons.map((b, i) => {
        const button = Object.assign(document.createElement('button'), { textContent: b.caption, accessKey: b.accelerator.toLowerCase() });
        button.onclick = () => done(i);
        return button;
      }));
      setTimeout(() => row.children[defaultButton]?.focus());
    }), null).then((answer) => answer ?? escapeButton),
    inputBox: (prompt, title, defaultText) => safely(() => modalBox('InputBox', (dialog, done) => {
      dialog.querySelector('.caption').textContent = title || APP_TITLE;
      dialog.querySelector('.prompt').textContent = prompt;
      const field = dialog.querySelector('[name=Text]');
      field.value = defaultText;
      dialog.querySelector('form').onsubmit = (event) => { event.preventDefault(); done(field.value); };
      dialog.querySelector('[name=Cancel]').onclick = () => done(null);
      setTimeout(() => { field.focus(); field.select(); });
    }), null).then((answer) => answer ?? ''),
    openFileDialog: () => { surface.flush(); return safely(() => files.open(), null); },
    // The core is busy with the save: the file's name is read from the caption it set.
    saveFileDialog: () => { surface.flush(); return safely(() => files.save(captionFileName(caption)), null); },
    // Pictures: drawn by the core on a canvas of their own, then written where
    // the picture dialog said (and handed out as a save is) or copied.
    savePictureDialog: (proposed) => { surface.flush(); return safely(() => files.savePicture(proposed), null); },
    pictureSurface: (width, height) => {
      const pictureCanvas = document.createElement('canvas');
      const pictureSurface = new CanvasSurface(pictureCanvas);
      pictureSurface.resize(width, height, 1);
      const id = Math.max(...module.zylenPlatforms.keys()) + 1;
      module.zylenPlatforms.set(id, surfaceOperations(pictureSurface));
      pictures.set(id, { canvas: pictureCanvas, surface: pictureSurface });
      return id;
    },
    writeRasterPicture: (id, path, pdf) => safely(async () => {
      const picture = takePicture(id);
      const bytes = pdf
        ? pdfOfJpeg(new Uint8Array(await (await canvasBlob(picture.canvas, 'image/jpeg', 0.95)).arrayBuffer()),
          picture.canvas.width, picture.canvas.height)
        : new Uint8Array(await (await canvasBlob(picture.canvas, 'image/png')).arrayBuffer());
      module.FS.writeFile(path, bytes);
      return true;
    }, false),
    copyPicture: (id) => safely(async () => {
      const picture = takePicture(id);
      const blob = await canvasBlob(picture.canvas, 'image/png');
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': blob })]);
      return true;
    }, false),
  };
  const takePicture = (id) => {
    const picture = pictures.get(id);
    pictures.delete(id);
    module.zylenPlatforms.delete(id);
    picture.surface.flush();
    return picture;
  };

  let ended = false, clockGeneration = 0;
  app = await module.createApp(platform);
  // Items the page has beyond the core's menu table (the conformance test names them).
  const pageItems = { pageCopyLink: () => copyLink() };
  menus = new MenuBar(document.getElementById('menubar'), await app.menuTable(),
    (name) => act(() => (pageItems[name] ? pageItems[name]() : app.menuChosen(name))));
  menus.addPageItem('mnuCopyPicture', 'pageCopyLink', 'リンクをコピー');
  menus.watchKeys(document);
  document.getElementById('loading').remove();
  canvas.hidden = false;

  // Every event: the core's call, then the windows read again, a save
  // handed out, the figure kept. body[data-busy] counts the events not
  // finished yet (a box may hold one); whatever fails, it comes back to 0.
  let busy = 0;
  // `figure: false` for an event that cannot change the figure (the pointer leaving the drawing).
  const act = async (call, { quiet = false, figure = true } = {}) => {
    if (ended) return;
    document.body.dataset.busy = String(++busy);
    try {
      await call();
      surface.flush();
      for (const id of quiet && !windows.anyOpen() ? [] : windows.toSync()) windows.sync(id, await app.windowState(id));
      const notDelivered = await files.finishSave();
      if (notDelivered) await app.saveNotDelivered(notDelivered);
      if (!quiet) await keepDisplay();
      if (ended) endPage();
      // Kept at once after a command; after the moves of a drag a moment later.
      if (!figure) return;
      if (quiet) scheduleStore(); else await store();
      if (!quiet) await describe();
    } catch (error) {
      console.error(error);
    } finally {
      document.body.dataset.busy = String(--busy);
    }
  };
  windows = new Windows((id, action, position = -1, text = '') => act(() => app.windowAction(id, action, position, text)));

  // The figure in the browser's storage, so that a reload loses nothing.
  // Nothing is kept before the kept figure has been offered back.
  let storeTimer = 0, emptyText = null, keeping = false, unsafeToLeave = false, changedWhenKept = false;
  const warning = document.getElementById('keep-warning');
  const store = async () => {
    clearTimeout(storeTimer);
    if (!keeping) return;
    const [text, path, changed] = [await app.constructionText(), await app.currentFile(), await app.figureChanged()];
    const kept = keeper.store(fileNamePart(path), text === emptyText ? '' : text);
    changedWhenKept = changed;
    warning.textContent = KEEP_FAILED;
    warning.hidden = kept;
    unsafeToLeave = changed && !kept;
  };
  const scheduleStore = () => {
    clearTimeout(storeTimer);
    // Until the figure is kept; a figure that was not changed before counts as
    // safe (a resize or a hover changes nothing).
    if (keeping && changedWhenKept) unsafeToLeave = true;
    storeTimer = setTimeout(() => act(() => null), STORE_DELAY_MS);  // an event's end keeps the figure
  };
  // What a screen reader says: the mode and what the command waits for (a
  // polite live region, spoken when it changes), and the figure's objects
  // and values as the data view lists them (the canvas's description).
  const speech = document.getElementById('status-speech');
  const figureText = document.getElementById('figure-text');
  const describe = async () => {
    const said = [panels[0].textContent, panels[0].title].filter((t) => t).join(' ');
    if (speech.textContent !== said) speech.textContent = said;
    const text = await app.figureDescription();
    if (figureText.textContent !== text) figureText.textContent = text;
  };

  // Leaving a changed figure that is not kept asks first.
  window.addEventListener('beforeunload', (event) => {
    if (!unsafeToLeave || ended) return;
    event.preventDefault();
    event.returnValue = '';
  });
  // The display settings, kept as the desktop keeps them in its settings file.
  let displayKept = null;
  const keepDisplay = async () => {
    if (embedded) return;  // a worksheet's frame keeps nothing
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
  const canvasPixel = (e) => {
    const r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  };
  const world = (e) => surface.toWorld(...canvasPixel(e));
  let moving = null, moveBusy = false;
  // The core sees a press, the moves after it and the release in the order
  // they came: moves and a release wait for the press (a mouse press asks
  // first whether it moves the view), a move still folded in goes before a
  // press or a release.
  let pressing = Promise.resolve();
  const flushMove = () => {
    const m = moving;
    moving = null;
    if (m) act(m, { quiet: true });
  };
  const press = (button, e) => {
    flushMove();
    pressing = act(() => app.mouseDown(button, shiftState(e), ...world(e)));
    return pressing;
  };
  const foldMoves = async (next) => {
    moving = next;
    if (moveBusy) return;
    moveBusy = true;
    await pressing;
    while (moving) {
      const m = moving;
      moving = null;
      await act(m, { quiet: true });
    }
    moveBusy = false;
  };
  const move = (buttons, e) => {
    const shift = shiftState(e), at = world(e);
    return foldMoves(() => app.mouseMove(buttons, shift, ...at));
  };

  // The view moved by hand: the middle button, Shift and the left button off
  // the figure's points, two fingers. Pixel movements are summed while the
  // core is busy.
  let pan = null;  // { id, x, y } of the pointer moving the view
  showCoreCursor = () => { if (!pan) canvas.style.cursor = coreCursor; };
  let panDx = 0, panDy = 0;
  const panBy = (dx, dy) => {
    panDx += dx; panDy += dy;
    return foldMoves(() => { const [x, y] = [panDx, panDy]; panDx = panDy = 0; return app.panBy(x, y); });
  };
  const zoomAt = (steps, px, py) => act(() => app.wheel(steps, ...surface.toWorld(px, py)));

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  let touch = null;    // a finger down, not yet a press: { id, x, y, timer, event }
  let touchButton = 0;  // the button the finger down now pressed
  const fingers = new Map();  // pointerId → [x, y] of the fingers on the canvas
  let pinch = null;    // two fingers: { distance, x, y, scale } since the last zoom step
  const fingerCentre = () => {
    const [[ax, ay], [bx, by]] = [...fingers.values()];
    return { x: (ax + bx) / 2, y: (ay + by) / 2, distance: Math.hypot(ax - bx, ay - by) };
  };
  canvas.addEventListener('pointerdown', (e) => {
    // The page decides where the focus goes: a window the press opens keeps it.
    e.preventDefault();
    canvas.focus();
    menus.closeAll();
    if (e.pointerType === 'touch') {
      canvas.setPointerCapture(e.pointerId);
      fingers.set(e.pointerId, canvasPixel(e));
      if (fingers.size === 2) {
        // A second finger: a pinch, never a press (the first finger's wait ends).
        if (touch) { clearTimeout(touch.timer); touch = null; }
        pinch = { ...fingerCentre(), steps: 0 };
        return;
      }
      if (touch || fingers.size > 2) return;
      // A long press is Esc only if the finger is lifted where it was: one
      // that moves after the wait drags what it was held on.
      touch = { id: e.pointerId, x: e.clientX, y: e.clientY, event: e, held: false };
      touchButton = 0;
      touch.timer = setTimeout(() => { if (touch) touch.held = true; }, LONG_PRESS_MS);
      return;
    }
    const button = e.button === 0 ? BUTTON_LEFT : e.button === 1 ? BUTTON_MIDDLE : e.button === 2 ? BUTTON_RIGHT : 0;
    if (button === 0) return;
    canvas.setPointerCapture(e.pointerId);
    const at = world(e), shift = shiftState(e);
    pan = { id: e.pointerId, x: e.clientX, y: e.clientY, starting: true };
    flushMove();
    pressing = act(async () => {
      if (await app.startsPan(button, shift, ...at)) {
        pan.starting = false;
        canvas.style.cursor = 'grabbing';
        return;
      }
      pan = null;
      if (button !== BUTTON_MIDDLE) await app.mouseDown(button, shift, ...at);
    });
  });
  const touchBecomesPress = (lifted) => {
    const t = touch;
    touch = null;
    clearTimeout(t.timer);
    touchButton = lifted && t.held ? BUTTON_RIGHT : BUTTON_LEFT;
    return press(touchButton, t.event);
  };
  canvas.addEventListener('pointermove', (e) => {
    // Until the core has said whether the press moves the view, moves go to it in order.
    if (pan && e.pointerId === pan.id && !pan.starting) {
      const dx = e.clientX - pan.x, dy = e.clientY - pan.y;
      pan.x = e.clientX; pan.y = e.clientY;
      panBy(dx, dy);
      return;
    }
    if (e.pointerType === 'touch' && fingers.has(e.pointerId)) {
      fingers.set(e.pointerId, canvasPixel(e));
      if (pinch && fingers.size === 2) {
        // The view follows the fingers' middle and zooms by factors of two, a
        // step each time their distance doubles or halves. Pan and zoom go to
        // the core together, the pan first, so that the point under the
        // fingers stays under them.
        const c = fingerCentre();
        panDx += c.x - pinch.x; panDy += c.y - pinch.y;
        pinch.x = c.x; pinch.y = c.y;
        const steps = Math.trunc(Math.log2(c.distance / pinch.distance));
        if (steps !== 0) pinch.distance *= 2 ** steps;
        pinch.steps += steps;  // moves folded into a later one keep their zoom
        foldMoves(async () => {
          const [x, y, zoom] = [panDx, panDy, pinch.steps];
          panDx = panDy = 0;
          pinch.steps = 0;
          await app.panBy(x, y);
          if (zoom !== 0) await app.wheel(zoom, ...surface.toWorld(c.x, c.y));
        });
        return;
      }
      if (pinch) return;  // a finger left over from a pinch moves nothing
    }
    if (touch && e.pointerId === touch.id) {
      if (Math.hypot(e.clientX - touch.x, e.clientY - touch.y) < TOUCH_SLOP_PX) return;
      touchBecomesPress(false);
    }
    move(e.pointerType === 'touch' ? BUTTON_LEFT : (e.buttons & 1 ? BUTTON_LEFT : 0) | (e.buttons & 2 ? BUTTON_RIGHT : 0), e);
  });
  // A release ends a drag a press began; a finger lifted before it moved was
  // a tap: a press and a release.
  const release = async (button, e) => {
    const shift = shiftState(e), at = world(e);
    await pressing;
    flushMove();
    return act(() => app.mouseUp(button, shift, ...at));
  };
  const lift = (e) => {
    let button = e.button === 0 ? BUTTON_LEFT : e.button === 2 ? BUTTON_RIGHT : 0;
    if (pan && e.pointerId === pan.id) {
      if (!pan.starting) button = 0;  // the view moved: no press went to the figure
      pan = null;
      showCoreCursor();
    }
    if (fingers.delete(e.pointerId) && fingers.size === 0) pinch = null;
    if (touch && e.pointerId === touch.id) touchBecomesPress(true);
    if (e.pointerType === 'touch') {
      button = touchButton;
      touchButton = 0;
    }
    return button;
  };
  canvas.addEventListener('pointerup', (e) => {
    const button = lift(e);
    if (button !== 0) release(button, e);
  });
  canvas.addEventListener('pointercancel', (e) => {
    if (touch && e.pointerId === touch.id) { clearTimeout(touch.timer); touch = null; }
    lift(e);
  });
  canvas.addEventListener('pointerleave', () => act(() => app.mouseLeave(), { quiet: true, figure: false }));

  // The wheel zooms about the cursor, a step per notch (touchpads add up).
  let wheelSum = 0;
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    wheelSum -= e.deltaMode === 0 ? e.deltaY : e.deltaY * WHEEL_NOTCH;
    const steps = Math.trunc(wheelSum / WHEEL_NOTCH);
    if (steps === 0) return;
    wheelSum -= steps * WHEEL_NOTCH;
    zoomAt(steps, ...canvasPixel(e));
  }, { passive: false });

  // Keys: the shortcuts (Ctrl+S is ours, not the browser's save page), except
  // that inside a text field the browser's own editing keys win; Enter, Esc
  // and the arrows go to the figure unless a dialog has the focus.
  const editing = (target) => target instanceof HTMLElement &&
    (target.isContentEditable || target.tagName === 'TEXTAREA' ||
      (target.tagName === 'INPUT' && !['button', 'checkbox', 'radio', 'file'].includes(target.type)));
  const EDITING_KEYS = new Set(['Z', 'Y', 'X', 'C', 'V', 'A']);
  document.addEventListener('keydown', (e) => {
    const withModifier = e.ctrlKey || e.altKey || /^F\d+$/.test(e.key);
    if (withModifier && editing(e.target) && e.ctrlKey && EDITING_KEYS.has(e.key.toUpperCase())) return;
    const item = withModifier ? menus.shortcutOf(e) : undefined;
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

  // A file handed to the page (dropped, or a link's figure) is opened as
  // "例の読み込み" opens a file: a changed figure is asked about first, and
  // the file waits for "はい"; one that does not read gets the core's message.
  const openHanded = async (name, bytes) => {
    files.dropped = { name, bytes };
    await act(() => app.menuChosen('mnuLoad'));
    if (!document.getElementById('NewConstchk').open) files.dropped = null;
  };
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    const file = e.dataTransfer?.files?.[0];
    if (!file) return;
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      await messageBox('ファイルを読み込めませんでした。ファイルを読めません。');
      return;
    }
    await openHanded(file.name, bytes);
  });

  // "リンクをコピー": the figure in a link, on the clipboard.
  const note = document.getElementById('page-note');
  let noteTimer = 0;
  const showNote = (text) => {
    note.textContent = text;
    note.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { note.hidden = true; }, NOTE_MS);
  };
  const copyLink = async () => {
    const link = await linkOf(await app.constructionText());
    if (link.length > linkLimit.characters) {
      await messageBox(LINK_TOO_LONG);
      return;
    }
    try {
      await navigator.clipboard.writeText(link);
      showNote(LINK_COPIED);
    } catch (error) {
      console.warn(error);
      await messageBox(LINK_NOT_COPIED);
    }
  };
  // A link opened in a page that is already open (a fragment typed or pasted).
  // Outside a frame the fragment is taken off once read: a reload offers the
  // kept figure, not the link's again.
  let linked = null;  // the figure of the link the page was opened with
  const openLink = async () => {
    const figure = await figureOfFragment(location.hash);
    if (!figure) return null;
    if (!embedded) history.replaceState(null, '', location.pathname + location.search);
    await openHanded(LINKED_FIGURE_NAME, figure.bytes);
    return figure;
  };
  window.addEventListener('hashchange', () => openLink());

  // What the page's tests look at: the core's session and what the page has.
  window.zylenPage = { app, platform, surface, windows, menus, keeper, linkLimit };

  // The benchmark hook: ?bench=FILE&steps=N[&runs=R&point=K&size=WxH].
  // A benchmark's JSON line, at the bottom of the page and on the console.
  const showBenchResult = (line) => {
    const result = document.getElementById('bench-result');
    result.textContent = line;
    result.hidden = false;
    console.log(line);
    return line;
  };
  const benchmark = async (file, { steps = 10000, runs = 5, point = 0, width = 800, height = 600 } = {}) => {
    const text = await (await fetch(file)).text();
    client.style.flex = 'none';
    client.style.width = `${width}px`;
    client.style.height = `${height}px`;
    // At the device's pixel ratio, as the page draws its frames.
    const ratio = window.devicePixelRatio || 1;
    surface.resize(width, height, ratio);
    const line = await app.bench(fileNamePart(file), text, { steps, point, width, height, runs });
    return showBenchResult(JSON.stringify({ ...JSON.parse(line), pixelRatio: ratio }));
  };
  window.zylenBench = benchmark;
  // "関係を調べる" on random figures: ?relationBench=FILE[&figures=N&runs=R].
  const relationBenchmark = async (file, { figures = 10000, runs = 5 } = {}) => {
    const text = await (await fetch(file)).text();
    const line = await app.relationBench(fileNamePart(file), text, { figures, runs });
    return showBenchResult(line);
  };
  window.zylenRelationBench = relationBenchmark;

  const query = new URLSearchParams(location.search);
  if (query.has('relationBench')) {
    await relationBenchmark(query.get('relationBench'), { figures: Number(query.get('figures') ?? 10000),
      runs: Number(query.get('runs') ?? 5) });
    return;
  }
  if (query.has('bench')) {
    const [w, h] = (query.get('size') ?? '800x600').split('x').map(Number);
    await benchmark(query.get('bench'), { steps: Number(query.get('steps') ?? 10000), runs: Number(query.get('runs') ?? 5),
      point: Number(query.get('point') ?? 0), width: w, height: h });
    return;
  }

  // The toolbar of a frame: undo, the whole figure in view, the figure as the link gave it; between them the points drag.
  const startEmbedded = (figure) => {
    const toolbar = document.getElementById('embed-toolbar');
    toolbar.hidden = false;
    const dragging = () => app.menuChosen('mnuDeform1Pt');
    const on = (name, call) => toolbar.querySelector(`[name=${name}]`).addEventListener('click', () => act(async () => {
      await call();
      await dragging();
    }));
    on('Undo', () => app.menuChosen('mnuEundo'));
    on('Fit', () => app.menuChosen('mnuZoomFit'));
    on('Reset', async () => {
      if (figure?.whole) await app.loadConstructionText(LINKED_FIGURE_NAME, new TextDecoder().decode(figure.bytes));
    });
    return act(dragging);
  };

  // A frame of a worksheet: the link's figure, ready to drag, and nothing kept.
  if (embedded) {
    linked = await openLink();
    await startEmbedded(linked);
    document.body.dataset.ready = 'yes';
    return;
  }

  // A link's figure; else a figure kept from the last visit is offered
  // back, and one that does not load is set aside (the core has said why),
  // never overwritten.
  const kept = keeper.candidate();
  if (await openLink()) {
    // opened
  } else if (kept && kept.text && await askRestore()) {
    let loaded = false;
    await act(async () => { loaded = await app.loadConstructionText(kept.name || 'untitled', kept.text); });
    if (!loaded) keeper.setAside(kept);
  }
  keeping = true;
  await act(() => null);
  document.body.dataset.ready = 'yes';
  performance.mark('zylen-ready');  // scripts/web-load reads it
  canvas.focus();
  keepOffline(document.getElementById('update-note'));
}

start();
