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
//
// Texts cross in the module's heap as pointer and length, both ways: the
// stack that ccall copies 'string' arguments onto holds only a few dozen
// kilobytes, and a C string ends at the first NUL byte.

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

const zylenDecoder = new TextDecoder();
const zylenEncoder = new TextEncoder();
// LENGTH bytes of UTF-8 at POINTER.
Module['zylenText'] = (pointer, length) => (length > 0 ? zylenDecoder.decode(HEAPU8.subarray(pointer, pointer + length)) : '');

// A text for C++ to own and free: its length in 4 bytes, then its bytes; 0
// for null (a cancelled dialog).
Module['zylenNewText'] = (text) => {
  if (text === null || text === undefined) return 0;
  const bytes = zylenEncoder.encode(String(text));
  const pointer = _malloc(bytes.length + 4);
  new DataView(HEAPU8.buffer).setUint32(pointer, bytes.length, true);
  HEAPU8.set(bytes, pointer + 4);
  return pointer;
};

// A text argument in the heap: [pointer, length], freed by the caller.
const zylenTextArgument = (text) => {
  const bytes = zylenEncoder.encode(String(text));
  const pointer = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, pointer);
  HEAPU8[pointer + bytes.length] = 0;
  return [pointer, bytes.length];
};

Module['createApp'] = (platform) => {
  const platforms = Module['zylenPlatforms'];
  const id = platforms.size === 0 ? 1 : Math.max(...platforms.keys()) + 1;
  platforms.set(id, platform);
  let queue = Promise.resolve();
  // ARGS: numbers, and texts given as { text } (put in the heap as pointer
  // and length). `returns` 'text': the text the call handed out.
  const call = (name, returns, args) => {
    const result = queue.then(async () => {
      const types = [], values = [], allocated = [];
      for (const arg of args) {
        if (arg !== null && typeof arg === 'object') {
          const [pointer, length] = zylenTextArgument(arg.text);
          allocated.push(pointer);
          types.push('number', 'number');
          values.push(pointer, length);
        } else {
          types.push('number');
          values.push(arg);
        }
      }
      try {
        const value = await ccall(name, returns === null ? null : 'number', types, values, { async: true });
        if (returns !== 'text') return value;
        return Module['zylenText'](value, ccall('zylen_text_length', 'number', ['number'], [args[0]]));
      } finally {
        for (const pointer of allocated) _free(pointer);
      }
    });
    queue = result.catch(() => {});
    return result;
  };
  const text = (value) => ({ text: value });
  return call('zylen_create', 'number', [id]).then((session) => ({
    resize: () => call('zylen_resize', null, [session]),
    mouseDown: (button, shift, x, y) => call('zylen_mouse_down', null, [session, button, shift, x, y]),
    mouseMove: (button, shift, x, y) => call('zylen_mouse_move', null, [session, button, shift, x, y]),
    keyDown: (key, shift) => call('zylen_key_down', null, [session, key, shift]),
    wheel: (steps, x, y) => call('zylen_wheel', null, [session, steps, x, y]),
    // A press that moves the view (1) instead of going to the figure.
    startsPan: (button, shift, x, y) => call('zylen_starts_pan', 'number', [session, button, shift, x, y]).then((p) => p === 1),
    panBy: (dx, dy) => call('zylen_pan_by', null, [session, dx, dy]),
    menu: (item) => call('zylen_menu', null, [session, text(item)]),
    menuChosen: (item) => call('zylen_menu_chosen', null, [session, text(item)]),
    panelClick: (panel) => call('zylen_panel_click', null, [session, panel]),
    // A tick of the platform's frame clock (startFrameClock) at `seconds` of a steady clock.
    frameTick: (seconds) => call('zylen_frame_tick', null, [session, seconds]),
    menuTable: () => call('zylen_menu_table', 'text', [session]).then(JSON.parse),
    constructionText: () => call('zylen_construction_text', 'text', [session]),
    // The figure's objects and values as "作図データの分析" lists them (the canvas's text for a screen reader).
    figureDescription: () => call('zylen_figure_description', 'text', [session]),
    saveNotDelivered: (reason) => call('zylen_save_not_delivered', null, [session, text(reason)]),
    figureChanged: () => call('zylen_figure_changed', 'number', [session]).then((changed) => changed === 1),
    mode: () => call('zylen_mode', 'number', [session]),
    view: () => call('zylen_view', 'text', [session]).then(JSON.parse),
    loadConstructionText: (name, body) =>
      call('zylen_load_construction_text', 'number', [session, text(name), text(body)]).then((loaded) => loaded === 1),
    currentFile: () => call('zylen_current_file', 'text', [session]),
    // The core's lists the page must cover: operations, windows, menu items with a command.
    pageOperations: () => call('zylen_page_operations', 'text', [session]).then(JSON.parse),
    windowNames: () => call('zylen_window_names', 'text', [session]).then(JSON.parse),
    menuHasCommand: (item) => call('zylen_menu_has_command', 'number', [session, text(item)]).then((has) => has === 1),
    // A secondary window (its WindowId number): what it shows, and a control used.
    windowState: (window) => call('zylen_window_state', 'text', [session, window]).then(JSON.parse),
    windowAction: (window, action, position = -1, value = '') =>
      call('zylen_window_action', null, [session, window, text(action), position, text(value)]),
    // The drag benchmark on the platform's own surface; its JSON line (or a line "zylen: ...").
    bench: (name, body, { steps = 10000, point = 0, width = 800, height = 600, runs = 5 } = {}) =>
      call('zylen_bench', 'text', [session, text(name), text(body), steps, point, width, height, runs]),
    // The relation benchmark: `figures` random figures of the construction text, `runs` timed runs.
    relationBench: (name, body, { figures = 10000, runs = 5 } = {}) =>
      call('zylen_relation_bench', 'text', [session, text(name), text(body), figures, runs]),
    destroy: () => call('zylen_destroy', null, [session]).then(() => platforms.delete(id)),
  }));
};
