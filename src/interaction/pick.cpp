/*
 * Entry points for picking, candidate marking and status display. Each one accepts its arguments
 * and does nothing.
 */
#include "interaction/pick.hpp"

#include "shell/app.hpp"

// STUB: replaced by picking.
namespace zylen {
void pickStart(App&, ObjectRef) {}
void pickFreePointStart(App&) {}
void pickVertexStart(App&) {}
// Answers a value-initialised ObjectRef whatever the position.
ObjectRef nearestCandidate(App&, double, double) { return {}; }
void pickByMouse(App&, double, double) {}
void pickByKey(App&, int) {}
void pickStatusShow(App&, ObjectRef) {}
void pickStatusClear(App&) {}
void drawRecordCopy(App&, ObjectRef, int, int) {}
void candidateHighlight(App&, ObjectRef) {}
void candidateUnhighlight(App&, ObjectRef) {}
void inputMark(App&, ObjectRef) {}
void candidateDraw(App&, ObjectRef) {}
void candidatesMark(App&, int) {}
}  // namespace zylen
