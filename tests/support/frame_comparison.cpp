/*
 * Checks whether the draw calls a recording window currently holds match what a fresh repaint of
 * the same app state produces. The shown frame and background calls are copied first, then
 * `repaint` draws over the same surface and its output is read back. The frame must match call by
 * call in order; the background is first compared in order and, only if that fails, both lists are
 * sorted by one total order and compared again, so the same calls in any order pass. The result is
 * a readable description of the first differing call, or nothing.
 */
#include "frame_comparison.hpp"

#include <algorithm>
#include <sstream>
#include <tuple>
#include <vector>

#include "shell/app.hpp"

namespace zylen::testing {

namespace {

bool sameCall(const DrawCall& a, const DrawCall& b) {
    return a.op == b.op && a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.colour == b.colour &&
           a.text == b.text && a.width == b.width && a.style == b.style;
}

// Orders lexicographically over the same fields `sameCall` compares, so two lists holding the same
// calls in different orders become identical once both are sorted.
bool callBefore(const DrawCall& a, const DrawCall& b) {
    return std::tie(a.op, a.a, a.b, a.c, a.d, a.colour, a.text, a.width, a.style) <
           std::tie(b.op, b.a, b.b, b.c, b.d, b.colour, b.text, b.width, b.style);
}

// Prints the operation, the four coordinates, the colour in hex and the text; width and style are
// not printed.
std::string callText(const DrawCall& c) {
    std::ostringstream out;
    out << c.op << "(" << c.a << ", " << c.b << ", " << c.c << ", " << c.d << ") #" << std::hex << c.colour << " "
        << c.text;
    return out.str();
}

// The first difference of two call lists, or nothing.
std::optional<std::string> firstDifference(const std::vector<DrawCall>& shown, const std::vector<DrawCall>& fresh) {
    // Runs to the end of the longer list; for example, with 3 calls shown and 2 drawn afresh,
    // matching calls 0 and 1 produce "call 2: shown …, drawn afresh nothing".
    for (std::size_t i = 0; i < shown.size() || i < fresh.size(); ++i) {
        if (i < shown.size() && i < fresh.size() && sameCall(shown[i], fresh[i])) continue;
        return "call " + std::to_string(i) + ": shown " + (i < shown.size() ? callText(shown[i]) : "nothing") +
               ", drawn afresh " + (i < fresh.size() ? callText(fresh[i]) : "nothing");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> shownDiffersFromRepaint(App& app, RecordingPlatform& platform) {
    RecordingSurface& s = platform.surf;
    // Copied before the repaint replaces the surface's calls; kept non-const because it may be
    // sorted below.
    std::vector<DrawCall> background = s.backgroundCalls();
    const std::vector<DrawCall> frame = s.frameCalls();
    repaint(app);
    std::vector<DrawCall> freshBackground = s.backgroundCalls();
    if (auto d = firstDifference(frame, s.frameCalls())) return "the frame differs from a repaint at " + *d;
    // Fast path: a background that already matches in order needs no sorting.
    if (!firstDifference(background, freshBackground)) return std::nullopt;
    std::sort(background.begin(), background.end(), callBefore);
    std::sort(freshBackground.begin(), freshBackground.end(), callBefore);
    if (auto d = firstDifference(background, freshBackground)) return "the background differs from a repaint at " + *d;
    return std::nullopt;
}

}  // namespace zylen::testing
