#pragma once
// The marks a frame shows over the objects while something is chosen or
// placed. They are part of every frame, so whatever happened before (a load,
// Esc, a zoom), a frame shows the marks of the choice in progress.
#include <array>
#include <string>

#include "model/records.hpp"

namespace zylen {

struct FigureView;

// What a step would build if the candidate under the pointer became its last
// input: records of the objects as the step would compute them.
struct FigurePreview {
    static constexpr int kCircles = 5;  // no step makes more
    std::array<PointRecord, kCapacity> points{};
    std::array<LineRecord, kCapacity> lines{};
    std::array<CircleRecord, kCircles> circles{};
    int pointCount = 0, lineCount = 0, circleCount = 0;

    bool empty() const { return pointCount == 0 && lineCount == 0 && circleCount == 0; }
    // Beyond the room of its kind a record is left out.
    void add(const PointRecord& p);
    void add(const LineRecord& l);
    void add(const CircleRecord& c);
    // The records in use, in order.
    friend bool operator==(const FigurePreview& a, const FigurePreview& b);
};

struct FrameMarks {
    // The points to choose among: a circle mark each (slots 1..candidateCount).
    std::array<ObjectRef, kCapacity + 1> candidates{};
    int candidateCount = 0;
    // Chosen already for the command in progress: blue (slots 1..inputCount).
    std::array<ObjectRef, 6> inputs{};
    int inputCount = 0;
    ObjectRef highlighted{};  // the current candidate: red, a point as a cross with its name
    ObjectRef placing{};      // a new point not placed yet: a black circle
    bool dragging = false;    // points whose markers show only while dragging show their dots
    bool namesHidden = false;  // the user hid the point names and nothing is being chosen
    // What the pointer is over: a click would take it (a candidate), or a
    // press would drag it. A glow under the object.
    ObjectRef hovered{};
    // Dashed, over the objects.
    FigurePreview preview;
    // What the running command waits for, in a box right of and above the
    // pointer, or in the top left corner while the pointer is not over the drawing.
    std::string prompt;
    bool pointerOver = false;  // set only with a prompt: a frame follows the pointer only then
    double pointerX = 0, pointerY = 0;

    friend bool operator==(const FrameMarks&, const FrameMarks&) = default;
};

// Drawn before the objects: the glow under the object the pointer is over.
void drawMarksUnderObjects(const FigureView& figure, const FrameMarks& marks);
// Drawn after the objects and the number list.
void drawFrameMarks(const FigureView& figure, const FrameMarks& marks);

}  // namespace zylen
