// Construction files in the browser: the open dialog (the bundled examples,
// a file from this computer, a file dropped on the page), the save dialog
// (the File System Access API where the browser has it, else a download),
// and the copy of the current figure kept in the browser's storage.

const DOCUMENTS = '/documents';
const STORAGE_KEY = 'zylen.figure';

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

export class Files {
  constructor(module) {
    this.FS = module.FS;
    this.dropped = null;      // { name, bytes } waiting for the next open dialog
    this.pendingSave = null;  // { path, handle? , name }
    this.examples = null;
  }

  put(name, bytes) {
    const path = `${DOCUMENTS}/${fileNamePart(name) || 'untitled'}`;
    this.FS.writeFile(path, bytes);
    return path;
  }

  async exampleNames() {
    if (!this.examples) {
      try {
        this.examples = await (await fetch('examples/index.json')).json();
      } catch {
        this.examples = [];
      }
    }
    return this.examples;
  }

  // The core's open dialog: a path in the module's file system, or null.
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
    if (chosen.file) return this.put(chosen.file.name, new Uint8Array(await chosen.file.arrayBuffer()));
    const response = await fetch(`examples/${encodeURIComponent(chosen.example)}`);
    if (!response.ok) return null;
    return this.put(chosen.example, new Uint8Array(await response.arrayBuffer()));
  }

  // The core's save dialog: the path it writes, or null. The bytes leave the
  // page when the save is done (finishSave).
  async save(currentName) {
    const suggested = currentName === 'untitled' ? 'untitled.zyl' : currentName;
    let target = null;
    if (typeof window.showSaveFilePicker === 'function') {
      try {
        const handle = await window.showSaveFilePicker({ suggestedName: suggested,
          types: [{ description: 'Zylen', accept: { 'text/plain': ['.zyl'] } }] });
        target = { name: handle.name, handle };
      } catch (error) {
        if (error.name === 'AbortError') return null;  // cancelled
      }
    }
    if (target === null) {
      const dialog = document.getElementById('SaveDialog');
      const field = dialog.querySelector('[name=FileName]');
      field.value = suggested;
      const name = await ask(dialog, (finish) => {
        dialog.querySelector('form').onsubmit = (event) => {
          event.preventDefault();
          // The name as typed: blanks belong to it ("fig.zyl " is not "fig.zyl").
          if (field.value.trim() !== '') finish(field.value);
        };
        dialog.querySelector('[name=Cancel]').onclick = () => finish(null);
        setTimeout(() => { field.focus(); field.select(); });
      });
      if (name === null) return null;
      target = { name: fileNamePart(name) };
    }
    const path = `${DOCUMENTS}/${target.name}`;
    try { this.FS.unlink(path); } catch { /* not there */ }
    this.pendingSave = { ...target, path };
    return path;
  }

  // After the core's call: a save it wrote goes to its file or is downloaded.
  async finishSave() {
    const save = this.pendingSave;
    if (!save) return;
    this.pendingSave = null;
    let bytes;
    try { bytes = this.FS.readFile(save.path); } catch { return; }  // not written
    if (save.handle) {
      const writable = await save.handle.createWritable();
      await writable.write(bytes);
      await writable.close();
      return;
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = save.name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  static stored() {
    try { return JSON.parse(localStorage.getItem(STORAGE_KEY)); } catch { return null; }
  }
  static store(name, text) {
    try { localStorage.setItem(STORAGE_KEY, JSON.stringify({ name, text })); } catch { /* storage full or off */ }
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
