// The secondary windows as HTML dialogs. Each only shows the state the core
// keeps for it (read after every event while it is open) and forwards the
// controls' use to the core by the control's name; the core decides when a
// window is shown or hidden.

export const WindowId = { NumberDialog: 0, PointAttribute: 1, LineAttribute: 2, CircleAttribute: 3, BindKind: 4,
  TextViewer: 5, NewConstruction: 6, FormulaDialog: 7, UsageGuide: 8, NumberAttribute: 9,
  RelationDialog: 10 };

const fillList = (select, entries) => {
  const current = [...select.options].map((o) => o.textContent);
  if (current.length === entries.length && current.every((t, i) => t === entries[i])) return;
  select.replaceChildren(...entries.map((text, i) => new Option(text, String(i))));
};

export class Windows {
  // act(window, action, position, text): a control used; returns when the core is done.
  constructor(act) {
    this.act = act;
    this.dialogs = new Map();
    this.pending = new Set();  // shown by the core, state not read yet
    this.cameFrom = new Map(); // window → the element that had the focus when it opened
    for (const dialog of document.querySelectorAll('dialog.window')) {
      const id = Number(dialog.dataset.window);
      this.dialogs.set(id, dialog);
      movableByCaption(dialog);
      dialog.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          event.stopPropagation();
          this.act(id, 'close');
          if (id === WindowId.TextViewer) this.hide(id);
        }
      });
    }
    this.wireNumberDialog();
    this.wireBindKind();
    this.wireTextViewer();
    this.wireNewConstruction();
    this.wireFormulaDialog();
    this.wireUsageGuide();
    this.wireNumberAttribute();
    this.wireRelationDialog();
    for (const id of [WindowId.PointAttribute, WindowId.LineAttribute, WindowId.CircleAttribute]) this.wireAttribute(id);
  }

  control(id, name) { return this.dialogs.get(id).querySelector(`[name="${name}"]`); }
  // The windows this page has, by WindowId: the page's tests compare them with the core's list.
  ids() { return [...this.dialogs.keys()]; }
  openIds() { return [...this.dialogs].filter(([, d]) => d.open).map(([id]) => id); }
  anyOpen() { return this.openIds().length > 0; }
  contains(node) { return [...this.dialogs.values()].some((d) => d.open && d.contains(node)); }

  // A window gives the focus back where it came from when it closes.
  show(id) {
    this.pending.add(id);
    const dialog = this.dialogs.get(id);
    if (dialog.open) return;
    const from = document.activeElement;
    this.cameFrom.set(id, from instanceof HTMLElement && !from.closest('dialog') ? from : null);
    dialog.show();
  }
  hide(id) {
    this.pending.delete(id);
    const dialog = this.dialogs.get(id);
    const hadFocus = dialog.contains(document.activeElement) || document.activeElement === document.body;
    dialog.close();
    const back = this.cameFrom.get(id);
    this.cameFrom.delete(id);
    if (!hadFocus) return;
    if (back?.isConnected && !back.closest('#menubar')) back.focus(); else document.getElementById('ZYcanvas').focus();
  }

  // The windows to read again: those just shown and every open one.
  toSync() { return [...new Set([...this.pending, ...this.openIds()])]; }
  sync(id, state) {
    const first = this.pending.delete(id);
    const dialog = this.dialogs.get(id);
    if (!dialog.open) return;
    this.show1(id, state, first);
    // A window the core shows takes the focus, however it was opened.
    if (first && !dialog.contains(document.activeElement)) {
      const target = dialog.querySelector('input:not([hidden]), select:not([hidden]), textarea, button:not([hidden])');
      target?.focus();
    }
  }

  show1(id, state, first) {
    switch (id) {
      case WindowId.NumberDialog: return this.syncNumberDialog(state, first);
      case WindowId.BindKind: {
        const list = this.control(id, 'ComboKind');
        fillList(list, state.entries);
        list.selectedIndex = state.comboKind;
        if (first) list.focus();
        return;
      }
      case WindowId.TextViewer:
        this.control(id, 'Text1').value = state.text.replaceAll('\r\n', '\n');
        return;
      case WindowId.NewConstruction:
        // What "はい" goes on to do: a new figure, loading another, or quitting.
        if (state.question) this.control(id, 'label1').textContent = state.question;
        if (first) this.control(id, 'CommandCancel').focus();
        return;
      case WindowId.FormulaDialog: {
        const list = this.control(id, 'NumList'), text = this.control(id, 'Text1');
        fillList(list, state.entries);
        list.selectedIndex = state.selected >= 0 && state.selected < state.entries.length ? state.selected : -1;
        text.maxLength = state.textMaxLength;
        if (text.value !== state.text) text.value = state.text;
        this.control(id, 'LabelValue').textContent = state.preview;
        if (first) text.focus();
        return;
      }
      case WindowId.UsageGuide:
        if (first) {
          const text = this.control(id, 'Text1');
          text.value = state.text;
          text.scrollTop = 0;
          this.control(id, 'CommandClose').focus();
        }
        return;
      case WindowId.NumberAttribute: {
        const list = this.control(id, 'NumList'), name = this.control(id, 'TextName');
        fillList(list, state.entries);
        list.selectedIndex = state.selected;
        name.maxLength = state.textNameMaxLength;
        if (name.value !== state.textName) name.value = state.textName;
        if (first) { name.focus(); name.select(); }
        return;
      }
      case WindowId.RelationDialog: return this.syncRelationDialog(state);
      default: return this.syncAttribute(id, state);
    }
  }

  on(id, name, type, handler) { this.control(id, name).addEventListener(type, handler); }
  // A text field that forwards what is typed, and whose Enter acts as the button `ok` and goes no further.
  textField(id, name, ok) {
    this.on(id, name, 'input', (event) => this.act(id, name, -1, event.target.value));
    this.on(id, name, 'keydown', (event) => {
      if (event.key === 'Enter') { event.preventDefault(); event.stopPropagation(); this.act(id, ok); }
    });
  }
  // Buttons that only tell the core they were pressed.
  buttons(id, ...names) { for (const name of names) this.on(id, name, 'click', () => this.act(id, name)); }

  wireNumberDialog() {
    const id = WindowId.NumberDialog;
    const list = this.control(id, 'NumList');
    this.on(id, 'Command1', 'click', () => this.act(id, 'Command1'));
    this.on(id, 'NewNum', 'click', () => this.act(id, 'NewNum'));
    this.on(id, 'NumList', 'change', () => this.act(id, 'NumList', list.selectedIndex));
    this.on(id, 'NumList', 'dblclick', () => this.act(id, 'Cmd_OK', list.selectedIndex));
    this.on(id, 'NumList', 'keydown', (event) => {
      if (event.key === 'Enter') { event.preventDefault(); this.act(id, 'Cmd_OK', list.selectedIndex); }
    });
    this.on(id, 'Cmd_OK', 'click', () => this.act(id, 'Cmd_OK', list.selectedIndex));
    for (const name of ['Cmd_Cancel', 'NewNumCancel']) this.on(id, name, 'click', () => this.act(id, 'Cmd_Cancel'));
    this.on(id, 'Text1', 'input', (event) => this.act(id, 'Text1', -1, event.target.value));
    // Enter in Text1 acts as its OK and goes no further.
    this.on(id, 'Text1', 'keydown', (event) => {
      if (event.key === 'Enter') { event.preventDefault(); event.stopPropagation(); this.act(id, 'NewNumOK'); }
    });
    this.on(id, 'NewNumOK', 'click', () => this.act(id, 'NewNumOK'));
  }

  syncNumberDialog(s, first) {
    const id = WindowId.NumberDialog;
    const list = this.control(id, 'NumList'), text = this.control(id, 'Text1');
    fillList(list, s.entries);
    list.selectedIndex = s.selected >= 0 && s.selected < s.entries.length ? s.selected : -1;
    if (text.value !== s.text) text.value = s.text;
    this.control(id, 'Label3').textContent = s.echo;
    for (const name of ['NumList', 'Cmd_OK', 'Cmd_Cancel']) this.control(id, name).hidden = s.newHalf;
    for (const name of ['Text1', 'NewNumOK', 'NewNumCancel', 'Label2', 'Label3']) this.control(id, name).hidden = !s.newHalf;
    if (first || !this.dialogs.get(id).contains(document.activeElement)) {
      if (s.newHalf) { text.focus(); text.select(); } else list.focus();
    }
  }

  wireAttribute(id) {
    this.dialogs.get(id).dataset.built = '';
  }

  // The form is built from the first state: the lists come from the core.
  buildAttribute(id, s) {
    const form = this.dialogs.get(id).querySelector('.form');
    const row = (labelName, labelText, control) => {
      const label = document.createElement('label');
      label.setAttribute('name', labelName);
      label.textContent = labelText;
      form.append(label, control);
      return label;
    };
    const name = document.createElement('input');
    name.name = 'TextName';
    name.maxLength = s.textNameMaxLength;
    name.autocomplete = 'off';
    name.addEventListener('input', () => this.act(id, 'TextName', -1, name.value));
    row('LabelName', '名前', name);
    const select = (controlName, entries) => {
      const s = document.createElement('select');
      s.name = controlName;
      fillList(s, entries);
      s.addEventListener('change', () => this.act(id, controlName, s.selectedIndex));
      return s;
    };
    row('LabelClr', '色', select('ComboClr', s.colours));
    row('LabelLocus', '軌跡の色', select('ComboLocus', s.colours));
    if (s.kinds) row('LabelKind', '表示形式', select('ComboKind', s.kinds));
    if (s.independence) row('LabelIndependent', '変形時の選択', select('ComboIndependent', s.independence));
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    for (const [controlName, caption] of [['CommandOK', '設定'], ['CommandCancel', 'キャンセル']]) {
      const b = document.createElement('button');
      b.name = controlName;
      b.textContent = caption;
      b.addEventListener('click', () => this.act(id, controlName));
      buttons.append(b);
    }
    form.append(buttons);
    this.dialogs.get(id).dataset.built = 'yes';
  }

  syncAttribute(id, s) {
    if (this.dialogs.get(id).dataset.built !== 'yes') this.buildAttribute(id, s);
    const name = this.control(id, 'TextName');
    if (name.value !== s.textName) name.value = s.textName;
    const set = (controlName, position) => {
      const c = this.control(id, controlName);
      if (c) c.selectedIndex = position >= 0 && position < c.options.length ? position : -1;
    };
    set('ComboClr', s.comboClr);
    set('ComboLocus', s.comboLocus);
    set('ComboKind', s.comboKind);
    set('ComboIndependent', s.comboIndependent);
    const independent = this.control(id, 'ComboIndependent');
    if (independent) {
      independent.hidden = !s.independentVisible;
      this.control(id, 'LabelIndependent').hidden = !s.independentVisible;
    }
  }

  wireBindKind() {
    const id = WindowId.BindKind;
    const list = this.control(id, 'ComboKind');
    this.on(id, 'ComboKind', 'change', () => this.act(id, 'ComboKind', list.selectedIndex));
    this.on(id, 'ComboKind', 'keydown', (event) => {
      if (event.key === 'Enter') { event.preventDefault(); this.act(id, 'cmdOK'); }
    });
    this.on(id, 'cmdOK', 'click', () => this.act(id, 'cmdOK'));
    this.on(id, 'CmdCancel', 'click', () => this.act(id, 'CmdCancel'));
  }

  wireTextViewer() {
    const id = WindowId.TextViewer;
    this.on(id, 'Close', 'click', () => { this.act(id, 'close'); this.hide(id); });
  }

  wireFormulaDialog() {
    const id = WindowId.FormulaDialog;
    const list = this.control(id, 'NumList');
    const insert = () => this.act(id, 'CmdInsert', list.selectedIndex).then(() => this.control(id, 'Text1').focus());
    this.on(id, 'NumList', 'change', () => this.act(id, 'NumList', list.selectedIndex));
    this.on(id, 'NumList', 'dblclick', insert);
    this.on(id, 'CmdInsert', 'click', insert);
    this.textField(id, 'Text1', 'CommandOK');
    this.buttons(id, 'CommandOK', 'CommandCancel');
  }

  wireUsageGuide() { this.buttons(WindowId.UsageGuide, 'CommandClose'); }

  wireNumberAttribute() {
    const id = WindowId.NumberAttribute;
    const list = this.control(id, 'NumList');
    this.on(id, 'NumList', 'change', () => this.act(id, 'NumList', list.selectedIndex));
    this.textField(id, 'TextName', 'CommandOK');
    this.buttons(id, 'CommandOK', 'CommandCancel');
  }

  wireRelationDialog() {
    const id = WindowId.RelationDialog;
    this.on(id, 'ComboRelation', 'change', (event) => this.act(id, 'ComboRelation', event.target.selectedIndex));
    this.on(id, 'ComboNumber1', 'change', (event) => this.act(id, 'ComboNumber1', event.target.selectedIndex));
    this.on(id, 'ComboNumber2', 'change', (event) => this.act(id, 'ComboNumber2', event.target.selectedIndex));
    // The objects are picked on the figure, with the mouse or the keys.
    this.on(id, 'CmdCheck', 'click', () => this.act(id, 'CmdCheck').then(() => document.getElementById('ZYcanvas').focus()));
    this.on(id, 'CmdCounterexample', 'click', () => this.act(id, 'CmdCounterexample'));
    for (const name of ['CmdClose', 'Close']) this.on(id, name, 'click', () => this.act(id, 'CmdClose'));
  }

  syncRelationDialog(s) {
    const id = WindowId.RelationDialog;
    const relation = this.control(id, 'ComboRelation');
    fillList(relation, s.relations);
    relation.selectedIndex = s.relation;
    for (const name of ['LabelNumbers', 'ComboNumber1', 'ComboNumber2']) this.control(id, name).hidden = !s.numbers;
    for (const [name, position] of [['ComboNumber1', s.number1], ['ComboNumber2', s.number2]]) {
      const list = this.control(id, name);
      fillList(list, s.numberEntries);
      list.selectedIndex = position;
    }
    this.control(id, 'LabelObjects').textContent = s.objects;
    this.control(id, 'LabelResult').textContent = s.result.join('\n');
    this.control(id, 'CmdCounterexample').disabled = !s.counterexample;
  }

  wireNewConstruction() {
    const id = WindowId.NewConstruction;
    this.buttons(id, 'CommandYes', 'CommandSave', 'CommandCancel');
  }
}

// A window is moved out of the way by its caption (mouse or finger), kept inside the screen.
function movableByCaption(dialog) {
  const caption = dialog.querySelector(':scope > .caption');
  let grab = null;
  caption.addEventListener('pointerdown', (event) => {
    if (event.target.closest('button')) return;
    const r = dialog.getBoundingClientRect();
    grab = { id: event.pointerId, dx: event.clientX - r.left, dy: event.clientY - r.top };
    caption.setPointerCapture(event.pointerId);
    event.preventDefault();
  });
  caption.addEventListener('pointermove', (event) => {
    if (!grab || event.pointerId !== grab.id) return;
    const r = dialog.getBoundingClientRect();
    const left = Math.max(0, Math.min(event.clientX - grab.dx, innerWidth - r.width));
    const top = Math.max(0, Math.min(event.clientY - grab.dy, innerHeight - caption.offsetHeight));
    Object.assign(dialog.style, { left: `${left}px`, top: `${top}px`, right: 'auto' });
  });
  const drop = (event) => { if (grab && event.pointerId === grab.id) grab = null; };
  caption.addEventListener('pointerup', drop);
  caption.addEventListener('pointercancel', drop);
}
