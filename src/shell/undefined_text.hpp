#pragma once
// Why an object is undefined, in words, for the data view and the status
// line: "円1と円2が交わりません", or for an object left undefined by an
// undefined input, where that chain starts: "元の点Cが未定義です(円1と円2が
// 交わりません)". Objects are named as the status line names them.
#include <string>

#include "model/construction.hpp"

namespace zylen {

struct App;

// Empty for a defined object.
std::string undefinedReasonText(const Construction& doc, ObjectRef ref);
// "未定義: " and the reason; empty for a defined object.
std::string undefinedStatusText(const Construction& doc, ObjectRef ref);

// The undefined point, line or circle nearest to (x, y) where it was last
// (points before lines and circles), within `reach`; no object otherwise.
ObjectRef undefinedObjectAt(const Construction& doc, double x, double y, double reach);

// Panel 4, in the modes that name no choice there (標準, 変形): why the
// undefined object under the resting pointer is undefined, or nothing.
// Called whenever the pointer moves and with every status refresh, so the
// text follows the figure as well as the pointer.
void showReasonUnderPointer(App& app);

}  // namespace zylen
