/*
 * Runs the "関係を調べる" dialog, whose state lives in app.relationDialog. "調べる" takes one of two paths:
 * for a relation on numbers it builds the two references at once from the combo positions and
 * checks; otherwise it pushes the check mode and starts one pick per input kind, and
 * relationObjectChosen appends each object until the inputs are filled. runCheck then stores the
 * verdict, its lines and a signature of the record. The counterexample button moves the points
 * only while that signature still matches the document.
 */
#include "shell/relation_dialog.hpp"

#include <algorithm>

#include "evaluation/bound_paths.hpp"
#include "shell/commands.hpp"
#include "shell/pick.hpp"
#include "shell/app.hpp"
#include "shell/menu_table.hpp"
#include "shell/number_dialog.hpp"
#include "shell/status.hpp"
#include "shell/undo_commands.hpp"

namespace zylen {

namespace {

// The stored position is clamped into the table's range before indexing, so a stale position can't
// read past the span: with five kinds, 7 reads the last one.
const RelationKind& chosenKind(const App& app) {
    const std::span<const RelationKind> kinds = relationKinds();
    return kinds[static_cast<std::size_t>(std::clamp<int>(app.relationDialog.relation, 0, static_cast<int>(kinds.size()) - 1))];
}

// Prefix of the pick progress text; empty when the menu table has no such item.
std::string menuCaption() {
    const MenuItem* item = findMenuItem("mnuMcheck");
    return std::string(item ? item->caption : "");
}

void show(App& app) { app.platform.showWindow(WindowId::RelationDialog); }

// The list is rebuilt from the document. A selection past its new end falls back to -1 (none):
// number2 = 5 with four entries becomes -1. A selection still in range keeps its position.
void refreshNumbers(App& app) {
    RelationDialogState& d = app.relationDialog;
    d.numberEntries = numberListEntries(app);
    const int count = static_cast<int>(d.numberEntries.size());
    if (d.number1 >= count) d.number1 = -1;
    if (d.number2 >= count) d.number2 = -1;
}

// What the answer was found for: the steps, the counts and the bindings.
std::string recordSignature(const Construction& doc) {
    // Comma-separated integers: the count of each kind from kNumber to kCircle, then each step's
    // code with the kind and index of input and output slots 1 to 5, then each point's
    // independence and binding. Coordinates are not part of it, so a drag leaves a counterexample
    // showable, while a new or removed step or a changed binding withdraws it.
    std::string s;
    const auto add = [&s](int v) {
        s += std::to_string(v);
        s += ',';
    };
    for (int k = kNumber; k <= kCircle; ++k) add(doc.count(k));
    for (int i = 1; i <= doc.stepCount && i <= kMaxSteps; ++i) {
        const ConstructionStep& step = doc.step(i);
        s += step.code.view();
        for (std::size_t slot = 1; slot <= 5; ++slot) {
            add(step.inputs[slot].kind), add(step.inputs[slot].index);
            add(step.outputs[slot].kind), add(step.outputs[slot].index);
        }
    }
    for (int i = 1; i <= doc.count(kPoint) && i <= kCapacity; ++i) {
        const PointRecord& p = doc.point(i);
        add(p.independence), add(p.bindingKind), add(p.bindingTarget);
    }
    return s;
}

// WorldBox takes left, right, bottom, top in that order.
WorldBox viewBox(const Viewport& view) { return {view.left(), view.right(), view.bottom(), view.top()}; }

// Gives "対象: " followed by kind word and name for each chosen object, joined by ", ", or empty
// when nothing is chosen yet.
std::string objectsText(const App& app) {
    const RelationDialogState& d = app.relationDialog;
    if (d.objects.empty()) return {};
    std::string text = "対象: ";
    for (std::size_t i = 0; i < d.objects.size(); ++i) {
        if (i > 0) text += ", ";
        text += kindWord(d.objects[i].kind);
        text += getName(app.doc, d.objects[i]);
    }
    return text;
}

// The chosen objects go with the answer. The relation, the number selections and the seed are
// kept.
void clearAnswer(RelationDialogState& d) {
    d.objects.clear();
    d.objectsText.clear();
    d.result.clear();
    d.counterexampleAvailable = false;
    d.verdict = {};
}

// The check runs on the current view box, with the tolerance size taken from its larger side and
// the dialog's seed. The record signature is taken right after, so the stored counterexample
// belongs to this record.
void runCheck(App& app) {
    RelationDialogState& d = app.relationDialog;
    RelationQuestion q;
    q.relation = chosenKind(app).relation;
    q.objects = d.objects;
    q.box = viewBox(app.view);
    q.size = figureSize(q.box);
    q.seed = d.seed;
    d.verdict = checkRelation(app.doc, q);
    d.result = verdictLines(d.verdict);
    d.counterexampleAvailable = d.verdict.counterexample;
    d.checkedRecord = recordSignature(app.doc);
    d.objectsText = objectsText(app);
    refreshStatus(app);
    show(app);
}

// The kind wanted next is indexed by how many objects are chosen, so callers call this only while
// fewer than the relation's inputs are chosen. The pick mode goes on top of the check mode.
void pickNext(App& app) {
    const std::span<const int16> inputs = relationInputs(chosenKind(app).relation);
    const int16 kind = inputs[app.relationDialog.objects.size()];
    app.pushMode(mode::kPickRelation);
    refreshStatus(app);
    pickStart(app, {kind, 0});
    app.platform.setPanelBevel(4, Bevel::Raised);
    refreshStatus(app);
}

// Enough objects of each kind for every group of the relation.
bool enoughObjects(const App& app) {
    // Objects of one group must differ. For each input this counts the inputs sharing its group
    // and kind, and the document needs at least that many of the kind: three points in one group
    // need three points, while groups 0, 0, 1 need two.
    const RelationKind& kind = chosenKind(app);
    const std::span<const int16> inputs = relationInputs(kind.relation);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        int inGroup = 0;
        for (std::size_t j = 0; j < inputs.size(); ++j)
            if (kind.groups[j] == kind.groups[i] && inputs[j] == inputs[i]) ++inGroup;
        if (app.doc.count(inputs[i]) < inGroup) return false;
    }
    return true;
}

}  // namespace

// Out-of-range positions take no numbers; otherwise the first input's kind decides.
bool relationTakesNumbers(int position) {
    const std::span<const RelationKind> kinds = relationKinds();
    if (position < 0 || position >= static_cast<int>(kinds.size())) return false;
    return relationInputs(kinds[static_cast<std::size_t>(position)].relation)[0] == kNumber;
}

void relationDialogOpen(App& app) {
    cancelPendingCommand(app);
    app.relationDialog.visible = true;
    refreshNumbers(app);
    show(app);
}

// Changing the relation drops any answer and chosen objects, since they belonged to the old one.
void relationDialogChoose(App& app, int position) {
    RelationDialogState& d = app.relationDialog;
    if (position < 0 || position >= static_cast<int>(relationKinds().size())) return;
    cancelPendingCommand(app);  // the objects of another relation are no longer wanted
    d.relation = position;
    clearAnswer(d);
    refreshNumbers(app);
}

// -1 is accepted and means none; any `which` other than 1 sets the second number.
void relationDialogNumber(App& app, int which, int position) {
    RelationDialogState& d = app.relationDialog;
    if (position < -1 || position >= static_cast<int>(d.numberEntries.size())) return;
    (which == 1 ? d.number1 : d.number2) = position;
}

// The UserEvent makes what this event changes one action when it ends. The answer is cleared
// first, so a check that stops early shows nothing stale.
void relationDialogCheck(App& app) {
    const UserEvent event(app);
    RelationDialogState& d = app.relationDialog;
    if (!d.visible) return;
    cancelPendingCommand(app);
    clearAnswer(d);
    const RelationKind& kind = chosenKind(app);
    if (relationTakesNumbers(d.relation)) {
        refreshNumbers(app);
        if (d.number1 < 0 || d.number2 < 0) {
            app.platform.messageBox("比べる数を2つ選んでください。");
            show(app);
            return;
        }
        // Combo positions count from 0, object indices from 1: position 0 is number 1.
        d.objects = {{kNumber, static_cast<int16>(d.number1 + 1)}, {kNumber, static_cast<int16>(d.number2 + 1)}};
        runCheck(app);
        return;
    }
    if (!enoughObjects(app)) {
        app.platform.messageBox("「" + std::string(kind.caption) + "」の元にするものが足りません。まず,それを作ってください。");
        return;
    }
    app.pushMode(mode::kCheckRelation);
    pickNext(app);
}

// Nothing happens unless the check mode is the current mode. Any object of the wrong kind, with an
// index outside 1 to count, or already taken in its group ends the whole check and clears the
// answer. The last object pops the check mode before the check runs.
void relationObjectChosen(App& app, ObjectRef ref) {
    RelationDialogState& d = app.relationDialog;
    if (app.currentMode() != mode::kCheckRelation) return;
    const std::span<const int16> inputs = relationInputs(chosenKind(app).relation);
    const bool valid = d.objects.size() < inputs.size() && ref.kind == inputs[d.objects.size()] && ref.index >= 1 &&
                       ref.index <= app.doc.count(ref.kind) && !relationExcludes(app, ref);
    if (!valid) {
        app.popMode();
        relationPickCancelled(app);
        return;
    }
    d.objects.push_back(ref);
    d.objectsText = objectsText(app);
    if (d.objects.size() < inputs.size()) {
        pickNext(app);
        return;
    }
    app.popMode();
    runCheck(app);
}

void relationPickCancelled(App& app) {
    clearAnswer(app.relationDialog);
    refreshStatus(app);
    if (app.relationDialog.visible) show(app);
}

// Only objects already chosen in the same group as the next slot are refused; beyond six slots
// nothing is refused.
bool relationExcludes(const App& app, ObjectRef ref) {
    const RelationDialogState& d = app.relationDialog;
    const RelationKind& kind = chosenKind(app);
    const std::size_t next = d.objects.size();
    if (next >= kind.groups.size()) return false;
    for (std::size_t i = 0; i < next; ++i)
        if (kind.groups[i] == kind.groups[next] && d.objects[i] == ref) return true;
    return false;
}

// Example: with one of three inputs chosen, this reads the menu caption, ": ", the second input's
// kind word and " (2/3)".
std::string relationPickProgress(const App& app) {
    const std::span<const int16> inputs = relationInputs(chosenKind(app).relation);
    const std::size_t next = app.relationDialog.objects.size();
    if (next >= inputs.size()) return {};
    return menuCaption() + ": " + std::string(kindWord(inputs[next])) + " (" + std::to_string(next + 1) + "/" +
           std::to_string(inputs.size()) + ")";
}

// The check is refused with a beep when the dialog is hidden, no counterexample exists, or the
// record changed since the check. After the points are placed and a snapshot taken, only the
// verdict's onFigure is redone on the figure as it now stands; the random-figure counts stay those
// of the check.
void relationDialogCounterexample(App& app) {
    const UserEvent event(app);
    RelationDialogState& d = app.relationDialog;
    if (!d.visible || !d.counterexampleAvailable) {
        app.platform.beep();
        return;
    }
    cancelPendingCommand(app);
    if (recordSignature(app.doc) != d.checkedRecord) {
        // The figure was changed since: its points are not those of the answer.
        d.counterexampleAvailable = false;
        app.platform.beep();
        show(app);
        return;
    }
    placePoints(app.doc, d.verdict.placements, app.drag.plan, app.platform);
    takeSnapshot(app.doc);
    repaint(app);
    // What the figure shows now.
    d.verdict.onFigure = testRelation(chosenKind(app).relation, app.doc, d.objects, figureSize(viewBox(app.view))).truth;
    d.result = verdictLines(d.verdict);
    refreshStatus(app);
    show(app);
}

// A pending command is cancelled only if it is this dialog's pick or check, so closing leaves
// other commands running.
void relationDialogClose(App& app) {
    RelationDialogState& d = app.relationDialog;
    d.visible = false;
    const ModeCode m = app.currentMode();
    if (m == mode::kPickRelation || m == mode::kCheckRelation) cancelPendingCommand(app);
    app.platform.hideWindow(WindowId::RelationDialog);
}

}  // namespace zylen
