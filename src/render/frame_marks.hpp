#pragma once
// The marks a frame shows over the objects while something is chosen or
// placed. They are part of every frame, so whatever happened before (a load,
// Esc, a zoom), a frame shows the marks of the choice in progress.
#include <array>

#include "model/records.hpp"

namespace zylen {

struct FigureView;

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

    friend bool operator==(const FrameMarks&, const FrameMarks&) = default;
};

// Drawn after the objects and the number list.
void drawFrameMarks(const FigureView& figure, const FrameMarks& marks);

}  // namespace zylen
