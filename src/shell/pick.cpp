/*
 * Lets the user choose one object among candidates by mouse click, the arrow keys, Enter or Esc,
 * and passes the choice on. Starting a pick fills PickState's candidate slots (from slot 1), marks
 * forbidden slots in the excluded array and highlights the first free one. If there are no
 * candidates at all, the pick mode is popped again. An accepted choice goes to the construction
 * step in kPickInput; in the other pick modes it goes to the command beneath, after the selection
 * mode is popped. marksOfChoice turns the same state into what the frame draws: candidates,
 * highlight, inputs already chosen, hover and preview.
 */
#include "shell/pick.hpp"

#include <cmath>
#include <string>

#include "evaluation/recompute.hpp"
#include "geometry/elementary_functions.hpp"
#include "shell/animation.hpp"
#include "shell/commands.hpp"
#include "shell/drag.hpp"
#include "shell/preview.hpp"
#include "render/drawing.hpp"
#include "shell/app.hpp"
#include "shell/attribute_dialogs.hpp"
#include "shell/bind_dialog.hpp"
#include "shell/command_progress.hpp"
#include "shell/number_dialog.hpp"
#include "shell/relation_dialog.hpp"
#include "shell/status.hpp"

namespace zylen {

namespace {

// A click farther than this from every candidate chooses nothing.
constexpr double kNoCandidateDistance = 10000.0;


// Only kinds from kPoint to kCircle are measured by distance and offered as click candidates.
bool isObjectKind(int kind) { return kind >= kPoint && kind <= kCircle; }

int16 objectCount(const App& app, int kind) {
    // Any other kind counts as having no objects, so no slot is filled for it.
    if (kind < kNumber || kind > kCircle) return 0;
    return app.doc.count(kind);
}

// The step whose inputs are being picked (only meaningful in mode 15).
const ConstructionStep& stepBeingBuilt(const App& app) { return app.doc.step(app.doc.stepCount); }

// Polygon vertices get their own exclusions from pickVertexStart, so excludedNow skips the step
// rules for them.
bool pickingVertices(const App& app) {
    return app.currentMode() == mode::kPickInput && app.doc.stepCount > 0 &&
           stepBeingBuilt(app).op == OpCode::LPGVertex;
}

using Excluded = std::array<int16, kCapacity + 1>;

// The objects a construction input must not take: the inputs of the same
// kind already chosen for the step, and lines of the wrong kind.
Excluded excludedFor(const App& app, int kind, bool applyStepRules) {
    const PickState& pick = app.pick;
    // Entries are indexed by object index, and -1 means the object may not be taken. Where slot i
    // holds object i, as pickStart sets it up, this doubles as the slot mask.
    Excluded excluded{};
    if (app.currentMode() == mode::kPickRelation) {
        // An object chosen already for the same part of the relation.
        for (int i = 1; i <= objectCount(app, kind); ++i)
            if (relationExcludes(app, {static_cast<int16>(kind), static_cast<int16>(i)})) excluded[static_cast<std::size_t>(i)] = -1;
        return excluded;
    }
    // Outside the relation pick, exclusions apply only while a step in kPickInput takes its
    // inputs; everywhere else every object is free.
    if (!applyStepRules || app.currentMode() != mode::kPickInput || app.doc.stepCount == 0) return excluded;
    const ConstructionStep& step = stepBeingBuilt(app);
    // Slots 1 to 5 hold the step's inputs, and one of the same kind that is chosen already may not
    // be chosen twice.
    for (int slot = 1; slot <= 5; ++slot) {
        const ObjectRef in = step.inputs[static_cast<std::size_t>(slot)];
        if (in.kind == kind && in.index >= 0 && in.index <= kCapacity) excluded[static_cast<std::size_t>(in.index)] = -1;
    }
    // A negative selectionLineKind allows every line. Otherwise only lines whose lineKind equals
    // it stay free.
    if (pick.selectionLineKind >= 0 && kind == kLine) {
        for (int i = 1; i <= app.doc.count(kLine); ++i)
            if (app.doc.line(i).lineKind != pick.selectionLineKind) excluded[static_cast<std::size_t>(i)] = -1;
    }
    return excluded;
}

void buildExcluded(App& app, int kind, bool applyStepRules) { app.pick.excluded = excludedFor(app, kind, applyStepRules); }

// As a click finds them: rebuilt at every click and key, as the step may have changed meanwhile.
Excluded excludedNow(const App& app) { return excludedFor(app, app.pick.current.kind, !pickingVertices(app)); }
void rebuildExcluded(App& app) { app.pick.excluded = excludedNow(app); }

// Zero means free, and the index is a candidate slot.
bool slotFree(const Excluded& excluded, int slot) { return excluded[static_cast<std::size_t>(slot)] == 0; }
bool slotFree(const PickState& pick, int slot) { return slotFree(pick.excluded, slot); }

void setCurrentToFirstFree(App& app, int kind) {
    PickState& pick = app.pick;
    // If there are no candidates or every one is excluded, current keeps the kind with index 0 and
    // position 0.
    pick.current = {static_cast<int16>(kind), 0};
    pick.currentPosition = 0;
    for (int i = 1; i <= pick.candidateCount; ++i) {
        if (slotFree(pick, i)) {
            pick.current = pick.candidates[static_cast<std::size_t>(i)];
            pick.currentPosition = static_cast<int16>(i);
            return;
        }
    }
}

// Steps 4 to 6 of starting a pick: choose the first free candidate, show it,
// or end the selection mode when there is nothing to choose.
void finishStart(App& app, int kind) {
    setCurrentToFirstFree(app, kind);
    pickStatusShow(app, app.pick.current);
    // The mode is popped only when nothing is offered at all; candidates that are all excluded
    // keep the pick mode.
    if (app.pick.candidateCount == 0) app.popMode();
    showFrame(app);
    showCommandProgress(app);
}

}  // namespace

double distanceToObject(const Construction& doc, ObjectRef ref, double x, double y) {
    switch (ref.kind) {
        case kPoint: {
            const PointRecord& p = doc.point(ref.index);
            return math::hypot(x - p.x, y - p.y);
        }
        case kLine: {
            // Segments and rays count as whole lines.
            const LineRecord& l = doc.line(ref.index);
            // Finds the foot of the perpendicular, where t projects the click onto the direction.
            // For a line through (0,0) with direction (2,0) and a click at (3,4): dd = 4, t = 1.5,
            // the foot is (3,0) and the distance is 4. A zero direction leaves the foot at
            // (x1,y1).
            const double dd = l.dirX * l.dirX + l.dirY * l.dirY;
            double fx = l.x1, fy = l.y1;
            if (dd > 0) {
                const double t = ((x - l.x1) * l.dirX + (y - l.y1) * l.dirY) / dd;
                fx = l.x1 + t * l.dirX;
                fy = l.y1 + t * l.dirY;
            }
            return math::hypot(x - fx, y - fy);
        }
        case kCircle: {
            const CircleRecord& c = doc.circle(ref.index);
            // Measures the distance to the rim. With centre (0,0) and radius 5, a click at (3,4)
            // gives 0, and a click at the centre gives 5.
            return std::fabs(math::hypot(x - c.cx, y - c.cy) - c.radius);
        }
        default:
            // Unknown kinds get the limit itself, which nearestSlot never accepts because it needs
            // a strictly smaller distance.
            return kNoCandidateDistance;
    }
}

namespace {

// Slot of the nearest free, existing candidate; 0 when none lies nearer than
// the limit. Equal distances keep the lower slot. `distance` gets its distance.
int nearestSlot(const PickState& pick, const Excluded& excluded, const Construction& doc, double x, double y,
                double* distance = nullptr) {
    double best = kNoCandidateDistance;
    int bestSlot = 0;
    for (int s = 1; s <= pick.candidateCount && s <= kCapacity; ++s) {
        if (!slotFree(excluded, s)) continue;
        const ObjectRef ref = pick.candidates[static_cast<std::size_t>(s)];
        // Skips slots that are not an object kind, that hold an index outside 1..kCapacity, or
        // whose object's check is not defined.
        if (!isObjectKind(ref.kind) || ref.index < 1 || ref.index > kCapacity) continue;
        if (!isDefined(getCheck(doc, ref))) continue;
        const double d = distanceToObject(doc, ref, x, y);
        // The strict comparison keeps the lower slot on a tie and rejects anything at the limit.
        if (d < best) {
            best = d;
            bestSlot = s;
        }
    }
    if (distance != nullptr) *distance = best;
    return bestSlot;
}

void moveHighlight(App& app, int slot) {
    PickState& pick = app.pick;
    pick.current = pick.candidates[static_cast<std::size_t>(slot)];
    pick.currentPosition = static_cast<int16>(slot);
    pickStatusShow(app, pick.current);
}

void setPanelBevelByMode(App& app) {
    // Panel 4 is raised only while a point to drag is being chosen.
    app.platform.setPanelBevel(4, app.currentMode() == mode::kPickDrag ? Bevel::Raised : Bevel::Flat);
}

// Hands the accepted candidate of a construction step to the command flow.
void deliverToCommand(App& app, ObjectRef ref) {
    if (pickingVertices(app)) {
        vertexChosen(app, ref);
    } else {
        stepInputChosen(app, ref);
    }
}

// Outside construction steps: the selection mode ends and the command below
// receives the object (drag, attribute edit, point to bind, binding target).
void deliverBySelectionMode(App& app, ModeCode selection, ObjectRef ref) {
    // The selection mode is popped before the handler runs, so the mode of the command beneath is
    // current when it does.
    app.popMode();
    switch (selection) {
        case mode::kPickDrag:
            app.drag.draggedPoint = ref.index;
            break;
        case mode::kPickEdit:
            app.attributes.editedObject = ref;
            attributeEditOpen(app);
            break;
        case mode::kPickBindPoint:
            app.bind.bindPoint = ref;
            bindDialogOpen(app);
            break;
        case mode::kPickBindTarget:
            app.bind.bindTarget = ref;
            bindTargetChosen(app);
            break;
        case mode::kPickAnimated:
            animationPointChosen(app, ref);
            break;
        case mode::kPickRelation:
            relationObjectChosen(app, ref);
            break;
        // kPickMultiple and any other mode only pop.
        default:
            break;
    }
}

void accept(App& app) {
    const ModeCode selection = app.currentMode();
    // In kPickInput nothing is popped here; the command flow takes the input.
    if (selection == mode::kPickInput) {
        deliverToCommand(app, app.pick.current);
    } else {
        deliverBySelectionMode(app, selection, app.pick.current);
    }
}

// Next free slot up (-1) or down (+1) from the current one, wrapping; 0 when
// every slot is excluded.
int stepSlot(const PickState& pick, int direction) {
    const int n = pick.candidateCount;
    if (n <= 0) return 0;
    int p = pick.currentPosition;
    // With no valid current slot, the first step lands on the last slot going up and on slot 1
    // going down.
    if (p < 1 || p > n) p = direction < 0 ? 1 : n;
    // Each of the n slots is tried once, the current one last. With n = 4, going down from slot 4
    // visits 1, 2, 3 and then 4.
    for (int tries = 0; tries < n; ++tries) {
        if (direction < 0) {
            p = p - 1;
            if (p < 1) p = n;
        } else {
            p = p % n + 1;
        }
        if (slotFree(pick, p)) return p;
    }
    return 0;
}

}  // namespace

std::string_view kindWord(int kind) {
    switch (kind) {
        case kNumber: return "変数";
        case kPoint: return "点";
        case kLine: return "直線";
        case kCircle: return "円";
        default: return "";
    }
}

void pickStart(App& app, ObjectRef ref) {
    const int kind = ref.kind;
    // Kinds that are multiples of 100 open the number dialog instead of a pick.
    if (kind % 100 == 0) {
        selNumSet(app);
        return;
    }
    PickState& pick = app.pick;
    // Exclusions are built first because finishStart needs them to find the first free slot.
    buildExcluded(app, kind, true);
    const int n = isObjectKind(kind) ? objectCount(app, kind) : 0;
    // Slot i holds object i, which the exclusions by object index rely on. Kinds without objects
    // get no candidates.
    for (int i = 1; i <= n; ++i) pick.candidates[static_cast<std::size_t>(i)] = {static_cast<int16>(kind), static_cast<int16>(i)};
    pick.candidateCount = static_cast<int16>(n);
    finishStart(app, kind);
}

void pickFreePointStart(App& app) {
    // Only points whose independence is kTrue are offered.
    pickPointsStart(app, [](const PointRecord& p) { return p.independence == kTrue; });
}

void pickPointsStart(App& app, bool (*offered)(const PointRecord&)) {
    PickState& pick = app.pick;
    // Slots are packed here, so a slot number need not match the point's index. Nothing starts
    // excluded.
    pick.excluded.fill(0);
    pick.candidateCount = 0;
    for (int i = 1; i <= app.doc.count(kPoint); ++i) {
        if (offered(app.doc.point(i))) {
            ++pick.candidateCount;
            pick.candidates[static_cast<std::size_t>(pick.candidateCount)] = {kPoint, static_cast<int16>(i)};
        }
    }
    finishStart(app, kPoint);
}

void pickVertexStart(App& app) {
    PickState& pick = app.pick;
    pick.excluded.fill(0);
    const CommandState& command = app.command;
    // The vertices chosen before the current one (1 to vertexNumber-1) cannot be chosen again.
    // Since slot i is point i, the mask lines up.
    for (int k = 1; k < command.vertexNumber && k < static_cast<int>(command.vertices.size()); ++k) {
        const int v = command.vertices[static_cast<std::size_t>(k)];
        if (v >= 0 && v <= kCapacity) pick.excluded[static_cast<std::size_t>(v)] = -1;
    }
    const int n = app.doc.count(kPoint);
    for (int i = 1; i <= n; ++i) pick.candidates[static_cast<std::size_t>(i)] = {kPoint, static_cast<int16>(i)};
    pick.candidateCount = static_cast<int16>(n);
    finishStart(app, kPoint);
}

ObjectRef nearestCandidate(const PickState& pick, const Construction& doc, double x, double y) {
    // Slot 0 is read when no free candidate lies near enough.
    return pick.candidates[static_cast<std::size_t>(nearestSlot(pick, pick.excluded, doc, x, y))];
}

void pickByMouse(App& app, double x, double y) {
    PickState& pick = app.pick;
    rebuildExcluded(app);
    const int slot = nearestSlot(pick, pick.excluded, app.doc, x, y);
    if (slot != 0) {
        const ObjectRef c = pick.candidates[static_cast<std::size_t>(slot)];
        // A click on the highlighted candidate accepts it, while a click on any other only moves
        // the highlight there, so a new object takes two clicks. Only indices are compared, since
        // every candidate of one pick shares a kind.
        if (c.index == pick.current.index) {
            pickStatusClear(app);
            // In kPickInput the step takes the input and the frame is shown again, and the bevel
            // and status are left as they are.
            if (app.currentMode() == mode::kPickInput) {
                deliverToCommand(app, pick.current);
                showFrame(app);
                return;
            }
            accept(app);
        } else {
            moveHighlight(app, slot);
        }
    }
    // A click far from every candidate keeps the current one. The status
    // refresh shows a frame when what is chosen changed.
    setPanelBevelByMode(app);
    refreshStatus(app);
}

void pickByKey(App& app, int key) {
    PickState& pick = app.pick;
    rebuildExcluded(app);
    switch (key) {
        case kKeyEnter:
            if (pick.currentPosition >= 0 && pick.currentPosition <= pick.candidateCount)
                pick.current = pick.candidates[static_cast<std::size_t>(pick.currentPosition)];
            pickStatusClear(app);
            accept(app);
            break;
        case kKeyUp:
        case kKeyDown: {
            const int p = stepSlot(pick, key == kKeyUp ? -1 : 1);
            if (p != 0) moveHighlight(app, p);
            break;
        }
        case kKeyEsc: {
            // Index 0 tells the receiver that nothing was chosen.
            pick.current.index = 0;
            pickStatusClear(app);
            const ModeCode selection = app.currentMode();
            if (selection == mode::kPickInput) {
                deliverToCommand(app, pick.current);
                break;
            }
            // Esc ends the selection and the command under it.
            app.popMode();
            // For a bind target, a second bind-target entry directly beneath is also removed
            // before the cancel is reported. kPickMultiple loses only its own mode, and the other
            // pick modes lose the command mode as well.
            if (selection == mode::kPickBindTarget) {
                if (app.currentMode() == mode::kPickBindTarget) app.popMode();
                bindTargetCancelled(app);
            } else if (selection != mode::kPickMultiple) {
                // 13 over 6, 40 over 42..44, 52 over 51, 61 over 60, 63 over 62.
                app.popMode();
                // Only the relation pick reports its cancel; the others end once both modes are
                // gone.
                if (selection == mode::kPickRelation) relationPickCancelled(app);
            }
            break;
        }
        default:
            break;
    }
    setPanelBevelByMode(app);
}

std::string shownName(const Construction& doc, ObjectRef ref) {
    // Numbers show their name alone, and other objects put kindWord in front of the name.
    if (ref.kind == kNumber) return getName(doc, ref);
    return std::string(kindWord(ref.kind)) + getName(doc, ref);
}

void pickStatusShow(App& app, ObjectRef ref) { app.platform.setPanelText(4, shownName(app.doc, ref)); }

void pickStatusClear(App& app) { app.platform.setPanelText(4, ""); }

void acceptCandidate(App& app, ObjectRef ref) {
    // Ignored outside the pick modes. Inside them, the given object is accepted as Enter would
    // accept the highlighted one.
    if (!mode::isPick(app.currentMode())) return;
    app.pick.current = ref;
    pickStatusClear(app);
    accept(app);
    setPanelBevelByMode(app);
}

namespace {

// A number is being chosen (in the number dialog): the pick under it shows nothing.
bool awaitingNumber(const App& app) {
    if (app.numberDialog.visible) return true;
    // In kPickInput a number is pending when the step's next input slot asks for a number; polygon
    // vertices never do.
    if (app.currentMode() != mode::kPickInput || app.doc.stepCount == 0 || pickingVertices(app)) return false;
    const ConstructionStep& step = stepBeingBuilt(app);
    const int slot = slotToChoose(step);
    const int16 kind = step.inputs[static_cast<std::size_t>(slot)].kind;
    return slot != 0 && (kind == kNumberToChoose || kind == kNumber);
}

}  // namespace

ObjectRef candidateUnderPointer(const App& app) {
    const PickState& pick = app.pick;
    if (!app.pointer.over || !mode::isPick(app.currentMode()) || pick.candidateCount == 0 || awaitingNumber(app))
        return {};
    double distance = 0;
    // Uses excludedNow rather than the stored mask, so the hover matches what a click at this spot
    // would take.
    const int slot = nearestSlot(pick, excludedNow(app), app.doc, app.pointer.x, app.pointer.y, &distance);
    // The reach is given in pixels and converted to figure units. With 8 pixels at 0.5 units per
    // pixel, a candidate 4 units away still counts.
    if (slot == 0 || distance > kPointerReachPixels * app.view.unitsPerPixel) return {};
    return pick.candidates[static_cast<std::size_t>(slot)];
}

FrameMarks marksOfChoice(const App& app) {
    FrameMarks marks;
    const ModeCode m = app.currentMode();
    const PickState& pick = app.pick;
    // Names the user hid stay hidden unless something is being chosen.
    marks.namesHidden = app.settings.labelsHidden != 0 &&
                        (m == mode::kStandard || m == mode::kDeform || m == mode::kRecompute || m == mode::kAnimate);
    switch (m) {
        case mode::kPickDrag:
        case mode::kPickBindPoint:
        case mode::kPickAnimated:
            // The points that can be taken, all at once.
            for (int s = 1; s <= pick.candidateCount && s <= kCapacity; ++s) {
                if (pick.excluded[static_cast<std::size_t>(s)] != 0) continue;
                marks.candidates[static_cast<std::size_t>(++marks.candidateCount)] = pick.candidates[static_cast<std::size_t>(s)];
            }
            [[fallthrough]];
        case mode::kPickInput:
        case mode::kPickMultiple:
        case mode::kPickEdit:
        case mode::kPickBindTarget:
        case mode::kPickRelation:
            // There is no highlight while a number is pending or when nothing is current.
            if (pick.candidateCount > 0 && pick.current.index != 0 && !awaitingNumber(app)) marks.highlighted = pick.current;
            break;
        case mode::kPlacePoint:
            // Placing a point marks the new point and, when there is one, its bound target as an
            // input.
            if (app.command.newPoint.index != 0) marks.placing = app.command.newPoint;
            if (app.command.boundTarget.index != 0) marks.inputs[static_cast<std::size_t>(++marks.inputCount)] = app.command.boundTarget;
            break;
        case mode::kDeform:
        case mode::kRecompute:
            marks.dragging = app.drag.draggedPoint != 0;
            break;
        case mode::kAnimate:
            marks.dragging = app.animation.point != 0;
            break;
        default:
            break;
    }
    // The objects of a relation chosen already.
    if (m == mode::kPickRelation) {
        // The bound leaves index 0 of inputs unused and stops before the array's end.
        for (const ObjectRef& chosen : app.relationDialog.objects)
            if (isObjectKind(chosen.kind) && marks.inputCount + 1 < static_cast<int>(marks.inputs.size()))
                marks.inputs[static_cast<std::size_t>(++marks.inputCount)] = chosen;
    }
    // The inputs of the step being built that are chosen already.
    if (m == mode::kPickInput && app.doc.stepCount > 0 && !pickingVertices(app)) {
        const ConstructionStep& step = stepBeingBuilt(app);
        for (int slot = 1; slot <= 5; ++slot) {
            const ObjectRef in = step.inputs[static_cast<std::size_t>(slot)];
            // Only inputs naming an object that still exists are marked.
            if (isObjectKind(in.kind) && in.index >= 1 && in.index <= app.doc.count(in.kind))
                marks.inputs[static_cast<std::size_t>(++marks.inputCount)] = in;
        }
    }
    // What the pointer is over: the candidate a click would take, or in
    // "標準" the point a press would drag; and what a step would build with it.
    if (mode::isPick(m)) {
        marks.hovered = candidateUnderPointer(app);
        if (m == mode::kPickInput) marks.preview = previewOfStep(app, marks.hovered);
    } else if (m == mode::kStandard && app.pointer.over) {
        // pointToGrab gives index 0 when no point is near, and that becomes an empty reference.
        marks.hovered = {kPoint, pointToGrab(app, app.pointer.x, app.pointer.y)};
        if (marks.hovered.index == 0) marks.hovered = {};
    }
    marks.prompt = commandProgressText(app);
    // The pointer position is handed on only when there is a prompt to show.
    if (!marks.prompt.empty() && app.pointer.over) {
        marks.pointerOver = true;
        marks.pointerX = app.pointer.x;
        marks.pointerY = app.pointer.y;
    }
    return marks;
}

}  // namespace zylen
