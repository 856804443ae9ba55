// Construction files in the browser: the open dialog (the bundled examples,
// a file from this computer, a file dropped on the page), the save dialogs
// (the File System Access API where the browser has it, else a download),
// and the copy of the current figure kept in the browser's storage.

const DOCUMENTS = '/documents';

export const fileNamePart = (path) => path.split(/[\\/:]/).pop();

// A dialog's answer: the value its button resolves with, null when it is cancelled.
function ask(dialog, wire) {
  return new Promise((resolve) => {
    const finish = (value) => {
      dialog.removeEventListener('cancel', cancel);
      if (dialog.open) dialog.close();
      resolve(value);
    };
    const cancel = (event) => { event.preventDefault(); finish(null); };
    dialog.addEventListener('cancel', cancel);
    wire(finish);
    dialog.showModal();
  });
}

// The desktop's words for what can go wrong.
const LOAD_FAILED = 'ファイルを読み込めませんでした。';
const CANNOT_READ = 'ファイルを読めません。';
const CANNOT_WRITE = '保存先に書き込めません。';

export class Files {
  // messageBox(text): the page's message box, a promise.
  constructor(module, messageBox) {
    this.FS = module.FS;
    this.messageBox = messageBox;
    this.dropped = null;      // { name, bytes } waiting for the next open dialog
    this.pending = null;      // { before, handle, listing }: what the core writes leaves the page after its call
    this.examples = null;
  }

  put(name, bytes) {
    const path = `${DOCUMENTS}/${fileNamePart(name) || 'untitled'}`;
    this.FS.writeFile(path, bytes);
    return path;
  }

  // Where the core writes a save: DOCUMENTS, cleared of every file whose name
  // starts as NAME does (the page's own copies), so that the file the core
  // writes, under whatever name it gives it, is the one that appears.
  prepareSave(name, handle) {
    const listing = () => this.FS.readdir(DOCUMENTS).filter((n) => n !== '.' && n !== '..');
    const base = fileNamePart(name);
    for (const old of listing()) {
      if (!old.startsWith(base)) continue;
      try { this.FS.unlink(`${DOCUMENTS}/${old}`); } catch { /* a folder */ }
    }
    this.pending = { before: new Set(listing()), handle, listing };
    // A name typed with folders names folders the page does not have: the
    // core then says so as the desktop does of a folder that is not there.
    return `${DOCUMENTS}/${name.replace(/^[\\/]+/, '')}`;
  }

  async exampleNames() {
    if (!this.examples) {
      try {
        const response = await fetch('examples/index.json');
        this.examples = response.ok ? await response.json() : [];
      } catch {
        this.examples = [];
      }
    }
    return this.examples;
  }

  // The core's open dialog: a path in the module's file system, or null (a
  // file that cannot be had is reported first, in the desktop's words).
  async open() {
    if (this.dropped) {
      const { name, bytes } = this.dropped;
      this.dropped = null;
      return this.put(name, bytes);
    }
    const dialog = document.getElementById('CommonDialog1');
    const list = dialog.querySelector('[name=Examples]');
    const names = await this.exampleNames();
    list.replaceChildren(...names.map((n) => new Option(n, n)));
    if (names.length > 0) list.selectedIndex = 0;
    const input = dialog.querySelector('[name=File]');
    const chosen = await ask(dialog, (finish) => {
      const openExample = () => {
        if (list.selectedIndex >= 0) finish({ example: list.value });
      };
      dialog.querySelector('[name=Open]').onclick = openExample;
      list.ondblclick = openExample;
      list.onkeydown = (event) => { if (event.key === 'Enter') { event.preventDefault(); openExample(); } };
      dialog.querySelector('[name=Cancel]').onclick = () => finish(null);
      dialog.querySelector('[name=FromComputer]').onclick = () => { input.value = ''; input.click(); };
      input.onchange = () => { if (input.files.length > 0) finish({ file: input.files[0] }); };
      list.focus();
    });
    if (chosen === null) return null;
    try {
      if (chosen.file) return this.put(chosen.file.name, new Uint8Array(await chosen.file.arrayBuffer()));
      const response = await fetch(`examples/${encodeURIComponent(chosen.example)}`);
      if (!response.ok) throw new Error(String(response.status));
      return this.put(chosen.example, new Uint8Array(await response.arrayBuffer()));
    } catch {
      await this.messageBox(LOAD_FAILED + CANNOT_READ);
      return null;
    }
  }

  // The core's save dialog: the path it writes, or null. The file leaves the
  // page when the core's call is done (finishSave).
  async save(currentName) {
    const suggested = currentName === 'untitled' ? 'untitled.zyl' : currentName;
    let handle = null, name = null;
    if (typeof window.showSaveFilePicker === 'function') {
      try {
        handle = await window.showSaveFilePicker({ suggestedName: suggested,
          types: [{ description: 'Zylen', accept: { 'text/plain': ['.zyl'] } }] });
        name = handle.name;
      } catch (error) {
        if (error.name === 'AbortError') return null;  // cancelled
        handle = null;  // no picker here: the page's own dialog
      }
    }
    if (name === null) name = await this.askName('SaveDialog', suggested);
    if (name === null) return null;
    return this.prepareSave(name, handle);
  }

  // "画像として保存": the name, "NAME.png" offered.
  async savePicture(proposed) {
    const name = await this.askName('PictureDialog', proposed);
    if (name === null) return null;
    return this.prepareSave(name, null);
  }

  askName(dialogId, suggested) {
    const dialog = document.getElementById(dialogId);
    const field = dialog.querySelector('[name=FileName]');
    field.value = suggested;
    return ask(dialog, (finish) => {
      dialog.querySelector('form').onsubmit = (event) => {
        event.preventDefault();
        // The name as typed: blanks belong to it ("fig.zyl " is not "fig.zyl").
        if (field.value.trim() !== '') finish(field.value);
      };
      dialog.querySelector('[name=Cancel]').onclick = () => finish(null);
      setTimeout(() => { field.focus(); field.select(); });
    });
  }

  // After the core's call: the file it wrote goes to the chosen file or is
  // downloaded, under the name it has. Resolves with the reason when it could
  // not leave the page, else null. Nothing written: the core has said why.
  async finishSave() {
    const save = this.pending;
    if (!save) return null;
    this.pending = null;
    const written = save.listing().filter((n) => !save.before.has(n));
    if (written.length === 0) return null;
    const name = written[0];
    try {
      const bytes = this.FS.readFile(`${DOCUMENTS}/${name}`);
      if (save.handle) {
        const writable = await save.handle.createWritable();
        await writable.write(bytes);
        await writable.close();
      } else {
        download(name, bytes);
      }
      return null;
    } catch {
      return CANNOT_WRITE;
    }
  }
}

export function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// The figure kept in the browser's storage, one per tab: a reload of the tab
// finds its own; a new tab offers the newest one another tab left. A copy
// that does not restore is set aside, never overwritten.
const KEPT_PREFIX = 'zylen.figure.';
const ASIDE_PREFIX = 'zylen.unrestorable.';
const KEPT_AT_MOST = 8;
const LEGACY_KEY = 'zylen.figure';

export class Keeper {
  constructor(storage = localStorage, session = sessionStorage) {
    this.storage = storage;
    this.tab = session.getItem('zylen.tab');
    if (!this.tab) {
      this.tab = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}`;
      session.setItem('zylen.tab', this.tab);
    }
    this.key = KEPT_PREFIX + this.tab;
    this.keptText = null;  // the text last kept, null when keeping failed
    // The one figure an earlier page kept for all tabs becomes one tab's, the oldest.
    const legacy = this.read(LEGACY_KEY);
    if (legacy?.text) {
      try { storage.setItem(`${KEPT_PREFIX}earlier`, JSON.stringify({ ...legacy, time: 0 })); } catch { return; }
    }
    storage.removeItem(LEGACY_KEY);
  }

  read(key) {
    try { return JSON.parse(this.storage.getItem(key)); } catch { return null; }
  }
  keys(prefix) {
    const keys = [];
    for (let i = 0; i < this.storage.length; i++) {
      const key = this.storage.key(i);
      if (key.startsWith(prefix)) keys.push(key);
    }
    return keys;
  }

  // The figure to offer back: this tab's own, else the newest another tab left.
  candidate() {
    const own = this.read(this.key);
    if (own?.text) return { ...own, key: this.key };
    let best = null;
    for (const key of this.keys(KEPT_PREFIX)) {
      const kept = this.read(key);
      if (kept?.text && (!best || (kept.time ?? 0) > best.time)) best = { ...kept, time: kept.time ?? 0, key };
    }
    return best;
  }

  // A kept figure that did not restore: moved aside under a key of its own.
  setAside(kept) {
    try {
      this.storage.setItem(ASIDE_PREFIX + Date.now(), JSON.stringify({ name: kept.name, text: kept.text }));
      this.storage.removeItem(kept.key);
    } catch { /* left where it was: this tab keeps under its own key anyway */ }
  }

  // Keeps NAME and TEXT for this tab; false when the storage refused it.
  store(name, text) {
    try {
      this.storage.setItem(this.key, JSON.stringify({ name, text, time: Date.now() }));
      this.keptText = text;
      this.dropOld();
      return true;
    } catch {
      this.keptText = null;
      return false;
    }
  }
  isKept(text) { return this.keptText === text; }

  dropOld() {
    const others = this.keys(KEPT_PREFIX).filter((k) => k !== this.key)
      .map((key) => ({ key, time: this.read(key)?.time ?? 0 })).sort((a, b) => b.time - a.time);
    for (const { key } of others.slice(KEPT_AT_MOST - 1)) this.storage.removeItem(key);
  }
}

export function askRestore() {
  const dialog = document.getElementById('RestoreDialog');
  return ask(dialog, (finish) => {
    dialog.querySelector('[name=Yes]').onclick = () => finish(true);
    dialog.querySelector('[name=No]').onclick = () => finish(false);
    dialog.querySelector('[name=Yes]').focus();
  }).then((answer) => answer === true);
}
