#pragma once
// Figures the benchmarks share: the example files, loaded without a window,
// and the drag path of `zylen --bench`.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "evaluation/recompute.hpp"
#include "geometry/tolerances.hpp"
#include "model/construction.hpp"
#include "persistence/construction_file.hpp"
#include "shell/app.hpp"

namespace zylen::bench {

inline std::filesystem::path examplesDir() { return std::filesystem::path(ZYLEN_SOURCE_DIR) / "examples"; }

// Every example file, in name order.
inline std::vector<std::filesystem::path> exampleFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(examplesDir()))
        if (entry.path().extension() == ".zyl") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads a construction file into `doc` and brings it to the state a full
// redraw leaves: marks reset, analysed, replayed, snapshot taken.
inline bool loadFigure(const std::filesystem::path& path, Construction& doc, Alerts& alerts) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!readConstructionText(bytes, doc).ok) return false;
    for (int i = 1; i <= kCapacity; ++i) {
        if (doc.number(i).check != 0) doc.number(i).check = kTrue;
        if (doc.point(i).check != 0) doc.point(i).check = kTrue;
    }
    analyseDependencies(doc, alerts);
    recomputeFigure(doc, alerts);
    takeSnapshot(doc);
    return true;
}

inline int firstDraggablePoint(const Construction& doc) {
    for (int i = 1; i <= doc.count(kPoint); ++i)
        if (doc.point(i).independence == kTrue) return i;
    return 0;
}

// "1点を動かす" and clicks on the point until the pick hands it over, as the user does.
inline bool startDragging(App& app, int point) {
    app.menu("mnuDeform1Pt");
    const PointRecord& p = app.doc.point(point);
    for (int click = 0; click < 3 && app.currentMode() == mode::kPickDrag; ++click)
        app.mouseDown(kButtonLeft, 0, p.x, p.y);
    return app.currentMode() == mode::kDeform && app.drag.draggedPoint == point;
}

// The positions of `zylen --bench`: start + (0.8 sin 3t, 0.6 sin 2t), t = 2πk/n.
struct DragPath {
    std::vector<double> xs, ys;
    DragPath(double x, double y, int n) {
        for (int k = 0; k < n; ++k) {
            const double t = TwoPi * k / n;
            xs.push_back(x + 0.8 * std::sin(3 * t));
            ys.push_back(y + 0.6 * std::sin(2 * t));
        }
    }
    std::size_t size() const { return xs.size(); }
};

}  // namespace zylen::bench
