/*
 * Runs the dialog that renames one of the figure's numbers. Opening fills the list and picks an
 * entry, and choosing reloads the name box from the document. Typing only edits the copy held in
 * the state, and OK writes the trimmed name back before closing. The state keeps 0-based list
 * positions while the document's numbers are 1-based, so every lookup into the document adds one.
 */
#include "shell/number_attribute.hpp"

#include "model/fixed_text.hpp"
#include "shell/app.hpp"
#include "shell/number_dialog.hpp"
#include "shell/status.hpp"

namespace zylen {

namespace {

bool numberExists(const App& app, int entry) { return entry >= 0 && entry < app.doc.count(kNumber); }

void load(App& app, int entry) {
    NumberAttributeState& d = app.numberAttribute;
    // A position no longer in the document clears the choice to -1 and empties the name box.
    d.selected = numberExists(app, entry) ? entry : -1;
    d.textName = d.selected < 0 ? std::string() : std::string(trimBoth(app.doc.number(d.selected + 1).name.view()));
}

void hide(App& app) {
    app.numberAttribute.visible = false;
    app.platform.hideWindow(WindowId::NumberAttribute);
}

}  // namespace

void numberAttributeOpen(App& app) {
    const int count = app.doc.count(kNumber);
    if (count == 0) {
        app.platform.messageBox("名前を変える変数がありません。まず,数値を作ってください。");
        return;
    }
    NumberAttributeState& d = app.numberAttribute;
    d.entries = numberListEntries(app);
    // A choice still valid from the last opening is kept. Otherwise the last number is chosen,
    // e.g. position 4 when there are five numbers.
    load(app, numberExists(app, d.selected) ? d.selected : count - 1);
    d.visible = true;
    app.platform.showWindow(WindowId::NumberAttribute);
}

void numberAttributeChoose(App& app, int entry) {
    // Ignored while the dialog is closed or for a position beyond the figure's numbers.
    if (app.numberAttribute.visible && numberExists(app, entry)) load(app, entry);
}

void numberAttributeSetName(App& app, std::string_view text) {
    // The name box never holds more than kNumberNameMaxLength characters, cut on a UTF-8 boundary
    // by utf8Prefix.
    app.numberAttribute.textName = std::string(utf8Prefix(text, kNumberNameMaxLength));
}

void numberAttributeOk(App& app) {
    const NumberAttributeState& d = app.numberAttribute;
    if (!d.visible) return;
    // If the chosen number has vanished meanwhile, the dialog still closes and redraws, but
    // nothing is stored.
    if (numberExists(app, d.selected))
        setName(app.doc, {kNumber, static_cast<int16>(d.selected + 1)}, trimBoth(d.textName));
    hide(app);
    redraw(app);
}

void numberAttributeCancel(App& app) {
    if (!app.numberAttribute.visible) return;
    hide(app);
    redraw(app);
}

void numberAttributeCloseVanished(App& app) {
    if (app.numberAttribute.visible && !numberExists(app, app.numberAttribute.selected)) hide(app);
}

}  // namespace zylen
