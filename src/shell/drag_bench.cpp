/*
 * Runs the headless drag benchmark behind --bench. It parses options, loads a construction into an
 * App on a HeadlessPlatform, and chooses a draggable independent point by the same menu command
 * and clicks a user makes. Each run then times three passes: whole mouse-move drag steps, a replay
 * that only recomputes the positions the drag recorded (using a ReplayPlan), and redraws. A
 * warm-up drag must record the positions before the plan is built and the replay can run. The
 * median, minimum and maximum time per operation are reported as JSON.
 */
#include "shell/drag_bench.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>

#include "evaluation/recompute.hpp"
#include "geometry/elementary_functions.hpp"
#include "geometry/tolerances.hpp"
#include "model/decimal_conversion.hpp"
#include "model/visible_text.hpp"
#include "persistence/construction_file.hpp"
#include "render/redraw.hpp"
#include "shell/app.hpp"
#include "shell/cli.hpp"
#include "shell/file_commands.hpp"
#include "shell/headless_platform.hpp"
#include "shell/json_text.hpp"

namespace zylen {

namespace {

// Upper limits that parsing accepts for --steps and --runs.
constexpr int kMostSteps = 10'000'000;
constexpr int kMostRuns = 1000;
// The largest accepted width or height for --size.
constexpr int kLargestImageSide = 16384;
// Caps the redraws per pass: 10000 steps give 100 redraws, while 40 steps give 40.
constexpr int kMostRedrawsPerPass = 100;
// Amplitudes of the path in world units: x swings 0.8, y 0.6 around the start.
constexpr double kSwingX = 0.8;
constexpr double kSwingY = 0.6;

// The operands as the command-line table lists them.
std::string_view benchOperands() {
    for (const CommandLineRequest& request : commandLineRequests())
        if (request.option == "--bench") return request.operands;
    return "FILE";
}

// Accepts only a whole decimal integer within [lowest, highest]. Trailing characters ("12a"), a
// leading '+' or whitespace make from_chars fail or stop early, so the text is rejected.
bool readInt(std::string_view text, int lowest, int highest, int& value) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lowest || v > highest) return false;
    value = v;
    return true;
}

// Splits at the first 'x' or 'X', so "800x600" gives 800 by 600; text with no 'x' is rejected.
bool readSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    return readInt(text.substr(0, x), 1, kLargestImageSide, width) &&
           readInt(text.substr(x + 1), 1, kLargestImageSide, height);
}

// The process's processor time, as the microbenchmarks' CPU column counts:
// wall-clock time on a busy machine grows with the load, which made this
// benchmark's replay figure several times the microbenchmark's for the same
// code. The page counts wall-clock time: its clock() ticks too coarsely, and
// a frame there is what the person waits for.
struct CpuClock {
    static double microseconds() {
#ifdef __EMSCRIPTEN__
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
#else
        return 1e6 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
    }
};

// The divisor is at least 1, so zero operations cannot divide by zero.
double microsecondsPer(double elapsedMicroseconds, int operations) {
    return elapsedMicroseconds / std::max(operations, 1);
}

// The first point a drag could take, or 0.
int firstDraggablePoint(const Construction& doc) {
    // Returns the first independent point, whether it is defined or not.
    for (int i = 1; i <= doc.count(kPoint); ++i)
        if (doc.point(i).independence == kTrue) return i;
    return 0;
}

// Chooses the point as the user does: "1点を動かす", then clicks on the point
// until the pick hands it over. False when another point is taken instead.
bool startDragging(App& app, int point) {
    // Sends up to three clicks at the point's own position while the pick is still waiting.
    // Success needs the deform mode and the very point asked for.
    app.menu("mnuDeform1Pt");
    const PointRecord& p = app.doc.point(point);
    for (int click = 0; click < 3 && app.currentMode() == mode::kPickDrag; ++click)
        app.mouseDown(kButtonLeft, 0, p.x, p.y);
    return app.currentMode() == mode::kDeform && app.drag.draggedPoint == point;
}

// Writes the value with three decimals.
void appendNumber(std::string& out, double value) { out += fixedDecimal(value, 3); }

// Appends `,"name":{"median":…,"min":…,"max":…}`. It begins with a comma, so the object must
// already hold a member.
void appendTiming(std::string& out, std::string_view name, const TimingSummary& t) {
    out += ",\"";
    out += name;
    out += "\":{\"median\":";
    appendNumber(out, t.median);
    out += ",\"min\":";
    appendNumber(out, t.min);
    out += ",\"max\":";
    appendNumber(out, t.max);
    out += '}';
}

}  // namespace

// Sorts a copy, so the caller's order is kept. An empty list returns the default summary. [3,1,2]
// gives median 2, and [4,1,3,2] gives (2+3)/2 = 2.5.
TimingSummary summarise(std::vector<double> samples) {
    TimingSummary s;
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    s.min = samples.front();
    s.max = samples.back();
    s.median = n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    return s;
}

std::optional<DragBenchOptions> parseDragBenchArguments(const std::vector<std::string>& arguments, std::ostream& err) {
    DragBenchOptions o;
    bool haveFile = false;
    const auto usage = [&err](std::string_view problem) {
        err << "zylen: " << visibleText(problem) << "; usage: zylen --bench " << benchOperands() << '\n';
        return std::nullopt;
    };
    // A value option takes the next argument; a later repeat overrides an earlier one.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--steps" || a == "--point" || a == "--size" || a == "--runs") {
            if (i + 1 >= arguments.size()) return usage(a + " needs a value");
            const std::string& v = arguments[++i];
            bool ok = false;
            if (a == "--steps") ok = readInt(v, 1, kMostSteps, o.steps);
            if (a == "--point") ok = readInt(v, 1, kCapacity, o.point);
            if (a == "--size") ok = readSize(v, o.width, o.height);
            if (a == "--runs") ok = readInt(v, 1, kMostRuns, o.runs);
            if (!ok) return usage("bad value for " + a + ": " + v);
        } else if (a.rfind("--", 0) == 0) {
            return usage("unknown option " + a);
        } else if (haveFile) {
            return usage("one FILE only");
        } else {
            o.file = a;
            haveFile = true;
        }
    }
    if (!haveFile) return usage("FILE is missing");
    return o;
}

std::optional<DragBenchReport> runDragBench(const DragBenchOptions& given, DrawingSurface& surface,
                                            const std::function<void()>& frameDone, std::ostream& err) {
    // "examples/triangle-centres" names examples/triangle-centres.zyl.
    DragBenchOptions options = given;
    // Using the error_code overload means a failed check counts as absent instead of throwing.
    std::error_code ignored;
    // Appends ".zyl" only when the name as given does not exist and the suffixed one does.
    if (!std::filesystem::exists(options.file, ignored) && std::filesystem::exists(options.file + ".zyl", ignored))
        options.file += ".zyl";
    HeadlessPlatform platform(&surface);
    auto app = std::make_unique<App>(platform);
    app->start();
    if (!loadPath(*app, options.file)) {
        // Reports the platform's last message, or a fixed text when it has none.
        const std::string reason = platform.messages.empty() ? std::string("ファイルを読み込めませんでした。")
                                                             : platform.messages.back();
        err << "zylen: " << visibleText(options.file) << ": " << visibleText(reason) << '\n';
        return std::nullopt;
    }
    Construction& doc = app->doc;
    // A point of 0 means the first independent point is used.
    const int point = options.point == 0 ? firstDraggablePoint(doc) : options.point;
    if (point == 0) {
        err << "zylen: " << visibleText(options.file) << ": no point can be dragged\n";
        return std::nullopt;
    }
    // The range is checked first, so doc.point is never read for an index past the count.
    if (point > doc.count(kPoint) || doc.point(point).independence != kTrue) {
        err << "zylen: " << visibleText(options.file) << ": point " << point << " cannot be dragged\n";
        return std::nullopt;
    }
    if (!startDragging(*app, point)) {
        err << "zylen: " << visibleText(options.file) << ": point " << point << " cannot be chosen by a click\n";
        return std::nullopt;
    }

    const int n = options.steps;
    // Positions follow sine waves of frequencies 3 and 2 around the start, so step 0 is the start
    // itself. For n = 4, the x offsets are 0, -0.8, 0, 0.8 and every y offset is 0.
    const double startX = doc.point(point).x, startY = doc.point(point).y;
    std::vector<double> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double t = TwoPi * k / n;
        xs[static_cast<std::size_t>(k)] = startX + kSwingX * math::sin(3 * t);
        ys[static_cast<std::size_t>(k)] = startY + kSwingY * math::sin(2 * t);
    }
    // Where each drag step left the point, for the replay alone.
    std::vector<PointRecord> placed(static_cast<std::size_t>(n));

    // One drag step per position, each a whole mouse event as the window
    // handles it: the image is complete when the event returns.
    const auto dragPass = [&](bool record) {
        // Uses placed.size(), which is n.
        for (std::size_t k = 0; k < placed.size(); ++k) {
            app->mouseMove(kButtonLeft, 0, xs[k], ys[k]);
            frameDone();
            // Records x, y and the parameter, which the replay writes back.
            if (record) placed[k] = doc.point(point);
        }
    };
    // The plan the drag made at its first step, made anew after the warm-up.
    ReplayPlan plan;
    const auto replayPass = [&] {
        // Writes each recorded position into the table and recomputes with the plan; this pass has
        // no event handling and no drawing.
        PointRecord& p = doc.point(point);
        for (const PointRecord& r : placed) {
            p.x = r.x;
            p.y = r.y;
            p.parameter = r.parameter;
            p.check = kTrue;
            recomputeFigure(doc, plan, platform);
        }
    };
    const int redraws = std::min(n, kMostRedrawsPerPass);
    const auto redrawPass = [&] {
        for (int i = 0; i < redraws; ++i) {
            redraw(*app);
            frameDone();
        }
    };

    // Warm-up: the press that starts the drag, then one untimed pass of each.
    app->mouseDown(kButtonLeft, 0, xs[0], ys[0]);
    frameDone();
    dragPass(true);
    // The plan needs the document as the drag left it, so it is built only after the recorded
    // pass.
    plan.build(doc);
    replayPass();
    redrawPass();

    std::vector<double> dragSamples, replaySamples, redrawSamples;
    for (int run = 0; run < options.runs; ++run) {
        double t0 = CpuClock::microseconds();
        dragPass(false);
        // Each sample is the time per drag step in microseconds.
        dragSamples.push_back(microsecondsPer(CpuClock::microseconds() - t0, n));
        // The drag pass may have changed the figure's revision (a full
        // redraw analyses it again); a stale plan would time the step-by-step
        // replay instead of the drag's.
        plan.refresh(doc);
        t0 = CpuClock::microseconds();
        replayPass();
        replaySamples.push_back(microsecondsPer(CpuClock::microseconds() - t0, n));
        t0 = CpuClock::microseconds();
        redrawPass();
        // Redraw time is divided by the number of redraws, not by n.
        redrawSamples.push_back(microsecondsPer(CpuClock::microseconds() - t0, redraws));
    }

    DragBenchReport report;
    report.options = options;
    // Stores the point actually dragged, so the report names it even when 0 was given.
    report.options.point = point;
    // Indexed by kind, from kNumber to kCircle.
    for (int kind = kNumber; kind <= kCircle; ++kind) report.objects[static_cast<std::size_t>(kind)] = doc.count(kind);
    report.constructionSteps = doc.stepCount;
    report.passCount = doc.passCount;
    report.redrawsPerPass = redraws;
    report.dragStep = summarise(dragSamples);
    report.replay = summarise(replaySamples);
    report.redraw = summarise(redrawSamples);
    return report;
}

// Builds the JSON by hand: the file name goes through appendJsonText, integers through to_string,
// and timings with three decimals.
std::string dragBenchJson(const DragBenchReport& r) {
    const DragBenchOptions& o = r.options;
    std::string out = "{\"file\":";
    appendJsonText(out, o.file);
    out += ",\"steps\":" + std::to_string(o.steps);
    out += ",\"point\":" + std::to_string(o.point);
    out += ",\"size\":\"" + std::to_string(o.width) + "x" + std::to_string(o.height) + "\"";
    out += ",\"runs\":" + std::to_string(o.runs);
    out += ",\"objects\":{\"numbers\":" + std::to_string(r.objects[kNumber]);
    out += ",\"points\":" + std::to_string(r.objects[kPoint]);
    out += ",\"lines\":" + std::to_string(r.objects[kLine]);
    out += ",\"circles\":" + std::to_string(r.objects[kCircle]) + "}";
    out += ",\"constructionSteps\":" + std::to_string(r.constructionSteps);
    out += ",\"passCount\":" + std::to_string(r.passCount);
    appendTiming(out, "dragStepMicroseconds", r.dragStep);
    appendTiming(out, "replayMicroseconds", r.replay);
    appendTiming(out, "redrawMicroseconds", r.redraw);
    out += ",\"redrawsPerPass\":" + std::to_string(r.redrawsPerPass);
    out += '}';
    return out;
}

int printDragBench(const std::optional<DragBenchReport>& report, std::ostream& out, std::ostream& err) {
    // A missing report gives kExitFailed; otherwise the result is whatever finishOutput returns.
    if (!report) return kExitFailed;
    out << dragBenchJson(*report) << '\n';
    return finishOutput(out, err);
}

int headlessDragBenchCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const std::optional<DragBenchOptions> options = parseDragBenchArguments(arguments, err);
    // A parse failure gives kExitUsage, and parsing has already written the usage line.
    if (!options) return kExitUsage;
    // Draws on a NullSurface of the requested size and passes a frameDone that does nothing.
    NullSurface surface(options->width, options->height);
    return printDragBench(runDragBench(*options, surface, [] {}, err), out, err);
}

}  // namespace zylen
