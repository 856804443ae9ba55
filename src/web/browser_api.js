// The browser's API of the module (appended to zylen-web.js):
//
//   const module = await createZylenModule();
//   const app = await module.createApp(platform);   // platform: see js_platform.hpp
//   await app.menu('mnuPnewFreeP'); await app.mouseDown(1, 0, x, y); ...
//   const text = await app.constructionText();
//
// Every call returns a promise and calls run one after another: while one
// waits for a dialog (the platform's messageBox, inputBox and file dialogs
// return promises), later events wait their turn, as a modal box makes them.

Module['zylenPlatforms'] = new Map();
Module['zylenPlatform'] = (id) => Module['zylenPlatforms'].get(id);
// The name of a platform method, by the address of its literal.
const zylenMethods = new Map();
Module['zylenMethod'] = (pointer) => {
  let name = zylenMethods.get(pointer);
  if (name === undefined) {
    name = UTF8ToString(pointer);
    zylenMethods.set(pointer, name);
  }
  return name;
};

// A text for C++ to own and free; 0 for null (a cancelled file dialog).
Module['zylenNewText'] = (text) => {
  if (text === null || text === undefined) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
};

Module['createApp'] = (platform) => {
  const platforms = Module['zylenPlatforms'];
  const id = platforms.size === 0 ? 1 : Math.max(...platforms.keys()) + 1;
  platforms.set(id, platform);
  let queue = Promise.resolve();
  const call = (name, returns, types, args) => {
    const result = queue.then(() => ccall(name, returns, types, args, { async: true }));
    queue = result.catch(() => {});
    return result;
  };
  return call('zylen_create', 'number', ['number'], [id]).then((session) => ({
    resize: () => call('zylen_resize', null, ['number'], [session]),
    mouseDown: (button, shift, x, y) =>
      call('zylen_mouse_down', null, ['number', 'number', 'number', 'number', 'number'], [session, button, shift, x, y]),
    mouseMove: (button, shift, x, y) =>
      call('zylen_mouse_move', null, ['number', 'number', 'number', 'number', 'number'], [session, button, shift, x, y]),
    mouseUp: (button, shift, x, y) =>
      call('zylen_mouse_up', null, ['number', 'number', 'number', 'number', 'number'], [session, button, shift, x, y]),
    mouseLeave: () => call('zylen_mouse_leave', null, ['number'], [session]),
    keyDown: (key, shift) => call('zylen_key_down', null, ['number', 'number', 'number'], [session, key, shift]),
    menu: (item) => call('zylen_menu', null, ['number', 'string'], [session, item]),
    menuChosen: (item) => call('zylen_menu_chosen', null, ['number', 'string'], [session, item]),
    panelClick: (panel) => call('zylen_panel_click', null, ['number', 'number'], [session, panel]),
    menuTable: () => call('zylen_menu_table', 'string', ['number'], [session]).then(JSON.parse),
    constructionText: () => call('zylen_construction_text', 'string', ['number'], [session]),
    loadConstructionText: (name, text) =>
      call('zylen_load_construction_text', 'number', ['number', 'string', 'string'], [session, name, text])
        .then((loaded) => loaded === 1),
    currentFile: () => call('zylen_current_file', 'string', ['number'], [session]),
    // The display settings as { labelsHidden, lineWidth, fontSize, digits, axes, movablePoints }, and back.
    displaySettings: () => call('zylen_display_settings', 'string', ['number'], [session]).then(JSON.parse),
    applyDisplaySettings: (d) => {
      const number = (v, fallback) => (Number.isFinite(Number(v)) && v !== null && v !== '' ? Number(v) : fallback);
      return call('zylen_apply_display_settings', null, ['number', 'number', 'number', 'number', 'number', 'number', 'number'],
        [session, d.labelsHidden === true ? 1 : 0, number(d.lineWidth, 1), number(d.fontSize, 9), number(d.digits, 0),
          d.axes === true ? 1 : 0, d.movablePoints === false ? 0 : 1]);
    },
    // A secondary window (its WindowId number): what it shows, and a control used.
    windowState: (window) => call('zylen_window_state', 'string', ['number', 'number'], [session, window]).then(JSON.parse),
    windowAction: (window, action, position = -1, text = '') =>
      call('zylen_window_action', null, ['number', 'number', 'string', 'number', 'string'],
        [session, window, action, position, text]),
    // The drag benchmark on the platform's own surface; its JSON line (or a line "zylen: ...").
    bench: (name, text, { steps = 10000, point = 0, width = 800, height = 600, runs = 5 } = {}) =>
      call('zylen_bench', 'string', ['number', 'string', 'string', 'number', 'number', 'number', 'number', 'number'],
        [session, name, text, steps, point, width, height, runs]),
    destroy: () => call('zylen_destroy', null, ['number'], [session]).then(() => platforms.delete(id)),
  }));
};
