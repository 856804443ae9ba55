/*
 * Builds the plain-text "作図データの分析" dump of a construction and the call-history list of mode codes,
 * then shows either text in the viewer window. ViewText gathers the text piece by piece and ends
 * each line with CR LF. constructionText writes the path and step count, lists every step, repeats
 * each step with its input and output slots, gives the four object counts, and then writes one
 * block per number, point, line and circle. Counts from the document are clamped before they drive
 * a loop, so a damaged count cannot index past the tables.
 */
#include "shell/data_view.hpp"

#include "model/number_text.hpp"
#include "model/visible_text.hpp"
#include "shell/app.hpp"
#include "shell/undefined_text.hpp"

namespace zylen {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kRule = "----------";

// Each operator<< call adds to the open line; only end() or line() closes it, so a value split
// over several calls stays on one line.
class ViewText {
public:
    ViewText& operator<<(std::string_view part) {
        out_ += part;
        return *this;
    }
    void end() { out_ += kLineEnd; }
    void line(std::string_view whole) {
        out_ += whole;
        end();
    }
    void rule() { line(kRule); }
    // Moves the text out, so call it once, when the view is complete.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

std::string num(int value) { return numberText(value); }
std::string num(double value) { return numberText(value); }

// Writes "i:code(caption)" for one step; the code goes through visibleText because it comes from
// the file.
std::string stepLine(const ConstructionStep& step, int i) {
    return num(i) + ":" + visibleText(step.code.padded()) + "(" + std::string(captionOf(step.code.view())) + ")";
}

// Writes only slots 1 to 5 and skips slots[0], each as "kind:index , ", so the text keeps a
// trailing separator.
std::string slotsText(const std::array<ObjectRef, 6>& slots) {
    std::string out;
    for (int slot = 1; slot <= 5; ++slot) out += num(slots[slot].kind) + ":" + num(slots[slot].index) + " , ";
    return out;
}

// After an undefined object: why it is undefined.
void reasonLine(ViewText& t, const Construction& doc, int kind, int index) {
    // An empty reason writes nothing, so an object that is defined gets no "未定義" line.
    const std::string reason = undefinedReasonText(doc, {static_cast<int16>(kind), static_cast<int16>(index)});
    if (reason.empty()) return;
    t << "未定義   : " << visibleText(reason);
    t.end();
}

// Keeps a table count within 0..kCapacity, so a count of -1 gives 0 and one above kCapacity gives
// kCapacity.
int counted(const Construction& doc, int kind) {
    const int n = doc.count(kind);
    return n < 0 ? 0 : (n > kCapacity ? kCapacity : n);
}

}  // namespace

// Names, formulas and the path come from files: their control characters are
// shown, not obeyed (the text goes to terminals too, by --dump), and a line
// break in one must not make a line of the view.
std::string constructionText(const Construction& doc, std::string_view filePath) {
    ViewText t;
    // The same clamp for steps, within 0..kMaxSteps.
    const int steps = doc.stepCount < 0 ? 0 : (doc.stepCount > kMaxSteps ? kMaxSteps : doc.stepCount);
    t << "FileName : " << visibleText(filePath);
    t.end();
    // The header shows the raw stepCount, so it can differ from the number of step lines listed
    // below it.
    t << "作図手続き数 : " << num(doc.stepCount);
    t.end();
    t.rule();
    for (int i = 1; i <= steps; ++i) t.line(stepLine(doc.step(i), i));
    t.rule();
    // The second section repeats each step line, followed by its input slots and its output slots.
    for (int i = 1; i <= steps; ++i) {
        const ConstructionStep& step = doc.step(i);
        t.line(stepLine(step, i));
        t << "in : " << slotsText(step.inputs);
        t.end();
        t << "out: " << slotsText(step.outputs);
        t.end();
    }
    t.rule();
    t.line("幾何的対象の数");
    // These counts are raw, while the blocks below use the clamped counts.
    t << "数   : " << num(doc.count(kNumber));
    t.end();
    t << "点   : " << num(doc.count(kPoint));
    t.end();
    t << "直線 : " << num(doc.count(kLine));
    t.end();
    t << "円   : " << num(doc.count(kCircle));
    t.end();
    // Leaves a blank line before the rule.
    t.end();
    t.rule();

    // Each block starts with a blank line, and an undefined object's block ends with its reason.
    for (int i = 1; i <= counted(doc, kNumber); ++i) {
        const NumberRecord& r = doc.number(i);
        t.end();
        t << "名前     : " << visibleText(r.name.padded());
        t.end();
        t << "値       : " << num(r.value);
        t.end();
        t << "独立/従属: " << num(r.independent);
        t.end();
        t << "チェック : " << num(r.check);
        t.end();
        t << "数式表示 : " << visibleText(r.formula.padded());
        t.end();
        reasonLine(t, doc, kNumber, i);
    }
    t.rule();

    for (int i = 1; i <= counted(doc, kPoint); ++i) {
        const PointRecord& r = doc.point(i);
        t.end();
        t << "名前     : " << visibleText(r.name.padded());
        t.end();
        t << "座標     : " << num(r.x) << "," << num(r.y);
        t.end();
        t << "種類     : " << num(r.marker);
        t.end();
        t << "独立/従属: " << num(r.independence);
        t.end();
        t << "束縛状態 : " << num(r.bindingKind) << "," << num(r.bindingTarget) << num(r.parameter);
        t.end();
        t << "チェック : " << num(r.check);
        t.end();
        t << "色       : " << num(r.color);
        t.end();
        // Repeats the binding kind, target and parameter, each on its own line.
        t << "束縛の種類: " << num(r.bindingKind);
        t.end();
        t << "束縛番号  : " << num(r.bindingTarget);
        t.end();
        t << "パラメータ  : " << num(r.parameter);
        t.end();
        reasonLine(t, doc, kPoint, i);
    }
    t.rule();

    for (int i = 1; i <= counted(doc, kLine); ++i) {
        const LineRecord& r = doc.line(i);
        t.end();
        t << "名前     : " << visibleText(r.name.padded());
        t.end();
        // The line's two points, shown as "(x1,y1) -(x2,y2)".
        t << "(" << num(r.x1) << "," << num(r.y1) << ") -" << "(" << num(r.x2) << "," << num(r.y2) << ")";
        t.end();
        t << "方向     : " << num(r.dirX) << "," << num(r.dirY);
        t.end();
        t << "種類     : " << num(r.lineKind);
        t.end();
        t << "チェック : " << num(r.check);
        t.end();
        t << "色       : " << num(r.color);
        t.end();
        t << "軌跡の色  : " << num(r.locusColor);
        t.end();
        reasonLine(t, doc, kLine, i);
    }
    t.rule();

    for (int i = 1; i <= counted(doc, kCircle); ++i) {
        const CircleRecord& r = doc.circle(i);
        t.end();
        t << "名前     : " << visibleText(r.name.padded());
        t.end();
        t << "中心 (" << num(r.cx) << "," << num(r.cy) << "), " << "半径: " << num(r.radius);
        t.end();
        t << "チェック : " << num(r.check);
        t.end();
        t << "色       : " << num(r.color);
        t.end();
        t << "軌跡の色  : " << num(r.locusColor);
        t.end();
        reasonLine(t, doc, kCircle, i);
    }
    t.rule();
    t.line("以上");
    return t.take();
}

// Writes one mode code per line for entries 1 to top(); a top of 0 or less gives an empty string.
std::string modeListText(const ModeStack& modes) {
    ViewText t;
    for (int i = 1; i <= modes.top(); ++i) t.line(num(modes.entry(i)));
    return t.take();
}

// Replaces the viewer's text, marks it visible and asks the platform to show the text viewer
// window; showCallHistory follows the same steps.
void showConstructionData(App& app) {
    app.viewer.text = constructionText(app.doc, app.currentFile);
    app.viewer.visible = true;
    app.platform.showWindow(WindowId::TextViewer);
}

void showCallHistory(App& app) {
    app.viewer.text = modeListText(app.modes);
    app.viewer.visible = true;
    app.platform.showWindow(WindowId::TextViewer);
}

}  // namespace zylen
