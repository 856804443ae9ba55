#pragma once
// Running a construction or measurement command from its menu item to the
// finished step, the composite commands, and placing free points.
#include <array>
#include <string>
#include <string_view>

#include "model/construction.hpp"
#include "model/records.hpp"

namespace zylen {

struct App;

constexpr int kKeyStepPixels = 10;

struct CommandState {
    std::array<int16, 6> requiredLineKind{-1, -1, -1, -1, -1, -1};  // slots 1..5
    std::array<int16, 6> outputForm{-1, -1, -1, -1, -1, -1};        // slots 1..5
    ObjectRef newPoint{};
    int16 keyStep = kKeyStepPixels;
    // Polygon ("多角形") in progress.
    int16 vertexCount = 0;
    int16 vertexNumber = 0;
    std::array<int16, kCapacity + 2> vertices{};
    int16 polygonStep = 0;  // the "LPGN" step of the polygon in progress
    // "図形上の新しい点": the line or circle the pending point is bound to
    // (index 0 while it is being chosen).
    ObjectRef boundTarget{};
};

// What a menu item adds to the template of its code.
struct StepExtras {
    int16 outputForm1 = -1;        // "2点を結ぶ線分" 1, ray menu "2点を結ぶ" 2
    int16 requiredLineKind1 = -1;  // "直径" 1
};

// Sets both per-slot arrays to -1 (command start, allocation).
void resetCommandSlots(CommandState& state);

// The outputs of the last step take new indices, points made by a step are
// computed ones, and the command's display forms are applied.
void makeStepOutputs(Construction& doc, const CommandState& command);
enum class CompositeOutcome { Made, BadCount, NoRoom };
// The steps "正多角形" makes from step `s` (its n, A and B) appended to `doc`,
// without the closing step; nothing is appended when n is no whole number of 3
// or more, or when the steps and objects would not fit.
CompositeOutcome appendRegularPolygon(Construction& doc, const ConstructionStep& s);
// `step` becomes the polygon's edge from point `from` to point `to`, a new segment.
void makePolygonEdge(Construction& doc, ConstructionStep& step, int16 from, int16 to);

void stepBegin(App& app, std::string_view code, StepExtras extras = {});
// The slot of the step's first input still to be chosen (the parameter a
// composite command asks for is none); 0 when every input is chosen.
int slotToChoose(const ConstructionStep& step);
void stepInputChosen(App& app, ObjectRef ref);
void vertexChosen(App& app, ObjectRef ref);
void newPointBegin(App& app);
void newPointByMouse(App& app, double x, double y);
void newPointByKey(App& app, int key);
// The point being placed follows the pointer (onto its line or circle).
void newPointFollows(App& app, double x, double y);
// "図形上の新しい点" ("直線上" with kLine, "円上" with kCircle): choose the line
// or circle, then place the point with a click or the keys as a free point is
// placed; it lands at the nearest point of the chosen object and is bound to it.
void boundPointBegin(App& app, int kind);
// The chosen line or circle (from the pick in mode 53 over mode 25); index 0 cancels.
void boundPointTargetChosen(App& app, ObjectRef target);

// Ends whatever command waits for input as its cancel would (used before undo,
// repeat, new and load). Returns to the mode below the command.
void cancelPendingCommand(App& app);
// The same, but a drag in progress (mode 6) stays: the commands that work
// during a drag (edits, locus settings, binding, loading from the status bar)
// stack over it and return to it.
void cancelCommandOverDrag(App& app);

// Refusal text of a command that would make more objects or steps than the
// tables hold.
std::string capacityMessage(std::string_view caption);
// The caption a command is called by in messages: its catalogue caption, or
// the menu caption when the catalogue has none ("LH2+").
std::string commandTitle(std::string_view code);

}  // namespace zylen
