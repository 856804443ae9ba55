// The browser's API under Node with a platform written in JavaScript that
// records what the core asks of it: start-up, menu commands, clicks that
// place points, an input box and a save dialog answered later (the core
// waits for the promise), loading construction text, the menu table.
//
//   node browser_api_test.js BUILD_WEB_DIR EXAMPLE.zyl
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');

const [buildDir, example] = process.argv.slice(2);
const createZylenModule = require(path.resolve(buildDir, 'zylen-web.js'));

// Answers come after a turn of the event loop, as a user's would.
const later = (value) => new Promise((resolve) => setTimeout(() => resolve(value), 5));

function fakePlatform() {
  const p = {
    caption: '', panels: ['', '', '', '', ''], enabled: new Map(), messages: [], inputs: [], calls: [],
    width: 640, height: 480, x: 0, y: 0, drawWidth: 1, answers: [], files: [],
    clientWidth: () => p.width,
    clientHeight: () => p.height,
    setCaption: (text) => { p.caption = text; },
    setMenuEnabled: (item, enabled) => p.enabled.set(item, enabled),
    setMenuChecked: () => {},
    setPanelText: (text, panel) => { p.panels[panel] = text; },
    setPanelBevel: () => {},
    setPanelToolTip: () => {},
    messageBox: (text) => { p.messages.push(text); return later(); },
    inputBox: (prompt, title, defaultText) => { p.inputs.push({ prompt, title, defaultText }); return later(p.answers.shift()); },
    openFileDialog: () => later(p.files.shift() ?? null),
    saveFileDialog: () => later(p.files.shift() ?? null),
    setTextPosition: (x, y) => { p.x = x; p.y = y; },
    textX: () => p.x,
    textY: () => p.y,
    print: (text, continueLine) => { p.calls.push('print'); if (!continueLine) p.y -= 1; },
    clockSeconds: () => 0,
    setDrawWidth: (w) => { p.drawWidth = w; },
  };
  // Drawing and the rest only counted.
  for (const name of ['setMapping', 'cls', 'line', 'box', 'circle', 'pset', 'setForeColor', 'setBackColor',
                      'setDrawStyle', 'setFontSize', 'beginBackground', 'beginFrame', 'beep', 'endProgram', 'showWindow', 'hideWindow',
                      'startFrameClock', 'stopFrameClock']) {
    p[name] = () => { p.calls.push(name); };
  }
  return p;
}

const pointLines = (text) => text.split('\r\n').filter((line) => line === '"PNEW"').length;

async function main() {
  const module = await createZylenModule({ wasmBinary: fs.readFileSync(path.resolve(buildDir, 'zylen-web.wasm')) });
  const platform = fakePlatform();
  const app = await module.createApp(platform);
  await app.resize();
  assert.ok(platform.caption.length > 0, 'the caption is set at start');
  assert.ok(platform.panels.slice(1).some((text) => text.length > 0), 'the status panels are set at start');

  // Two free points by the menu and clicks.
  await app.menu('mnuPnewFreeP');
  await app.mouseDown(1, 0, -2, 1);
  await app.mouseDown(1, 0, 3, -1);
  await app.keyDown(27, 0);
  const twoPoints = await app.constructionText();
  assert.strictEqual(pointLines(twoPoints), 2, twoPoints);
  assert.ok(platform.calls.includes('pset') || platform.calls.includes('circle'), 'the points are drawn');

  // The line width: an input box the core waits for, answered later.
  platform.answers.push('3');
  await app.menu('mnuWidth');
  assert.deepStrictEqual(platform.inputs.map((i) => i.title), ['線の太さの設定']);
  assert.strictEqual(platform.drawWidth, 3);

  // Saving through the file dialog writes into the module's file system.
  platform.files.push('/documents/two-points.zyl');
  await app.menu('mnuSave');
  assert.strictEqual(module.FS.readFile('/documents/two-points.zyl', { encoding: 'utf8' }), twoPoints);

  // Construction text loads as a file does, and a refused text says why.
  assert.ok(await app.loadConstructionText('triangle-centres.zyl', fs.readFileSync(example, 'utf8')));
  assert.ok((await app.constructionText()).includes('"PNEW"'));
  assert.ok(!(await app.loadConstructionText('bad.zyl', 'not a construction')));
  assert.strictEqual(platform.messages.length, 1, platform.messages.join('\n'));

  // The menu table the page builds its menus from.
  const table = await app.menuTable();
  const free = table.find((item) => item.name === 'mnuPnewFreeP');
  assert.strictEqual(free.caption, '自由な新しい点');
  assert.strictEqual(free.parent, 'mnuPnew');

  // A shortcut of a menu the mode switched off does nothing: while dragging,
  // "ﾌｧｲﾙ" is off, so Ctrl+S asks for no file.
  await app.menu('mnuDeform1Pt');
  await app.keyDown(13, 0);
  assert.strictEqual(platform.enabled.get('mnuFile'), false);
  const filesAsked = platform.files.length;
  platform.files.push('/documents/not-saved.zyl');
  await app.menuChosen('mnuSave');
  assert.strictEqual(platform.files.length, filesAsked + 1, 'no save dialog while dragging');
  platform.files.pop();
  await app.keyDown(27, 0);
  await app.menuChosen('mnuDeformPts');  // always disabled: nothing happens
  assert.strictEqual(platform.enabled.get('mnuFile'), true);

  // A secondary window: its state read, its controls used by name.
  await app.menu('mnuEbasicPt');
  await app.keyDown(13, 0);
  const point = await app.windowState(1);
  assert.strictEqual(point.visible, true);
  assert.strictEqual(point.textName.trimEnd(), 'A');
  assert.deepStrictEqual(point.colours.slice(0, 2), ['書かない', '青']);
  await app.windowAction(1, 'TextName', -1, 'Q');
  await app.windowAction(1, 'ComboClr', point.colours.indexOf('赤'));
  await app.windowAction(1, 'CommandOK');
  assert.strictEqual((await app.windowState(1)).visible, false);
  assert.match(await app.constructionText(), /"Q"/);
  assert.deepStrictEqual(await app.windowState(99), {});
  await app.destroy();
  console.log('browser API: all checks passed');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
