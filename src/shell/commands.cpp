/*
 * Runs the construction commands. stepBegin checks that the tables have room, appends a template
 * step filled from the operation's catalogue entry, and pushes the construct and pick-input modes;
 * startInput then asks for one input slot at a time, and stepInputChosen fills it and moves to the
 * next slot, completes the step or expands a composite. Division, angle division and regular
 * polygon append generated steps closed by an empty step of their code, while a polygon collects
 * its vertices pick by pick through vertexChosen. Free and bound points are placed through a
 * pending "PNEW" step whose point follows the pointer or the keys until it is fixed. All of these
 * share app.command, the last step of app.doc and the mode stack, which cancelCommands unwinds
 * mode by mode.
 */
#include "shell/commands.hpp"

#include <cmath>
#include <vector>

#include "evaluation/recompute.hpp"
#include "shell/animation.hpp"
#include "shell/drag.hpp"
#include "shell/pick.hpp"
#include "model/derived_names.hpp"
#include "model/record_edits.hpp"
#include "shell/undo_commands.hpp"
#include "render/drawing.hpp"
#include "render/redraw.hpp"
#include "render/viewport.hpp"
#include "shell/app.hpp"
#include "shell/bind_dialog.hpp"
#include "shell/command_progress.hpp"
#include "shell/formula_dialog.hpp"
#include "shell/menu_table.hpp"
#include "shell/number_dialog.hpp"
#include "shell/relation_dialog.hpp"
#include "shell/status.hpp"

namespace zylen {

namespace {

// Colour given to every pending point in appendPendingPoint.
constexpr int kDefaultColour = 7;

// What a command will add to the tables, checked before anything changes.
struct Needs {
    // Kept as doubles so that counts derived from a number the user typed (n − 1, 2n − 1) are
    // compared against the limits before anything is converted to int, however large n is.
    double steps = 0;
    // Indexed directly by the kind constants kNumber..kCircle, so those constants must lie in
    // 0..3.
    std::array<double, 4> objects{};  // by kind
};

// True when the current counts plus the needs stay within kMaxSteps steps and kCapacity objects of
// each kind; a single kind over its limit refuses the whole command.
bool fits(const Construction& doc, const Needs& needs) {
    if (doc.stepCount + needs.steps > kMaxSteps) return false;
    for (int k = kNumber; k <= kCircle; ++k)
        if (doc.count(k) + needs.objects[static_cast<std::size_t>(k)] > kCapacity) return false;
    return true;
}
bool fits(const App& app, const Needs& needs) { return fits(app.doc, needs); }

ConstructionStep& lastStep(App& app) { return app.doc.step(app.doc.stepCount); }

// The step being built, for filling its slots.
ConstructionStep& changeLastStep(App& app) { return changeStep(app.doc, app.doc.stepCount); }

// Each number made for a generated step is checked and independent, holding `value` as given.
int16 newNumber(Construction& doc, double value) {
    const int16 i = addObject(doc, kNumber);
    NumberRecord& n = doc.number(i);
    n.value = value;
    n.check = kTrue;
    n.independent = kTrue;
    return i;
}

// A point made by a step is computed, never dragged, whatever the record
// held when an earlier free point at this index was undone (clearing keeps
// `independence`).
int16 newComputedPoint(Construction& doc, int16 marker) {
    // The step's output point takes the next free index of its kind.
    const int16 i = addObject(doc, kPoint);
    doc.point(i).marker = marker;
    setIndependence(doc, i, 0);
    return i;
}

// `lineKind` is stored through setLineKind (for example kRay for angle division, kSegment for
// polygon edges).
int16 newLine(Construction& doc, int16 lineKind) {
    const int16 i = addObject(doc, kLine);
    setLineKind(doc, i, lineKind);
    return i;
}

// Pops the construction modes (15 over 17) that are on top.
void popConstructionModes(App& app) {
    // Popped in the reverse of stepBegin's push order, so the same call also works when only the
    // construct mode was pushed.
    if (app.currentMode() == mode::kPickInput) app.popMode();
    if (app.currentMode() == mode::kConstruct) app.popMode();
}

// True when the document already holds enough objects for every input slot and enough lines of
// each required line kind. Example: a step that needs two points is refused while only one point
// exists.
bool stepCheckObjects(const App& app, const ConstructionStep& step) {
    std::array<int, 4> need{};
    for (int slot = 1; slot <= 5; ++slot) {
        // Only the kind modulo 100 is compared, so input codes that differ by a multiple of 100
        // count as the same kind.
        const int kind = step.inputs[static_cast<std::size_t>(slot)].kind % 100;
        if (kind >= kNumber && kind <= kCircle) ++need[static_cast<std::size_t>(kind)];
    }
    // Starts at kPoint, so number inputs are never checked against the numbers that exist.
    for (int k = kPoint; k <= kCircle; ++k)
        if (app.doc.count(k) < need[static_cast<std::size_t>(k)]) return false;

    // The second test counts, for line kinds 0..2, how many slots ask for each kind and how many
    // lines of that kind exist; a slot with -1 asks for none.
    std::array<int, 3> required{};
    for (int slot = 1; slot <= 5; ++slot) {
        const int lk = app.command.requiredLineKind[static_cast<std::size_t>(slot)];
        if (lk >= 0 && lk <= 2) ++required[static_cast<std::size_t>(lk)];
    }
    std::array<int, 3> have{};
    for (int i = 1; i <= app.doc.count(kLine); ++i) {
        const int lk = app.doc.line(i).lineKind;
        if (lk >= 0 && lk <= 2) ++have[static_cast<std::size_t>(lk)];
    }
    for (std::size_t lk = 0; lk < 3; ++lk)
        if (have[lk] < required[lk]) return false;
    return true;
}

// Asks for input slot `slot` of the step being built.
void startInput(App& app, int slot) {
    // The slot's requested line kind goes to the pick so that only lines of that kind are offered.
    const ObjectRef in = lastStep(app).inputs[static_cast<std::size_t>(slot)];
    app.pick.selectionLineKind = app.command.requiredLineKind[static_cast<std::size_t>(slot)];
    if (in.kind == kNumberToChoose) {
        selNumSet(app);
        showCommandProgress(app);  // a pick shows it as it starts
    } else {
        pickStart(app, in);
    }
}

// Removes the step being built; numbers entered for it stay.
void cancelStep(App& app) {
    // The numbers already entered stay because only the step is dropped, not the objects.
    dropLastStep(app.doc);
    popConstructionModes(app);
    redraw(app);
}

void completeStep(App& app) {
    // The step was appended when the command began, so `needs.steps` stays 0 and only the outputs
    // are counted.
    ConstructionStep& step = changeLastStep(app);
    Needs needs;
    for (const ObjectRef& out : step.outputs) {
        const int k = out.kind % 100;
        if (out.kind != 0 && k >= kNumber && k <= kCircle) needs.objects[static_cast<std::size_t>(k)] += 1;
    }
    if (!fits(app, needs)) {
        // Checked when the command started; only objects made meanwhile get here.
        app.platform.messageBox(capacityMessage(commandTitle(step.code.view())));
        cancelStep(app);
        return;
    }
    // Outputs get their indices only now, after the final room check.
    makeStepOutputs(app.doc, app.command);
    popConstructionModes(app);
    // Derived names are refreshed only after the new objects exist.
    refreshDerivedNames(app.doc);
    redraw(app);
}

void refuseCapacity(App& app, std::string_view code) {
    app.platform.messageBox(capacityMessage(commandTitle(code)));
}

void refuseCount(App& app, std::string_view code, std::string_view condition) {
    // Names the command and the condition n must meet.
    app.platform.messageBox("「" + commandTitle(code) + "」は n が" + std::string(condition) + "のときだけ作れます。");
}

double numberValue(const App& app, ObjectRef ref) {
    // An input index outside 1..kCapacity reads as 0, which the later n checks refuse as a bad
    // count.
    if (ref.index < 1 || ref.index > kCapacity) return 0;
    return app.doc.number(ref.index).value;
}

// Closes a composite group with an empty step of its code and finishes the command.
void closeComposite(App& app, std::string_view code) {
    // No derived-name refresh happens here, unlike completeStep.
    appendStep(app.doc, code);
    popConstructionModes(app);
    refreshStatus(app);
    redraw(app);
}

// The number of steps an n-division generates (n - 1, each with two new
// numbers and one new object of `made`), or 0 when n makes no sense or the
// steps do not fit: then the command is refused and its step cancelled.
int divisionSteps(App& app, std::string_view code, double n, ObjectKind made) {
    // Also refuses NaN and ±infinity, which would otherwise pass through floor.
    if (!std::isfinite(n) || n < 2) {
        refuseCount(app, code, "2以上");
        cancelStep(app);
        return 0;
    }
    // Example: n = 5 gives k = 4, so 5 steps (the four generated plus the closing one), 8 numbers
    // and 4 objects of `made`; n = 3.7 gives k = 2.
    const double k = std::floor(n - 1);
    Needs needs;
    // The +1 is the closing step that closeComposite appends; the composite's own step already
    // exists.
    needs.steps = k + 1;
    needs.objects[kNumber] = 2 * k;
    needs.objects[made] = k;
    if (!fits(app, needs)) {
        refuseCapacity(app, code);
        cancelStep(app);
        return 0;
    }
    return static_cast<int>(k);
}

// `s` is a copy of the composite step, so its inputs stay readable while steps are appended.
void expandDivision(App& app, const ConstructionStep& s) {
    const int16 p1 = s.inputs[1].index, p2 = s.inputs[2].index;
    const double n = numberValue(app, s.inputs[3]);
    const int k = divisionSteps(app, "PNEQ", n, kPoint);
    if (k == 0) return;
    // Each generated "PN" step gets the two points and the numbers i and n − i. Example: n = 4
    // gives (1, 3), (2, 2), (3, 1); n = 4.5 gives (1, 3.5), (2, 2.5), (3, 1.5).
    for (int i = 1; i <= k; ++i) {
        ConstructionStep& step = appendStep(app.doc, "PN");
        step.inputs[1] = {kPoint, p1};
        step.inputs[2] = {kPoint, p2};
        step.inputs[3] = {kNumber, newNumber(app.doc, i)};
        step.inputs[4] = {kNumber, newNumber(app.doc, n - i)};
        step.outputs[1] = {kPoint, newComputedPoint(app.doc, kMarkerCross)};
    }
    closeComposite(app, "PNEQ");
}

void expandAngleDivision(App& app, const ConstructionStep& s) {
    // The three points are copied before any step is appended.
    const std::array<ObjectRef, 3> points{s.inputs[1], s.inputs[2], s.inputs[3]};
    const double n = numberValue(app, s.inputs[4]);
    const int k = divisionSteps(app, "LH2+", n, kLine);
    if (k == 0) return;
    // Each "LH2" step gets its own new copy of n plus the index i, which is why divisionSteps
    // counts 2k numbers; the result is a new ray.
    for (int i = 1; i <= k; ++i) {
        ConstructionStep& step = appendStep(app.doc, "LH2");
        step.inputs[1] = points[0];
        step.inputs[2] = points[1];
        step.inputs[3] = points[2];
        step.inputs[4] = {kNumber, newNumber(app.doc, n)};
        step.inputs[5] = {kNumber, newNumber(app.doc, i)};
        step.outputs[1] = {kLine, newLine(app.doc, kRay)};
    }
    closeComposite(app, "LH2+");
}

void expandRegularPolygon(App& app, const ConstructionStep& s) {
    // Both refusals cancel the composite step itself; appendRegularPolygon has appended nothing in
    // those cases.
    switch (appendRegularPolygon(app.doc, s)) {
        case CompositeOutcome::BadCount:
            refuseCount(app, "LRGN", "3以上の整数");
            cancelStep(app);
            return;
        case CompositeOutcome::NoRoom:
            refuseCapacity(app, "LRGN");
            cancelStep(app);
            return;
        case CompositeOutcome::Made:
            closeComposite(app, "LRGN");
            return;
    }
}

void startPolygon(App& app, const ConstructionStep& s) {
    // The count is rounded to the nearest whole number, halves to the even one.
    const double n = std::nearbyint(numberValue(app, s.inputs[1]));
    if (!std::isfinite(n) || n < 3) {
        refuseCount(app, "LPGN", "3以上");
        cancelStep(app);
        return;
    }
    // The count is checked against the points that exist, because each vertex is one distinct
    // pick.
    if (app.doc.count(kPoint) < n) {
        // Not enough points: the step goes without a message.
        dropLastStep(app.doc);
        popConstructionModes(app);
        refreshStatus(app);
        return;
    }
    Needs needs;
    // Example n = 4: four "LPG+" steps, three of which vertexChosen turns into edges, then a
    // closing "L1" and an "LPGN" step make 6 = n + 2 steps and 4 lines.
    needs.steps = n + 2;
    needs.objects[kLine] = n;
    if (!fits(app, needs)) {
        refuseCapacity(app, "LPGN");
        cancelStep(app);
        return;
    }
    CommandState& command = app.command;
    // n is at most the point count, which is at most kCapacity, so it fits int16 and `vertices`
    // (sized kCapacity + 2) can be indexed up to n.
    command.vertexCount = static_cast<int16>(n);
    command.vertexNumber = 1;
    command.vertices.fill(0);
    // The composite "LPGN" step, remembered so that cancelPolygon can remove everything from it
    // on.
    command.polygonStep = app.doc.stepCount;
    // The first vertex step; vertexChosen appends one more per vertex after it.
    appendStep(app.doc, "LPG+");
    pickVertexStart(app);
}

void compositeExpand(App& app) {
    // The parameter placeholder is never part of a finished record (a file
    // holding it would not load back).
    for (ObjectRef& in : changeLastStep(app).inputs)
        if (in.kind == kParameterToGive) in = {};
    // A copy, read after the placeholders are cleared, so each expander sees the final inputs even
    // as steps are appended.
    const ConstructionStep s = lastStep(app);
    switch (s.op) {
        case OpCode::PNEQ: expandDivision(app, s); break;
        case OpCode::LH2Composite: expandAngleDivision(app, s); break;
        case OpCode::LRGN: expandRegularPolygon(app, s); break;
        case OpCode::LPGN: startPolygon(app, s); break;
        // An operation with no expansion just loses its step.
        default: cancelStep(app); break;
    }
}

// Esc during the vertices: the polygon goes as if it had never run; numbers
// entered for it stay.
void cancelPolygon(App& app) {
    int first = app.command.polygonStep;
    // A stale or out-of-range start falls back to removing only the last step.
    if (first < 1 || first > app.doc.stepCount) first = app.doc.stepCount;
    while (app.doc.stepCount >= first && app.doc.stepCount > 0) removeLastStep(app.doc);
    popConstructionModes(app);
    redraw(app);
}

}  // namespace

void resetCommandSlots(CommandState& state) {
    state.requiredLineKind.fill(-1);
    state.outputForm.fill(-1);
}

// Two passes over slots 1..5. The first gives each output a new object: kNumberToChoose becomes
// kNumber first, other kinds outside kPoint..kCircle get none, and every point is computed. The
// second applies the command's per-slot form, as a marker for points and a line kind for lines.
void makeStepOutputs(Construction& doc, const CommandState& command) {
    ConstructionStep& step = changeStep(doc, doc.stepCount);
    for (int slot = 1; slot <= 5; ++slot) {
        ObjectRef& out = step.outputs[static_cast<std::size_t>(slot)];
        if (out.kind == kNumberToChoose) out.kind = kNumber;
        else if (out.kind < kPoint || out.kind > kCircle) continue;
        out.index = addObject(doc, out.kind);
        if (out.kind == kPoint) setIndependence(doc, out.index, 0);
    }
    for (int slot = 1; slot <= 5; ++slot) {
        const int16 form = command.outputForm[static_cast<std::size_t>(slot)];
        const ObjectRef out = step.outputs[static_cast<std::size_t>(slot)];
        // Slots with no form (-1) or with no object made in the first pass are left as they are.
        if (form < 0 || out.index < 1 || out.index > kCapacity) continue;
        if (out.kind == kPoint) doc.point(out.index).marker = form;
        if (out.kind == kLine) setLineKind(doc, out.index, form);
    }
}

CompositeOutcome appendRegularPolygon(Construction& doc, const ConstructionStep& s) {
    const ObjectRef count = s.inputs[1];
    // A count index outside 1..kCapacity reads as 0 and gives BadCount.
    const double n = count.index >= 1 && count.index <= kCapacity ? doc.number(count.index).value : 0;
    if (!std::isfinite(n) || n < 3 || n != std::floor(n)) return CompositeOutcome::BadCount;
    Needs needs;
    // n − 2 "PT1" steps and n edge steps, plus the closing step the caller appends. Example n = 5:
    // 9 steps, 3 numbers, 3 points, 5 lines.
    needs.steps = 2 * n - 1;
    needs.objects[kNumber] = n - 2;
    needs.objects[kPoint] = n - 2;
    needs.objects[kLine] = n;
    if (!fits(doc, needs)) return CompositeOutcome::NoRoom;
    const int corners = static_cast<int>(n);
    // Corners sit at 1..n and slot n + 1 repeats corner 1, so the last edge closes the outline.
    std::vector<int16> list(static_cast<std::size_t>(corners) + 2, 0);
    list[1] = s.inputs[2].index;
    list[2] = s.inputs[3].index;
    int16 prev = list[1], cur = list[2];
    // Each new corner comes from the two previous corners and the number 180 − 360/n, the interior
    // angle of a regular n-gon (108 for n = 5, 90 for n = 4).
    for (int i = 1; i <= corners - 2; ++i) {
        ConstructionStep& step = appendStep(doc, "PT1");
        step.inputs[1] = {kPoint, prev};
        step.inputs[2] = {kPoint, cur};
        step.inputs[3] = {kNumber, newNumber(doc, 180.0 - 360.0 / n)};
        const int16 made = newComputedPoint(doc, kMarkerDot);
        step.outputs[1] = {kPoint, made};
        list[static_cast<std::size_t>(i) + 2] = made;
        prev = cur;
        cur = made;
    }
    list[static_cast<std::size_t>(corners) + 1] = list[1];
    for (int i = 1; i <= corners; ++i)
        makePolygonEdge(doc, appendStep(doc, "L1"), list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(i) + 1]);
    return CompositeOutcome::Made;
}

void makePolygonEdge(Construction& doc, ConstructionStep& step, int16 from, int16 to) {
    // The code is set here because vertexChosen passes an existing "LPG+" step to be turned into
    // an edge.
    setStepCode(step, "L1");
    step.inputs[1] = {kPoint, from};
    step.inputs[2] = {kPoint, to};
    step.outputs[1] = {kLine, newLine(doc, kSegment)};
}

std::string capacityMessage(std::string_view caption) {
    return "「" + std::string(caption) + "」は作れません。点・直線・円・数はそれぞれ30個,作図手順は60までです。";
}

std::string commandTitle(std::string_view code) {
    // Tried in order: the operation's own caption, then the caption of its first menu item, then
    // the normalised code.
    const OperationInfo& info = findOperation(code);
    if (!info.caption.empty()) return std::string(info.caption);
    if (!info.menuItems[0].empty()) {
        if (const MenuItem* item = findMenuItem(info.menuItems[0])) return std::string(item->caption);
    }
    return normalizeCode(code);
}

void stepBegin(App& app, std::string_view code, StepExtras extras) {
    // Any command waiting for input ends first, so a new step is always appended on top of a
    // finished construction.
    cancelPendingCommand(app);
    const OperationInfo& info = findOperation(code);
    if (info.op == OpCode::PNEW) {
        newPointBegin(app);
        return;
    }
    bool hasInput = false;
    // An operation with no input kinds cannot be run from a menu.
    for (int16 kind : info.inputs) hasInput = hasInput || kind != 0;
    if (!hasInput) {
        // Codes that only files make (PBND, CALC, LPG+, unknown) have no command.
        app.platform.beep();
        return;
    }
    Needs needs;
    needs.steps = 1;
    // Same count as in completeStep: one object per output whose kind modulo 100 lies in
    // kNumber..kCircle, plus the one new step.
    for (int16 kind : info.outputs) {
        const int k = kind % 100;
        if (kind != 0 && k >= kNumber && k <= kCircle) needs.objects[static_cast<std::size_t>(k)] += 1;
    }
    if (!fits(app, needs)) {
        refuseCapacity(app, code);
        return;
    }

    // Pushed before the step is appended, so the failure path below pops exactly this mode.
    app.pushMode(mode::kConstruct);
    refreshStatus(app);
    ConstructionStep& step = appendStep(app.doc, code);
    CommandState& command = app.command;
    resetCommandSlots(command);
    // The catalogue arrays are 0-based and the step's slots are 1-based, so slot s takes entry s −
    // 1.
    for (std::size_t slot = 1; slot <= 5; ++slot) {
        step.inputs[slot] = {info.inputs[slot - 1], 0};
        step.outputs[slot] = {info.outputs[slot - 1], 0};
        command.requiredLineKind[slot] = info.requiredLineKind[slot - 1];
        command.outputForm[slot] = info.outputForm[slot - 1];
    }
    // Menu extras override only slot 1, after the catalogue values.
    if (extras.outputForm1 >= 0) command.outputForm[1] = extras.outputForm1;
    if (extras.requiredLineKind1 >= 0) command.requiredLineKind[1] = extras.requiredLineKind1;
    app.pick.selectionLineKind = -1;

    // Checked after the template is filled, because the test reads both the step's input kinds and
    // app.command's required line kinds.
    if (!stepCheckObjects(app, step)) {
        dropLastStep(app.doc);
        app.platform.messageBox("「" + std::string(captionOf(code)) + "」" +
                                "の元にするものが足りません。まず,それを作ってください。");
        app.popMode();
        refreshStatus(app);
        return;
    }
    app.pushMode(mode::kPickInput);
    refreshStatus(app);
    startInput(app, 1);
}

int slotToChoose(const ConstructionStep& step) {
    for (int slot = 1; slot <= 5; ++slot) {
        const ObjectRef in = step.inputs[static_cast<std::size_t>(slot)];
        // A placeholder slot is skipped, so a composite's parameter never becomes a pick.
        if (in.kind != 0 && in.kind != kParameterToGive && in.index == 0) return slot;
    }
    return 0;
}

void stepInputChosen(App& app, ObjectRef ref) {
    if (app.currentMode() != mode::kPickInput || app.doc.stepCount == 0) return;
    // Index 0 is the cancel (Esc or cancelCommands).
    if (ref.index == 0) {
        cancelStep(app);
        return;
    }
    ConstructionStep& step = changeLastStep(app);
    const int target = slotToChoose(step);
    if (target == 0) return;
    ObjectRef& in = step.inputs[static_cast<std::size_t>(target)];
    const int16 kind = in.kind == kNumberToChoose ? int16{kNumber} : in.kind;
    // An index out of range for its kind is ignored, and the slot keeps waiting.
    if (ref.index < 1 || ref.index > app.doc.count(kind)) return;
    in = {kind, ref.index};

    // Scanned from slot 1: a placeholder reached before any empty slot triggers the expansion;
    // otherwise the first empty slot is asked next, and when none is left the step completes.
    for (int slot = 1; slot <= 5; ++slot) {
        const ObjectRef next = step.inputs[static_cast<std::size_t>(slot)];
        if (next.kind == kParameterToGive) {
            compositeExpand(app);
            return;
        }
        if (next.kind != 0 && next.index == 0) {
            startInput(app, slot);
            return;
        }
    }
    completeStep(app);
}

void vertexChosen(App& app, ObjectRef ref) {
    // Only valid while the last step is a vertex step of a polygon in progress.
    if (app.currentMode() != mode::kPickInput || app.doc.stepCount == 0 || lastStep(app).op != OpCode::LPGVertex) return;
    if (ref.index == 0) {
        cancelPolygon(app);
        return;
    }
    CommandState& command = app.command;
    const int k = command.vertexNumber;
    const int n = command.vertexCount;
    // Stale counters or a point index out of range are ignored, and the same vertex is asked
    // again.
    if (k < 1 || k > n || ref.index < 1 || ref.index > app.doc.count(kPoint)) return;
    command.vertices[static_cast<std::size_t>(k)] = ref.index;
    if (k > 1) {
        // From the second vertex on, the vertex step waiting at the end becomes the edge from the
        // previous vertex to this one.
        makePolygonEdge(app.doc, changeLastStep(app), command.vertices[static_cast<std::size_t>(k - 1)], ref.index);
        redraw(app);
    }
    if (k < n) {
        appendStep(app.doc, "LPG+");
        command.vertexNumber = static_cast<int16>(k + 1);
        pickVertexStart(app);
        return;
    }
    // After vertex n, a new "L1" step closes the outline back to vertex 1, and an "LPGN" step ends
    // the group.
    makePolygonEdge(app.doc, appendStep(app.doc, "L1"), command.vertices[static_cast<std::size_t>(n)], command.vertices[1]);
    appendStep(app.doc, "LPGN");
    popConstructionModes(app);
    refreshStatus(app);
    redraw(app);
}

namespace {

// The place on the line or circle nearest to (x, y); from a circle's centre,
// where every place is as near, the one at angle 0.
bool placeOnTarget(const Construction& doc, ObjectRef target, double x, double y, double& nx, double& ny) {
    // Falls back to the point at angle 0 only for a circle. Example: centre (2, 3) with radius 1
    // gives (3, 3).
    if (nearestOn(doc, target, x, y, nx, ny)) return true;
    if (target.kind != kCircle || target.index < 1 || target.index > doc.count(kCircle)) return false;
    const CircleRecord& c = doc.circle(target.index);
    nx = c.cx + c.radius;
    ny = c.cy;
    return true;
}

// The point being placed to (x, y), or on its line or circle the nearest place
// there. Following the pointer across a circle's centre it stays where it is;
// `anywhere` puts it on the circle even from there.
void movePendingPoint(App& app, double x, double y, bool anywhere = false) {
    PointRecord& p = app.doc.point(app.command.newPoint.index);
    double nx = x, ny = y;
    const ObjectRef target = app.command.boundTarget;
    // A free pending point (target index 0) simply takes (x, y).
    if (target.index != 0 && !(anywhere ? placeOnTarget(app.doc, target, x, y, nx, ny)
                                        : nearestOn(app.doc, target, x, y, nx, ny)))
        return;
    // Non-finite results never reach the record, so the point keeps its last finite place.
    if (!std::isfinite(nx) || !std::isfinite(ny)) return;
    p.x = nx;
    p.y = ny;
}

// The "PNEW" step of a point still being placed, and its point.
void appendPendingPoint(App& app) {
    ConstructionStep& step = appendStep(app.doc, "PNEW");
    // Cleared because this step does not pass through stepBegin, so slot values from an earlier
    // command would otherwise remain.
    resetCommandSlots(app.command);
    const int16 n = addObject(app.doc, kPoint);
    step.outputs[1] = {kPoint, n};
    // Free, with the circle marker while pending; placing it switches to the dot marker.
    setIndependence(app.doc, n, kTrue);
    PointRecord& p = app.doc.point(n);
    p.marker = kMarkerCircle;
    p.check = kTrue;
    p.color = kDefaultColour;
    app.command.newPoint = {kPoint, n};
}

}  // namespace

void newPointBegin(App& app) {
    cancelPendingCommand(app);
    Needs needs;
    needs.steps = 1;
    needs.objects[kPoint] = 1;
    if (!fits(app, needs)) {
        refuseCapacity(app, "PNEW");
        refreshStatus(app);
        return;
    }
    app.pushMode(mode::kPlacePoint);
    refreshStatus(app);
    appendPendingPoint(app);
    // Without the pointer over the view, the point keeps whatever coordinates the record holds.
    if (app.pointer.over) movePendingPoint(app, app.pointer.x, app.pointer.y);
    showFrame(app);
}

void boundPointBegin(App& app, int kind) {
    cancelPendingCommand(app);
    const std::string_view item = kind == kLine ? "mnuPboundL" : "mnuPboundC";
    const MenuItem* entry = findMenuItem(item);
    // A missing menu entry gives an empty caption in the messages.
    const std::string caption(entry != nullptr ? entry->caption : "");
    if (app.doc.count(kind) == 0) {
        app.platform.messageBox("「" + caption + "」の元にするものが足りません。まず,それを作ってください。");
        refreshStatus(app);
        return;
    }
    Needs needs;
    needs.steps = 1;
    needs.objects[kPoint] = 1;
    if (!fits(app, needs)) {
        app.platform.messageBox(capacityMessage(caption));
        refreshStatus(app);
        return;
    }
    // Cleared so that no earlier target applies before the pick returns one.
    app.command.boundTarget = {};
    app.pushMode(mode::kAddOnFigure);
    // The pick hands its object to the mode below its selection mode, as the
    // binding's target pick does (53 twice: Esc pops one, the pick the other).
    app.pushMode(mode::kPickBindTarget);
    app.pushMode(mode::kPickBindTarget);
    refreshStatus(app);
    // Index 0 in the request means that no object of `kind` has been chosen yet.
    pickStart(app, {static_cast<int16>(kind), 0});
}

void boundPointTargetChosen(App& app, ObjectRef target) {
    while (app.currentMode() == mode::kPickBindTarget) app.popMode();
    const bool valid = (target.kind == kLine || target.kind == kCircle) && target.index >= 1 &&
                       target.index <= app.doc.count(target.kind);
    // A wrong kind or an index out of range ends the whole command.
    if (!valid) {
        if (app.currentMode() == mode::kAddOnFigure) app.popMode();
        refreshStatus(app);
        redraw(app);
        return;
    }
    // Placed like a free point; the mode below (25) ends the command after one point.
    app.pushMode(mode::kPlacePoint);
    refreshStatus(app);
    appendPendingPoint(app);
    // Set after appendPendingPoint, so the first move below already projects onto the target.
    app.command.boundTarget = target;
    // At the pointer, or where the record stands: on the line or circle.
    const PointRecord& p = app.doc.point(app.command.newPoint.index);
    // `anywhere` is true so that a pointer at a circle's centre still lands on the circle.
    movePendingPoint(app, app.pointer.over ? app.pointer.x : p.x, app.pointer.over ? app.pointer.y : p.y, true);
    redraw(app);
}

namespace {

// The pending point of "図形上の新しい点" goes to the nearest point of its
// line or circle and is bound there; the command ends.
void placeBoundPoint(App& app) {
    const ObjectRef ref = app.command.newPoint;
    const ObjectRef target = app.command.boundTarget;
    PointRecord& p = app.doc.point(ref.index);
    // A full copy, so the failure path can restore position, parameter and check.
    const PointRecord pending = p;
    double nx = p.x, ny = p.y;
    if (placeOnTarget(app.doc, target, p.x, p.y, nx, ny)) {
        p.x = nx;
        p.y = ny;
    }
    setBinding(app.doc, ref.index, target.kind == kLine ? kOnLine : kOnCircle, target.index);
    // The binding must be set first, since the parameter is derived from the position on the bound
    // object.
    parameterFromPosition(app.doc, ref.index);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.parameter)) {
        // On a line or circle that reaches beyond the range of numbers the
        // point would have no place: it stays pending, free, where it was.
        setBinding(app.doc, ref.index, kFree, 0);
        p.x = pending.x;
        p.y = pending.y;
        p.parameter = pending.parameter;
        p.check = pending.check;
        app.platform.beep();
        showFrame(app);
        return;
    }
    p.marker = kMarkerDot;
    app.command.newPoint = {};
    app.command.boundTarget = {};
    // With kPlacePoint popped, kAddOnFigure is popped too, so a bound-point command ends after one
    // point.
    app.popMode();  // 28
    if (app.currentMode() == mode::kAddOnFigure) app.popMode();
    refreshDerivedNames(app.doc);
    refreshStatus(app);
    redraw(app);
}

// Fixes the pending point (at the click, or where it stands) and goes on with
// the next one.
void placePendingPoint(App& app, const double* x, const double* y) {
    const ObjectRef ref = app.command.newPoint;
    PointRecord& p = app.doc.point(ref.index);
    // Enter passes null coordinates and keeps the point where it stands.
    if (x != nullptr && y != nullptr) {
        p.x = *x;
        p.y = *y;
    }
    if (app.command.boundTarget.index != 0) {
        placeBoundPoint(app);
        return;
    }
    p.marker = kMarkerDot;
    app.popMode();
    // Each point placed is one action, analysed as a redraw leaves it; the
    // command goes on with the next.
    redraw(app);
    recordAction(app);
    // Starts the next pending point at once, so the free-point command runs until Esc.
    newPointBegin(app);
}

bool pointPending(const App& app) {
    const ObjectRef ref = app.command.newPoint;
    // Also checks the index, so stale state after a cancel makes every handler below do nothing.
    return app.currentMode() == mode::kPlacePoint && ref.kind == kPoint && ref.index >= 1 &&
           ref.index <= app.doc.count(kPoint);
}

}  // namespace

void newPointByMouse(App& app, double x, double y) {
    if (!pointPending(app)) return;
    placePendingPoint(app, &x, &y);
}

void newPointFollows(App& app, double x, double y) {
    if (!pointPending(app)) return;
    movePendingPoint(app, x, y);
    showFrame(app);
}

void newPointByKey(App& app, int key) {
    if (!pointPending(app)) return;
    const ObjectRef ref = app.command.newPoint;
    PointRecord& p = app.doc.point(ref.index);
    switch (key) {
        case kKeyEnter:
            placePendingPoint(app, nullptr, nullptr);
            break;
        case kKeyLeft:
        case kKeyUp:
        case kKeyRight:
        case kKeyDown: {
            // A step of 0 is reset to the default, so the arrow keys always move the point.
            if (app.command.keyStep == 0) app.command.keyStep = kKeyStepPixels;
            // Pixels are turned into drawing units. Example: 10 pixels at 0.02 units per pixel
            // move 0.2 units; Up raises y.
            const double d = app.command.keyStep * app.view.unitsPerPixel;
            if (key == kKeyLeft) p.x -= d;
            if (key == kKeyUp) p.y += d;
            if (key == kKeyRight) p.x += d;
            if (key == kKeyDown) p.y -= d;
            // A bound pending point is projected back onto its line or circle after each key.
            if (app.command.boundTarget.index != 0) movePendingPoint(app, p.x, p.y);
            showFrame(app);
            break;
        }
        case kKeyEsc: {
            dropLastStep(app.doc);
            app.command.newPoint = {};
            // Independence, check and marker are reset before the object is dropped, since
            // dropping keeps `independence` (see newComputedPoint).
            setIndependence(app.doc, ref.index, 0);
            p.check = 0;
            p.marker = kMarkerDot;
            dropNewestObject(app.doc, kPoint);
            app.popMode();
            // A point on a line or circle: the command ends with it.
            if (app.currentMode() == mode::kAddOnFigure) app.popMode();
            app.command.boundTarget = {};
            refreshStatus(app);
            redraw(app);
            break;
        }
        default:
            break;
    }
}

namespace {

// Cancels the top mode with its own handler and repeats until a mode not listed here (such as the
// standard mode) is on top, or kDeform when `keepDragging` is set. The guard bounds the loop by
// the stack's depth, and the screen is redrawn once at the end when anything needs it.
void cancelCommands(App& app, bool keepDragging) {
    bool needRedraw = false;
    for (int guard = 0; guard <= ModeStack::kTopmost; ++guard) {
        const int top = app.modes.top();
        switch (app.currentMode()) {
            case mode::kPickInput:
                if (app.numberDialog.visible) {
                    app.numberDialog.visible = false;
                    app.platform.hideWindow(WindowId::NumberDialog);
                }
                // A polygon in progress is cancelled as a whole through vertexChosen; any other
                // step is cancelled through stepInputChosen with index 0.
                if (app.doc.stepCount > 0 && lastStep(app).op == OpCode::LPGVertex) {
                    vertexChosen(app, {kPoint, 0});
                } else {
                    stepInputChosen(app, {});
                }
                break;
            case mode::kPlacePoint:
                newPointByKey(app, kKeyEsc);
                break;
            case mode::kFormulaInput:
                formulaDialogCancel(app);
                break;
            case mode::kAnimate:
                animationStop(app);
                break;
            case mode::kCheckRelation:
                app.popMode();
                relationPickCancelled(app);
                needRedraw = true;
                break;
            case mode::kBind:
                if (app.bind.visible) {
                    bindCancel(app);
                } else {
                    app.popMode();
                }
                needRedraw = true;
                break;
            case mode::kPickBindTarget:
                while (app.currentMode() == mode::kPickBindTarget) app.popMode();
                bindTargetCancelled(app);
                needRedraw = true;
                break;
            case mode::kDeform:
                // The drag and everything under it stay.
                if (keepDragging) {
                    if (needRedraw) redraw(app);
                    return;
                }
                app.popMode();
                needRedraw = true;
                break;
            case mode::kConstruct:
            case mode::kAddOnFigure:
            case mode::kPickMultiple:
            case mode::kPickEdit:
            case mode::kEditPoint:
            case mode::kEditLine:
            case mode::kEditCircle:
            case mode::kPickBindPoint:
            case mode::kPickDrag:
            case mode::kPickAnimated:
            case mode::kPickRelation:
                app.popMode();
                needRedraw = true;
                break;
            default:
                if (needRedraw) redraw(app);
                return;
        }
        // Whatever a handler did, never loop on a mode it left in place.
        if (app.modes.top() == top && app.currentMode() != mode::kStandard) app.popMode();
    }
    if (needRedraw) redraw(app);
}

}  // namespace

void cancelPendingCommand(App& app) { cancelCommands(app, false); }

// Stops at kDeform, so commands stacked over a drag return to it.
void cancelCommandOverDrag(App& app) { cancelCommands(app, true); }

}  // namespace zylen
