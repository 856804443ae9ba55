// The menu bar, built from the core's menu table: captions as the table has
// them, shortcuts beside them, enabled and checked state as the core sets it.
// A chosen item goes back to the core by name.
//
// Every popup is placed inside the screen: beside its item where there is
// room, on the item's other side where there is not, over the menu it comes
// from where neither side has room (a phone in portrait), and scrolled within
// the screen's height. By keyboard it is a menubar as WAI-ARIA describes one:
// F10 or Alt alone focus the bar, the arrows move and open, Enter and Space
// choose, Esc closes and gives the focus back where it was.

export class MenuBar {
  constructor(bar, table, choose) {
    this.bar = bar;
    this.items = new Map();  // name → element (.menu-title or .item)
    this.choose = choose;
    this.shortcuts = [];     // { ctrl, shift, alt, key, name }
    this.returnFocus = null; // where the focus was before the bar took it
    const children = new Map();
    for (const item of table) {
      if (!children.has(item.parent)) children.set(item.parent, []);
      children.get(item.parent).push(item);
    }
    const build = (item, topLevel) => {
      const element = itemElement(topLevel ? 'menu-title' : 'item', item.name, item.caption);
      const kids = children.get(item.name) ?? [];
      if (kids.length > 0) {
        if (!topLevel) element.classList.add('submenu');
        element.setAttribute('aria-haspopup', 'menu');
        element.setAttribute('aria-expanded', 'false');
        const popup = document.createElement('div');
        popup.className = 'popup';
        popup.setAttribute('role', 'menu');
        popup.setAttribute('aria-label', item.caption);
        for (const kid of kids) popup.append(build(kid, false));
        element.append(popup);
      } else if (item.shortcut) {
        const shortcut = document.createElement('span');
        shortcut.className = 'shortcut';
        shortcut.textContent = item.shortcut;
        element.append(shortcut);
        element.setAttribute('aria-keyshortcuts', item.shortcut.split(';').map((s) => s.trim()).join(' '));
        for (const keys of item.shortcut.split(';')) this.shortcuts.push({ ...parseShortcut(keys.trim()), name: item.name });
      }
      if (item.alwaysDisabled) this.setEnabled(element, false);
      this.items.set(item.name, element);
      return element;
    };
    for (const item of children.get('') ?? []) bar.append(build(item, true));
    bar.setAttribute('aria-label', 'メニュー');
    if (bar.firstElementChild) bar.firstElementChild.tabIndex = 0;

    bar.addEventListener('click', (event) => this.clicked(event));
    // Only a mouse opens by pointing: a finger's tap is a click, and the
    // pointing a tap also reports would open what the click then closes.
    bar.addEventListener('pointerover', (event) => {
      if (event.pointerType !== 'mouse') return;
      this.hovered(event);
      event.target.closest('.menu-title, .item')?.classList.add('pointed');
    });
    bar.addEventListener('pointerout', (event) => event.target.closest('.menu-title, .item')?.classList.remove('pointed'));
    bar.addEventListener('keydown', (event) => this.keyPressed(event));
    bar.addEventListener('focusin', (event) => {
      if (!bar.contains(event.relatedTarget) && event.relatedTarget instanceof HTMLElement) this.returnFocus = event.relatedTarget;
    });
    document.addEventListener('pointerdown', (event) => {
      if (!bar.contains(event.target)) this.closeAll();
    });
    // A scroll of a popup would leave the popups it opened behind.
    bar.addEventListener('scroll', (event) => {
      if (event.target.classList?.contains('popup')) for (const e of event.target.querySelectorAll('.open')) this.close(e);
    }, true);
    window.addEventListener('resize', () => this.closeAll());
  }

  // An item only the page has (its name starts with "page"), after the core's item AFTER.
  addPageItem(after, name, caption) {
    const element = itemElement('item', name, caption);
    this.items.get(after).after(element);
    this.items.set(name, element);
  }

  element(name) { return this.items.get(name); }
  setEnabled(nameOrElement, enabled) {
    const element = typeof nameOrElement === 'string' ? this.items.get(nameOrElement) : nameOrElement;
    if (!element) return;
    element.classList.toggle('disabled', !enabled);
    element.setAttribute('aria-disabled', String(!enabled));
  }
  setChecked(name, checked) {
    const element = this.items.get(name);
    if (!element) return;
    element.classList.toggle('checked', checked);
    // An item the core has ever checked is a check box to a screen reader.
    element.setAttribute('role', 'menuitemcheckbox');
    element.setAttribute('aria-checked', String(checked));
  }
  anyOpen() { return this.bar.querySelector('.open') !== null; }
  closeAll() { for (const e of this.bar.querySelectorAll('.open')) this.close(e); }

  open(element) {
    for (const sibling of element.parentElement.children) if (sibling !== element && sibling.classList.contains('open')) this.close(sibling);
    element.classList.add('open');
    element.setAttribute('aria-expanded', 'true');
    const popup = element.querySelector(':scope > .popup');
    if (popup) placePopup(popup, element, element.classList.contains('menu-title'));
  }
  close(element) {
    for (const e of [element, ...element.querySelectorAll('.open')]) {
      e.classList.remove('open');
      if (e.hasAttribute('aria-expanded')) e.setAttribute('aria-expanded', 'false');
    }
  }

  // The item of a key press with Ctrl or Alt, or undefined.
  shortcutOf(event) {
    return this.shortcuts.find((s) => s.ctrl === event.ctrlKey && s.alt === event.altKey && s.shift === event.shiftKey &&
      s.key === event.key.toUpperCase())?.name;
  }

  clicked(event) {
    const element = event.target.closest('.menu-title, .item');
    if (!element || element.classList.contains('disabled')) return;
    this.activate(element, false);
  }

  // A title opens and closes its menu; a submenu item only opens (pointing at
  // it may have opened it already); any other item is chosen.
  activate(element, byKeyboard) {
    if (element.querySelector('.popup')) {
      if (element.classList.contains('menu-title') && element.classList.contains('open') && !byKeyboard) {
        this.close(element);
      } else {
        this.open(element);
        if (byKeyboard) this.focusItem(this.firstItem(element));
      }
      return;
    }
    this.closeAll();
    if (byKeyboard || this.bar.contains(document.activeElement)) this.leave();
    this.choose(element.dataset.name);
  }

  // With a menu open, pointing at another title or item opens what it holds.
  hovered(event) {
    if (!this.anyOpen()) return;
    const element = event.target.closest('.menu-title, .item');
    if (!element || element.classList.contains('disabled')) return;
    for (const sibling of element.parentElement.children) if (sibling !== element) this.close(sibling);
    if (element.querySelector('.popup')) this.open(element);
  }

  // F10, or Alt pressed and let go alone, focus the bar (and give the focus back when it has it).
  watchKeys(target) {
    let altAlone = false;
    target.addEventListener('keydown', (event) => {
      altAlone = event.key === 'Alt' && !event.ctrlKey && !event.shiftKey;
      if (event.key === 'F10' && !event.ctrlKey && !event.altKey && !event.shiftKey) {
        event.preventDefault();
        if (this.bar.contains(document.activeElement)) this.leave(); else this.focusBar();
      }
    }, true);
    target.addEventListener('keyup', (event) => {
      if (event.key !== 'Alt' || !altAlone) return;
      altAlone = false;
      event.preventDefault();
      if (this.bar.contains(document.activeElement)) this.leave(); else this.focusBar();
    }, true);
    target.addEventListener('pointerdown', () => { altAlone = false; }, true);
  }

  // The keyboard: the bar takes the focus, remembering where it was.
  focusBar() {
    if (!this.bar.contains(document.activeElement)) this.returnFocus = document.activeElement;
    this.focusItem(this.bar.querySelector('.menu-title[tabindex="0"]') ?? this.bar.firstElementChild);
  }
  leave() {
    this.closeAll();
    const back = this.returnFocus;
    this.returnFocus = null;
    if (back && back.isConnected && back !== document.body) back.focus();
    else document.getElementById('ZYcanvas')?.focus();
  }
  focusItem(element) {
    if (!element) return;
    if (element.classList.contains('menu-title')) {
      for (const title of this.bar.children) title.tabIndex = title === element ? 0 : -1;
    }
    element.focus();
  }
  firstItem(element) { return element.querySelector(':scope > .popup > .item'); }
  titleOf(element) { return element.closest('.menu-title'); }

  keyPressed(event) {
    const element = event.target.closest?.('.menu-title, .item');
    if (!element) return;
    const titles = [...this.bar.children];
    const stepTitle = (title, by) => titles[(titles.indexOf(title) + by + titles.length) % titles.length];
    const moveAcross = (by) => {
      const title = stepTitle(this.titleOf(element), by);
      const wasOpen = this.anyOpen();
      this.closeAll();
      if (wasOpen && title.querySelector('.popup')) {
        this.open(title);
        this.focusItem(this.firstItem(title));
      } else {
        this.focusItem(title);
      }
    };
    const isTitle = element.classList.contains('menu-title');
    const siblings = [...element.parentElement.children];
    let handled = true;
    switch (event.key) {
      case 'ArrowRight':
        if (!isTitle && element.querySelector('.popup') && !element.classList.contains('disabled')) this.activate(element, true);
        else moveAcross(1);
        break;
      case 'ArrowLeft':
        if (!isTitle && !element.parentElement.parentElement.classList.contains('menu-title')) {
          const parent = element.parentElement.parentElement;
          this.close(parent);
          this.focusItem(parent);
        } else {
          moveAcross(-1);
        }
        break;
      case 'ArrowDown':
      case 'ArrowUp':
        if (isTitle) {
          if (!element.classList.contains('disabled') && element.querySelector('.popup')) {
            this.open(element);
            const items = [...element.querySelectorAll(':scope > .popup > .item')];
            this.focusItem(event.key === 'ArrowDown' ? items[0] : items[items.length - 1]);
          }
        } else {
          const by = event.key === 'ArrowDown' ? 1 : -1;
          this.focusItem(siblings[(siblings.indexOf(element) + by + siblings.length) % siblings.length]);
        }
        break;
      case 'Home': this.focusItem(siblings[0]); break;
      case 'End': this.focusItem(siblings[siblings.length - 1]); break;
      case 'Enter':
      case ' ':
        if (!element.classList.contains('disabled')) this.activate(element, true);
        break;
      case 'Escape':
        if (isTitle) {
          if (this.anyOpen()) this.closeAll(); else this.leave();
        } else {
          const parent = element.parentElement.parentElement;
          this.close(parent);
          this.focusItem(parent);
        }
        break;
      case 'Tab':
        this.closeAll();
        handled = false;
        break;
      default:
        handled = false;
    }
    if (handled) {
      event.preventDefault();
      event.stopPropagation();
    }
  }
}

function itemElement(className, name, caption) {
  const element = document.createElement('div');
  element.className = className;
  element.dataset.name = name;
  element.setAttribute('role', 'menuitem');
  element.tabIndex = -1;
  const label = document.createElement('span');
  label.className = 'label';
  label.textContent = caption;
  element.append(label);
  return element;
}

// Places an open popup inside the screen (fixed, so that no scrolled menu clips it).
function placePopup(popup, anchor, belowTitle) {
  const screenWidth = document.documentElement.clientWidth, screenHeight = document.documentElement.clientHeight;
  Object.assign(popup.style, { position: 'fixed', left: '0px', top: '0px', maxHeight: `${screenHeight}px`,
    maxWidth: `${screenWidth}px` });
  const width = popup.offsetWidth, height = popup.offsetHeight;
  const at = anchor.getBoundingClientRect();
  let left, top;
  if (belowTitle) {
    left = at.left;
    top = at.bottom;
    if (top + height > screenHeight) top = screenHeight - height;
  } else {
    left = at.right;
    if (left + width > screenWidth) left = at.left - width;  // the other side
    top = at.top - 3;
  }
  left = Math.max(0, Math.min(left, screenWidth - width));
  top = Math.max(0, Math.min(top, screenHeight - height));
  Object.assign(popup.style, { left: `${left}px`, top: `${top}px` });
}

function parseShortcut(text) {
  const parts = text.split('+');
  return { ctrl: parts.includes('Ctrl'), shift: parts.includes('Shift'), alt: parts.includes('Alt'),
    key: parts[parts.length - 1].toUpperCase() };
}
