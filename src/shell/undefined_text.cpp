/*
 * Turns the reason codes of whyUndefined into Japanese text. When an object is undefined only
 * through an input, undefinedReasonText follows undefinedOrigin to where the chain starts and adds
 * that object's own reason in parentheses. undefinedObjectAt finds an undefined object near a
 * position, and showReasonUnderPointer writes the status form of its reason to panel 4.
 */
#include "shell/undefined_text.hpp"

#include "evaluation/why_undefined.hpp"
#include "shell/pick.hpp"
#include "shell/app.hpp"
#include "shell/formula_dialog.hpp"

namespace zylen {

namespace {

// The reason of an object whose reason is its own (not an undefined input).
std::string ownReasonText(const Construction& doc, ObjectRef ref, Why why) {
    // Input names come from the input slots of the step that made the object, and are empty when
    // no step made it. target names what the point record at ref.index is bound to.
    const int s = makingStep(doc, ref);
    const auto in = [&](std::size_t slot) { return s != 0 ? shownName(doc, doc.step(s).inputs[slot]) : std::string(); };
    const auto target = [&] {
        const PointRecord& p = doc.point(ref.index);
        return shownName(doc, {p.bindingKind, p.bindingTarget});
    };
    // None and Input give empty text; Input is handled by the caller through the origin.
    switch (why) {
        case Why::None:
        case Why::Input: return {};
        case Why::BoundTarget: return "束縛先の" + target() + "が未定義です";
        case Why::NoCrossing: return in(1) + "と" + in(2) + "が交わりません";
        case Why::Parallel: return in(1) + "と" + in(2) + "が平行です";
        case Why::Coincide: return in(1) + "と" + in(2) + "が重なっています";
        case Why::Collinear: return in(1) + "," + in(2) + "," + in(3) + "が一直線上にあります";
        case Why::AtCentre: return in(1) + "が" + in(2) + "の中心にあります";
        case Why::Inside: return in(1) + "が" + in(2) + "の内側にあります";
        case Why::NoCommonTangent: return in(1) + "と" + in(2) + "に共通接線が引けません";
        case Why::DivisionByZero: return "0で割ることになります";
        case Why::NegativeRadius: return "半径の" + in(2) + "が負の数です";
        case Why::RightAngle: return in(1) + "が90の倍数です";
        case Why::ZeroRadius: return target() + "の半径が0です";
        case Why::OutOfRange: return "値が大きすぎて数の範囲を超えます";
        case Why::FormulaNoValue: return "数式の" + std::string(kFormulaWithoutValue);
        case Why::FormulaUnreadable: return "数式が読めません";
        case Why::Stored: return "読み込んだときから未定義です";
    }
    return {};
}

}  // namespace

std::string undefinedReasonText(const Construction& doc, ObjectRef ref) {
    const Why why = whyUndefined(doc, ref);
    // Example: a line through point C, which is undefined because 円1 and 円2 don't cross, gives
    // "元の点Cが未定義です(円1と円2が交わりません)". The parentheses are dropped when the origin's own text is empty.
    if (why != Why::Input) return ownReasonText(doc, ref, why);
    const ObjectRef origin = undefinedOrigin(doc, ref);
    const std::string own = ownReasonText(doc, origin, whyUndefined(doc, origin));
    return "元の" + shownName(doc, origin) + "が未定義です" + (own.empty() ? "" : "(" + own + ")");
}

std::string undefinedStatusText(const Construction& doc, ObjectRef ref) {
    const std::string reason = undefinedReasonText(doc, ref);
    // An empty reason stays empty, so a defined object clears the panel.
    return reason.empty() ? reason : "未定義: " + reason;
}

// Kinds are searched in order, so a point within reach wins over a nearer line or circle. Defined
// objects are skipped. A distance equal to reach counts, and with `<=` a later index at the same
// distance replaces an earlier one.
ObjectRef undefinedObjectAt(const Construction& doc, double x, double y, double reach) {
    for (int16 kind : {kPoint, kLine, kCircle}) {
        ObjectRef nearest = kNoObject;
        double best = reach;
        for (int i = 1; i <= doc.count(kind) && i <= kCapacity; ++i) {
            const ObjectRef ref{kind, static_cast<int16>(i)};
            if (isDefined(getCheck(doc, ref))) continue;
            const double d = distanceToObject(doc, ref, x, y);
            if (d <= best) {
                best = d;
                nearest = ref;
            }
        }
        if (nearest != kNoObject) return nearest;
    }
    return kNoObject;
}

// Other modes leave panel 4 untouched. The reach is converted from pixels to world units, and
// without a resting pointer the panel is cleared.
void showReasonUnderPointer(App& app) {
    const ModeCode m = app.currentMode();
    if (m != mode::kStandard && m != mode::kDeform) return;
    std::string text;
    if (app.pointerRest.resting) {
        const double reach = kPointerReachPixels * app.view.unitsPerPixel;
        const ObjectRef under = undefinedObjectAt(app.doc, app.pointerRest.x, app.pointerRest.y, reach);
        if (under != kNoObject) text = undefinedStatusText(app.doc, under);
    }
    app.platform.setPanelText(4, text);
}

}  // namespace zylen
