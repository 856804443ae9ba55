// The menu bar, built from the core's menu table: captions as the table has
// them, shortcuts beside them, enabled and checked state as the core sets it.
// A chosen item goes back to the core by name.

export class MenuBar {
  constructor(bar, table, choose) {
    this.bar = bar;
    this.items = new Map();  // name → element (.menu-title or .item)
    this.choose = choose;
    this.shortcuts = [];     // { ctrl, shift, alt, key, name }
    const children = new Map();
    for (const item of table) {
      if (!children.has(item.parent)) children.set(item.parent, []);
      children.get(item.parent).push(item);
    }
    const build = (item, topLevel) => {
      const element = document.createElement('div');
      element.className = topLevel ? 'menu-title' : 'item';
      element.dataset.name = item.name;
      element.setAttribute('role', 'menuitem');
      const label = document.createElement('span');
      label.className = 'label';
      label.textContent = item.caption;
      element.append(label);
      const kids = children.get(item.name) ?? [];
      if (kids.length > 0) {
        if (!topLevel) element.classList.add('submenu');
        const popup = document.createElement('div');
        popup.className = 'popup';
        popup.setAttribute('role', 'menu');
        for (const kid of kids) popup.append(build(kid, false));
        element.append(popup);
      } else if (item.shortcut) {
        const shortcut = document.createElement('span');
        shortcut.className = 'shortcut';
        shortcut.textContent = item.shortcut;
        element.append(shortcut);
        for (const keys of item.shortcut.split(';')) this.shortcuts.push({ ...parseShortcut(keys.trim()), name: item.name });
      }
      if (item.alwaysDisabled) element.classList.add('disabled');
      this.items.set(item.name, element);
      return element;
    };
    for (const item of children.get('') ?? []) bar.append(build(item, true));

    bar.addEventListener('click', (event) => this.clicked(event));
    bar.addEventListener('mouseover', (event) => this.hovered(event));
    document.addEventListener('pointerdown', (event) => {
      if (!bar.contains(event.target)) this.closeAll();
    });
  }

  element(name) { return this.items.get(name); }
  setEnabled(name, enabled) { this.items.get(name)?.classList.toggle('disabled', !enabled); }
  setChecked(name, checked) { this.items.get(name)?.classList.toggle('checked', checked); }
  anyOpen() { return this.bar.querySelector('.open') !== null; }
  closeAll() { for (const e of this.bar.querySelectorAll('.open')) e.classList.remove('open'); }

  // The item of a key press with Ctrl or Alt, or undefined.
  shortcutOf(event) {
    return this.shortcuts.find((s) => s.ctrl === event.ctrlKey && s.alt === event.altKey && s.shift === event.shiftKey &&
      s.key === event.key.toUpperCase())?.name;
  }

  clicked(event) {
    const element = event.target.closest('.menu-title, .item');
    if (!element || element.classList.contains('disabled')) return;
    if (element.querySelector('.popup')) {
      // A title opens and closes its menu; a submenu item only opens (pointing at it may have opened it already).
      if (element.classList.contains('menu-title')) {
        const wasOpen = element.classList.contains('open');
        this.closeAll();
        if (!wasOpen) element.classList.add('open');
      } else {
        for (const sibling of element.parentElement.children) if (sibling !== element) sibling.classList.remove('open');
        element.classList.add('open');
      }
      return;
    }
    this.closeAll();
    this.choose(element.dataset.name);
  }

  // With a menu open, pointing at another title or item opens what it holds.
  hovered(event) {
    if (!this.anyOpen()) return;
    const element = event.target.closest('.menu-title, .item');
    if (!element || element.classList.contains('disabled')) return;
    for (const sibling of element.parentElement.children) if (sibling !== element) sibling.classList.remove('open');
    if (element.querySelector('.popup')) element.classList.add('open');
  }
}

function parseShortcut(text) {
  const parts = text.split('+');
  return { ctrl: parts.includes('Ctrl'), shift: parts.includes('Shift'), alt: parts.includes('Alt'),
    key: parts[parts.length - 1].toUpperCase() };
}
