/*
 * Implements the test surface and platform. Each drawing method builds a DrawCall and hands it to
 * record, which stamps the current pen width and style, flags non-finite coordinates, and appends
 * the call to the full log and to the active layer (background or frame). Dialog and question
 * methods pop scripted answers from their queues, falling back to empty input, a cancelled dialog
 * or the escape button once a queue is empty.
 */
#include "recording_platform.hpp"

#include <cmath>

namespace zylen::testing {

namespace {
// Fills only the operation, the four numeric slots and the colour; record sets width and style,
// and print sets the text.
DrawCall makeCall(const char* op, double a, double b, double c, double d, Rgb colour) {
    DrawCall call;
    call.op = op;
    call.a = a;
    call.b = b;
    call.c = c;
    call.d = d;
    call.colour = colour;
    return call;
}
}  // namespace

void RecordingSurface::record(DrawCall call, std::initializer_list<double> coords) {
    // Only the listed coords are checked, so circle's radius counts but its unused fourth slot
    // does not.
    for (double v : coords)
        if (!std::isfinite(v)) nonFiniteSeen = true;
    call.width = width_;
    call.style = style_;
    std::vector<DrawCall>& layer = inBackground_ ? background_ : frame_;
    // A "cls" empties only the active layer, while the full log in calls keeps everything.
    if (call.op == "cls") layer.clear();
    layer.push_back(call);
    calls.push_back(std::move(call));
}

std::vector<DrawCall> RecordingSurface::shown() const {
    // Background calls come first, so the frame's calls follow them in drawing order.
    std::vector<DrawCall> all = background_;
    all.insert(all.end(), frame_.begin(), frame_.end());
    return all;
}

void RecordingSurface::setMapping(double left, double top, double w, double h) {
    mapLeft = left;
    mapTop = top;
    mapWidth = w;
    mapHeight = h;
}

void RecordingSurface::cls() { record(makeCall("cls", 0, 0, 0, 0, 0), {}); }

void RecordingSurface::line(double x1, double y1, double x2, double y2, Rgb colour) {
    record(makeCall("line", x1, y1, x2, y2, colour), {x1, y1, x2, y2});
}

void RecordingSurface::box(double x1, double y1, double x2, double y2, Rgb colour, bool filled) {
    record(makeCall(filled ? "fillbox" : "box", x1, y1, x2, y2, colour), {x1, y1, x2, y2});
}

void RecordingSurface::circle(double cx, double cy, double radius, Rgb colour) {
    // The fourth slot d is unused and stays zero.
    record(makeCall("circle", cx, cy, radius, 0, colour), {cx, cy, radius});
}

void RecordingSurface::pset(double x, double y, Rgb colour) { record(makeCall("pset", x, y, 0, 0, colour), {x, y}); }

void RecordingSurface::print(std::string_view text, bool continueLine) {
    // The text is placed at the current text position in the fore colour, and that position is
    // what gets recorded.
    DrawCall call = makeCall("print", tx_, ty_, 0, 0, fore_);
    call.text = std::string(text);
    record(call, {tx_, ty_});
    // For "abc" with continueLine, tx_ grows by 0.9; otherwise tx_ returns to mapLeft and ty_
    // drops by 0.6.
    if (continueLine) {
        tx_ += static_cast<double>(text.size()) * 0.3;  // rough advance; tests do not rely on it
    } else {
        tx_ = mapLeft;
        ty_ -= 0.6;
    }
}

std::vector<DrawCall> RecordingSurface::callsOf(const std::string& op) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : calls)
        if (c.op == op) out.push_back(c);
    return out;
}

std::string RecordingPlatform::inputBox(std::string_view prompt, std::string_view, std::string_view) {
    // The prompt is logged even when no answer is scripted; title and default text are ignored.
    inputPrompts.emplace_back(prompt);
    if (inputAnswers.empty()) return {};
    std::string answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

int RecordingPlatform::askQuestion(std::string_view title, std::string_view text, std::span<const QuestionButton> buttons,
                                   int defaultButton, int escapeButton) {
    Asked asked{std::string(title), std::string(text), {}, {}, defaultButton};
    for (const QuestionButton& b : buttons) {
        asked.buttons.emplace_back(b.caption);
        asked.accelerators += b.accelerator;
    }
    questions.push_back(asked);
    // With no scripted answer the escape button is returned, as if the box were dismissed.
    if (questionAnswers.empty()) return escapeButton;
    const int answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

std::optional<std::string> RecordingPlatform::openFileDialog(const FileDialogRequest& request) {
    lastFileDialog = request;
    // An empty queue cancels the dialog, and a queued nullopt cancels it too.
    if (openAnswers.empty()) return std::nullopt;
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

std::optional<std::string> RecordingPlatform::saveFileDialog(const FileDialogRequest& request) {
    lastFileDialog = request;
    if (saveAnswers.empty()) return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

}  // namespace zylen::testing
