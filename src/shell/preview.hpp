#pragma once
// What the step being built would make if the candidate under the pointer
// became its last input, computed on a copy of the figure and drawn dashed
// (the frame's marks carry it).
#include "model/records.hpp"
#include "render/frame_marks.hpp"

namespace zylen {

struct App;

// Empty unless a construction step waits for its last input (or a polygon for
// a vertex) and `candidate` is an object it may take; numbers made by the
// step are not drawn and so not previewed.
FigurePreview previewOfStep(const App& app, ObjectRef candidate);

}  // namespace zylen
