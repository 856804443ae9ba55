#pragma once
// The drag benchmark behind `zylen --bench FILE`: drags one point of a
// construction along a fixed path, each position one complete drag step as
// the window does it, times the replay alone and the full redraw, and writes
// the timings as one JSON line. The surface is the caller's: the desktop
// draws into an antialiased image, the headless builds into nothing.
#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "render/platform.hpp"

namespace zylen {

struct DragBenchOptions {
    std::string file;
    int steps = 10000;  // positions per pass
    int point = 0;      // 0: the first point whose independence is -1
    int width = 800;    // image size in pixels
    int height = 600;
    int runs = 5;       // timed passes after the warm-up
};

// The arguments after "--bench"; nothing (and a message on `err`) when they are wrong.
std::optional<DragBenchOptions> parseDragBenchArguments(const std::vector<std::string>& arguments, std::ostream& err);

// Microseconds per operation: median, smallest and largest over the timed passes.
struct TimingSummary {
    double median = 0, min = 0, max = 0;
};
TimingSummary summarise(std::vector<double> samples);

struct DragBenchReport {
    DragBenchOptions options;        // with the point actually dragged
    std::array<int, 4> objects{};    // numbers, points, lines, circles
    int constructionSteps = 0;
    int passCount = 0;               // replays per recompute
    int redrawsPerPass = 0;
    TimingSummary dragStep;          // one complete drag step, drawing included
    TimingSummary replay;            // the replay alone over the same positions
    TimingSummary redraw;            // one full redraw
};

// Runs the benchmark on `surface` (sized by the caller to the options' size);
// `frameDone` is called after each drag step and redraw, so that drawing the
// surface queues is finished inside the timing. Nothing (and a message on
// `err`) when the file does not load or the point cannot be dragged.
std::optional<DragBenchReport> runDragBench(const DragBenchOptions& options, DrawingSurface& surface,
                                            const std::function<void()>& frameDone, std::ostream& err);
std::string dragBenchJson(const DragBenchReport& report);

// Writes the report's JSON line to `out`; the exit status.
int printDragBench(const std::optional<DragBenchReport>& report, std::ostream& out, std::ostream& err);

// The headless request: the same drag steps on a surface that draws nothing.
int headlessDragBenchCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace zylen
