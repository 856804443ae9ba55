// Fuzz target: a construction file as users exchange them, read, replayed and
// drawn as loading it in the window would, a few drag steps, then written out
// as the data view text and as the file again. Besides the sanitizers it
// checks what a file must never do to the program: leave a non-finite value
// in a table, draw at a non-finite position, or change on save -> load -> save.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "evaluation/recompute.hpp"
#include "shell/drag.hpp"
#include "model/derived_names.hpp"
#include "persistence/construction_file.hpp"
#include "render/redraw.hpp"
#include "shell/app.hpp"
#include "shell/data_view.hpp"
#include "shell/headless_platform.hpp"

namespace {

using namespace zylen;

void require(bool condition) {
    if (!condition) std::abort();  // libFuzzer keeps the input as a crash
}

bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Draws nothing and stops the run at the first non-finite position or size.
class CheckingSurface : public NullSurface {
public:
    void line(double x1, double y1, double x2, double y2, Rgb) override { require(finite({x1, y1, x2, y2})); }
    void box(double x1, double y1, double x2, double y2, Rgb, bool) override { require(finite({x1, y1, x2, y2})); }
    void circle(double cx, double cy, double r, Rgb) override { require(finite({cx, cy, r})); }
    void pset(double x, double y, Rgb) override { require(finite({x, y})); }
    void print(std::string_view text, bool continueLine) override {
        require(finite({textX(), textY()}));
        NullSurface::print(text, continueLine);
    }
};

// Every record in use holds finite values, defined or not.
void requireFiniteTables(const Construction& doc) {
    for (int i = 1; i <= doc.count(kNumber); ++i) require(finite({doc.number(i).value}));
    for (int i = 1; i <= doc.count(kPoint); ++i) {
        const PointRecord& p = doc.point(i);
        require(finite({p.x, p.y, p.parameter}));
    }
    for (int i = 1; i <= doc.count(kLine); ++i) {
        const LineRecord& l = doc.line(i);
        require(finite({l.x1, l.y1, l.x2, l.y2, l.dirX, l.dirY}));
    }
    for (int i = 1; i <= doc.count(kCircle); ++i) {
        const CircleRecord& c = doc.circle(i);
        require(finite({c.cx, c.cy, c.radius}));
    }
}

struct Harness {
    CheckingSurface surface;
    HeadlessPlatform platform{&surface};
    App app{platform};
    Construction scratch;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness* h = new Harness;  // large: kept off the stack, reused between inputs
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!readConstructionText(bytes, h->scratch).ok) return 0;

    App& app = h->app;
    h->platform.messages.clear();
    app.start();
    app.resize();
    app.doc = h->scratch;  // what a successful load swaps in
    refreshDerivedNames(app.doc);
    redraw(app);
    requireFiniteTables(app.doc);

    // Drag the first draggable point a little, as a user would right after loading.
    for (int i = 1; i <= app.doc.count(kPoint); ++i) {
        if (app.doc.point(i).independence != kTrue) continue;
        app.drag.draggedPoint = static_cast<int16>(i);
        app.drag.firstDragStep = kTrue;
        app.pushMode(mode::kDeform);
        for (int key : {kKeyUp, kKeyRight, kKeyDown, kKeyLeft}) dragStepKey(app, key);
        dragStepMouse(app, 3.25, -1.5);
        app.keyDown(kKeyEsc, 0);
        requireFiniteTables(app.doc);
        break;
    }

    (void)constructionText(app.doc, "fuzz");
    const std::string first = constructionFileText(app.doc);
    require(readConstructionText(first, h->scratch).ok);
    require(constructionFileText(h->scratch) == first);
    return 0;
}
