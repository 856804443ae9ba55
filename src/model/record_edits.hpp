#pragma once
// The only functions that change what a replay is made of: the construction
// record, the object counts, bindings, line kinds, independence, and the whole
// document at load/new. Each one bumps `Construction::revision`, so anything
// derived from the record (a replay plan) knows it is out of date. Positions,
// values, colours and names change freely through the tables.
#include <string_view>

#include "model/construction.hpp"

namespace zylen {

// Appends a step with `code` and empty slots; the reference is for filling it.
ConstructionStep& appendStep(Construction& doc, std::string_view code);
// Step `step` for changing its slots or code.
ConstructionStep& changeStep(Construction& doc, int step);
// Forgets the last step's code and slots without touching the objects (a step
// that was never finished).
void dropLastStep(Construction& doc);
// Removes the last step and the objects it made, keeping the numbering dense:
// references to the objects moved down (step slots, binding targets, formula
// operands) follow them.
void removeLastStep(Construction& doc);

// A new object at the end of its table (count + 1); its index.
int16 addObject(Construction& doc, int kind);
// The newest object of `kind` goes (count - 1); its record is left as it is.
void dropNewestObject(Construction& doc, int kind);

void setBinding(Construction& doc, int point, int16 kind, int16 target);
void setLineKind(Construction& doc, int line, int16 kind);
void setIndependence(Construction& doc, int point, int16 independence);

// The document becomes `fresh` (a loaded file, a state of the history); the
// revision keeps counting up, and the undefined reasons valid for `fresh` stay
// valid.
void replaceConstruction(Construction& doc, const Construction& fresh);

}  // namespace zylen
