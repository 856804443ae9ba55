#pragma once
// Choosing one existing point, line or circle with the mouse and the keys.
#include <array>
#include <string>
#include <string_view>

#include "model/construction.hpp"
#include "render/frame_marks.hpp"

namespace zylen {

struct App;

// What the pointer is over: an object this many pixels from it or nearer.
constexpr double kPointerReachPixels = 8;

struct PickState {
    std::array<ObjectRef, kCapacity + 1> candidates{};  // slots 1..candidateCount; slot 0 empty
    int16 candidateCount = 0;
    ObjectRef current{};
    int16 currentPosition = 0;
    int16 selectionLineKind = -1;
    std::array<int16, kCapacity + 1> excluded{};  // -1: slot cannot become current
};

// The word for an object kind in the status line: "変数", "点", "直線", "円"
// ("" for any other kind).
std::string_view kindWord(int kind);
// An object as the status line names it: the kind's word and the name ("点A",
// "直線AB", "円1"); a number by its name alone, as the number list shows it.
std::string shownName(const Construction& doc, ObjectRef ref);
// World distance from (x, y) to a point, to a line (segments and rays count as
// whole lines) or to a circle's circumference, where the record has it.
double distanceToObject(const Construction& doc, ObjectRef ref, double x, double y);

void pickStart(App& app, ObjectRef ref);
void pickFreePointStart(App& app);
// A pick among the points `offered` accepts, in index order.
void pickPointsStart(App& app, bool (*offered)(const PointRecord&));
void pickVertexStart(App& app);
// The free candidate nearest to (x, y), or no object.
ObjectRef nearestCandidate(const PickState& pick, const Construction& doc, double x, double y);
// A frame with the new choice follows from the status refresh after each
// (pickByMouse refreshes itself; the window refreshes after pickByKey).
void pickByMouse(App& app, double x, double y);
void pickByKey(App& app, int key);
void pickStatusShow(App& app, ObjectRef ref);
void pickStatusClear(App& app);

// Accepts `ref` as a click on the current candidate would (a press that
// drags the point it is on).
void acceptCandidate(App& app, ObjectRef ref);
// The candidate a click at the pointer would take, when it lies within reach
// of the pointer; no object otherwise (or with nothing to choose).
ObjectRef candidateUnderPointer(const App& app);

// What a frame marks for the choice in progress: the candidates, the current
// one, the inputs chosen already, the point being placed, what the pointer is
// over, what a step would build with it, and the running command's prompt.
FrameMarks marksOfChoice(const App& app);

}  // namespace zylen
