/*
 * Writes user sessions as line-based event scripts, replays them against an App wired to a
 * recording platform, and checks after each event that the program's state still hangs together.
 * formatEvent and parseEvent convert one event to and from text, and formatEvents and parseEvents
 * do the same for a whole script. A Driver owns the App and its platform. Driver::run queues
 * dialog answers, performs one event and clears what is left over; Driver::check then reports a
 * pending failure or runs the invariant, history, repaint and replay checks. Generator chooses the
 * next event from the open dialogs and the current mode, runSession pairs it with a Driver, and
 * shrink cuts a failing list down while it still fails the same invariant.
 */
#include "session_events.hpp"

#include "frame_comparison.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <unistd.h>

#include "evaluation/recompute.hpp"
#include "shell/commands.hpp"
#include "persistence/construction_file.hpp"
#include "model/formula_operands.hpp"
#include "shell/attribute_dialogs.hpp"
#include "shell/bind_dialog.hpp"
#include "shell/menu_table.hpp"
#include "shell/new_construction.hpp"
#include "shell/number_dialog.hpp"
#include "shell/relation_dialog.hpp"

namespace zylen::robustness {

namespace fs = std::filesystem;

// ------------------------------------------------------------ text form

namespace {

// Key words that a "key" event may name, with the code that run passes to keyDown; "A" sends the
// character code of A. parseEvent and run both search this table, so a name missing here is
// rejected on parsing and ignored on running.
constexpr std::pair<const char*, int> kKeys[] = {
    {"Up", kKeyUp}, {"Down", kKeyDown}, {"Left", kKeyLeft}, {"Right", kKeyRight},
    {"Enter", kKeyEnter}, {"Esc", kKeyEsc}, {"A", 65},
};

// Indexed by the object kind value. formatEvent writes kObjectKinds[e.a] for attribute events and
// objectKindOf searches indices kPoint through kCircle, so each of those indices must hold a word.
constexpr const char* kObjectKinds[] = {"", "point", "line", "circle"};

// Uses to_chars with no format, which gives the shortest text that from_chars reads back to the
// same double, so a coordinate survives a script round trip bit for bit; 0.1 prints as "0.1".
std::string numberToken(double v) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}

// Escapes quote, backslash, newline, carriage return and tab so that words() reads the result back
// as one word with the same contents; a"b becomes "a\"b". Every other byte, multi-byte UTF-8
// included, is copied unchanged.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Splits a line into words; a quoted word keeps its blanks and loses its escapes.
bool words(const std::string& line, std::vector<std::string>& out, std::vector<bool>& wasQuoted) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A '#' ends the line only where a new word would begin. Inside a quoted word, or after
        // the first character of a bare word, it stays part of that word.
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    const char e = line[i++];
                    word += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                } else {
                    word += c;
                }
            }
            // An unclosed quote rejects the whole line, even if earlier words were read.
            if (!closed) return false;
            out.push_back(word);
            wasQuoted.push_back(true);
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
            out.push_back(word);
            wasQuoted.push_back(false);
        }
    }
    return true;
}

// Accepts the string only when the whole of it is one number. "2x" fails because ptr stops short
// of the end, "" fails with an error, and "1e400" fails as out of range. from_chars takes neither
// a leading '+' nor whitespace.
bool toDouble(const std::string& s, double& v) {
    const auto result = std::from_chars(s.data(), s.data() + s.size(), v);
    return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

bool toInt(const std::string& s, int& v) {
    const auto result = std::from_chars(s.data(), s.data() + s.size(), v);
    return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

// Returns the matching kind or 0 when no word matches; the attr branch of parseEvent turns 0 into
// an error.
int objectKindOf(const std::string& word) {
    for (int k = kPoint; k <= kCircle; ++k)
        if (word == kObjectKinds[k]) return k;
    return 0;
}

}  // namespace

// Writes the single-line form that parseEvent reads back. Menu, Panel and NewSave append their
// text only when hasText is set, while the dialog events that always carry text always write it
// quoted.
std::string formatEvent(const Event& e) {
    std::ostringstream out;
    // Because text is appended only when hasText is set, "menu mnuX" and "menu mnuX \"\"" stay
    // distinct and parse back to distinct events.
    const auto text = [&] {
        if (e.hasText) out << ' ' << quoted(e.text);
    };
    switch (e.kind) {
        case EventKind::Menu: out << "menu " << e.name; text(); break;
        case EventKind::Click: out << "click " << numberToken(e.x) << ' ' << numberToken(e.y); break;
        case EventKind::Right: out << "right " << numberToken(e.x) << ' ' << numberToken(e.y); break;
        case EventKind::Move: out << "move " << numberToken(e.x) << ' ' << numberToken(e.y); break;
        case EventKind::Hover: out << "hover " << numberToken(e.x) << ' ' << numberToken(e.y); break;
        case EventKind::Release: out << "release " << numberToken(e.x) << ' ' << numberToken(e.y); break;
        case EventKind::Leave: out << "leave"; break;
        case EventKind::Key: out << "key " << e.name; break;
        case EventKind::Panel: out << "panel " << e.a; text(); break;
        case EventKind::Resize: out << "resize " << e.a << ' ' << e.b; break;
        case EventKind::Wheel: out << "wheel " << e.a << ' ' << e.x << ' ' << e.y; break;
        case EventKind::Pan: out << "pan " << e.a << ' ' << e.b; break;
        case EventKind::NumberChoose: out << "number choose " << e.a; break;
        case EventKind::NumberNew: out << "number new " << quoted(e.text); break;
        case EventKind::NumberCancel: out << "number cancel"; break;
        case EventKind::FormulaOk: out << "formula ok " << quoted(e.text); break;
        case EventKind::FormulaCancel: out << "formula cancel"; break;
        case EventKind::NumberExisting: out << "number existing"; break;
        // e.a must be one of the three object kinds here. parseEvent guarantees this through
        // objectKindOf, and the generator only chooses open dialog kinds or kPoint.
        case EventKind::AttrName: out << "attr " << kObjectKinds[e.a] << " name " << quoted(e.text); break;
        case EventKind::AttrChoose: out << "attr " << kObjectKinds[e.a] << ' ' << e.name << ' ' << e.b; break;
        case EventKind::AttrOk: out << "attr " << kObjectKinds[e.a] << " ok"; break;
        case EventKind::AttrCancel: out << "attr " << kObjectKinds[e.a] << " cancel"; break;
        case EventKind::BindKind: out << "bind kind " << e.a; break;
        case EventKind::BindOk: out << "bind ok"; break;
        case EventKind::BindCancel: out << "bind cancel"; break;
        case EventKind::NewYes: out << "new yes"; break;
        case EventKind::NewSave: out << "new save"; text(); break;
        case EventKind::NewCancel: out << "new cancel"; break;
        case EventKind::ViewerClose: out << "viewer close"; break;
        case EventKind::Tick: out << "tick"; break;
        case EventKind::RelationChoose: out << "relation choose " << e.a; break;
        case EventKind::RelationNumber: out << "relation number " << e.a << ' ' << e.b; break;
        case EventKind::RelationCheck: out << "relation check"; break;
        case EventKind::RelationCounterexample: out << "relation counterexample"; break;
        case EventKind::RelationClose: out << "relation close"; break;
        case EventKind::RoundTrip: out << "roundtrip"; break;
        case EventKind::Escape: out << "escape"; break;
    }
    return out.str();
}

// On a malformed line this returns nullopt and fills *error with the reason and the line. On a
// blank or comment-only line it returns nullopt and leaves *error alone, which is how parseEvents
// tells the two apart. Each keyword checks its exact word count, so extra words fail.
std::optional<Event> parseEvent(const std::string& line, std::string* error) {
    std::vector<std::string> w;
    std::vector<bool> q;
    const auto fail = [&](const std::string& why) -> std::optional<Event> {
        if (error) *error = why + ": " + line;
        return std::nullopt;
    };
    if (!words(line, w, q)) return fail("unterminated quote");
    if (w.empty()) return std::nullopt;
    Event e;
    // Takes the word at index at as the text when there is one. It returns true when nothing
    // follows that word: "menu mnuLoad a.zyl" gives the text "a.zyl" with 3 <= 3, while a fourth
    // word makes it return false.
    const auto optionalText = [&](std::size_t at) {
        if (w.size() > at) {
            e.text = w[at];
            e.hasText = true;
        }
        return w.size() <= at + 1;
    };
    // Requires exactly the keyword plus two reals; "click 1" and "click 1 2 3" both fail.
    const auto position = [&]() { return w.size() == 3 && toDouble(w[1], e.x) && toDouble(w[2], e.y); };
    const std::string& head = w[0];
    if (head == "menu") {
        e.kind = EventKind::Menu;
        if (w.size() < 2) return fail("menu item missing");
        e.name = w[1];
        if (!optionalText(2)) return fail("too many words");
        return e;
    }
    if (head == "click" || head == "right" || head == "move" || head == "hover" || head == "release") {
        e.kind = head == "click" ? EventKind::Click : head == "right" ? EventKind::Right
               : head == "move"  ? EventKind::Move  : head == "hover" ? EventKind::Hover : EventKind::Release;
        if (!position()) return fail("position expected");
        return e;
    }
    if (head == "leave") {
        e.kind = EventKind::Leave;
        if (w.size() != 1) return fail("too many words");
        return e;
    }
    if (head == "key") {
        e.kind = EventKind::Key;
        if (w.size() != 2) return fail("key name expected");
        for (const auto& [name, code] : kKeys)
            if (w[1] == name) {
                e.name = w[1];
                return e;
            }
        return fail("unknown key");
    }
    if (head == "panel") {
        e.kind = EventKind::Panel;
        // An integer for e.a, then an optional quoted or bare text, as in "panel 2 a.zyl".
        if (w.size() < 2 || !toInt(w[1], e.a) || !optionalText(2)) return fail("panel number expected");
        return e;
    }
    if (head == "resize") {
        e.kind = EventKind::Resize;
        if (w.size() != 3 || !toInt(w[1], e.a) || !toInt(w[2], e.b)) return fail("width and height expected");
        return e;
    }
    if (head == "wheel") {
        e.kind = EventKind::Wheel;
        if (w.size() != 4 || !toInt(w[1], e.a) || !toDouble(w[2], e.x) || !toDouble(w[3], e.y))
            return fail("steps, x and y expected");
        return e;
    }
    if (head == "pan") {
        e.kind = EventKind::Pan;
        if (w.size() != 3 || !toInt(w[1], e.a) || !toInt(w[2], e.b)) return fail("dx and dy expected");
        return e;
    }
    // A "formula" line of any other shape matches neither branch and falls through to the generic
    // "unknown event" error.
    if (head == "formula" && w.size() == 3 && w[1] == "ok") {
        e.kind = EventKind::FormulaOk;
        e.text = w[2];
        e.hasText = true;
        return e;
    }
    if (head == "formula" && w.size() == 2 && w[1] == "cancel") {
        e.kind = EventKind::FormulaCancel;
        return e;
    }
    // Any "number" line with a second word enters this branch, so a malformed one gets the
    // dialog-specific message and not the generic one.
    if (head == "number" && w.size() >= 2) {
        if (w[1] == "choose" && w.size() == 3 && toInt(w[2], e.a)) {
            e.kind = EventKind::NumberChoose;
            return e;
        }
        if (w[1] == "new" && w.size() == 3) {
            e.kind = EventKind::NumberNew;
            e.text = w[2];
            e.hasText = true;
            return e;
        }
        if (w.size() == 2 && w[1] == "cancel") {
            e.kind = EventKind::NumberCancel;
            return e;
        }
        if (w.size() == 2 && w[1] == "existing") {
            e.kind = EventKind::NumberExisting;
            return e;
        }
        return fail("unknown number dialog event");
    }
    if (head == "attr" && w.size() >= 3) {
        // For attribute events e.a holds the kind taken from the second word, and the kind word is
        // checked before the verb.
        e.a = objectKindOf(w[1]);
        if (e.a == 0) return fail("point, line or circle expected");
        if (w[2] == "name" && w.size() == 4) {
            e.kind = EventKind::AttrName;
            e.text = w[3];
            e.hasText = true;
            return e;
        }
        if (w.size() == 3 && (w[2] == "ok" || w[2] == "cancel")) {
            e.kind = w[2] == "ok" ? EventKind::AttrOk : EventKind::AttrCancel;
            return e;
        }
        // Only these four combo names get through. comboOf in the driver maps any other name to
        // Independent, but a parsed event never carries one.
        if (w.size() == 4 && (w[2] == "colour" || w[2] == "locus" || w[2] == "kind" || w[2] == "independent") &&
            toInt(w[3], e.b)) {
            e.kind = EventKind::AttrChoose;
            e.name = w[2];
            return e;
        }
        return fail("unknown attribute dialog event");
    }
    if (head == "bind" && w.size() >= 2) {
        if (w[1] == "kind" && w.size() == 3 && toInt(w[2], e.a)) {
            e.kind = EventKind::BindKind;
            return e;
        }
        if (w.size() == 2 && (w[1] == "ok" || w[1] == "cancel")) {
            e.kind = w[1] == "ok" ? EventKind::BindOk : EventKind::BindCancel;
            return e;
        }
        return fail("unknown binding dialog event");
    }
    if (head == "new" && w.size() >= 2) {
        // "new save" may carry a path (optionalText); "new yes" and "new cancel" must stand alone.
        if (w[1] == "yes" && w.size() == 2) e.kind = EventKind::NewYes;
        else if (w[1] == "cancel" && w.size() == 2) e.kind = EventKind::NewCancel;
        else if (w[1] == "save" && optionalText(2)) e.kind = EventKind::NewSave;
        else return fail("unknown new-construction event");
        return e;
    }
    if (head == "viewer" && w.size() == 2 && w[1] == "close") {
        e.kind = EventKind::ViewerClose;
        return e;
    }
    if (head == "tick" && w.size() == 1) {
        e.kind = EventKind::Tick;
        return e;
    }
    if (head == "relation" && w.size() >= 2) {
        // Each relation verb needs its own exact word count; "relation number" takes two integers,
        // for e.a and e.b.
        if (w[1] == "choose" && w.size() == 3 && toInt(w[2], e.a)) e.kind = EventKind::RelationChoose;
        else if (w[1] == "number" && w.size() == 4 && toInt(w[2], e.a) && toInt(w[3], e.b)) e.kind = EventKind::RelationNumber;
        else if (w[1] == "check" && w.size() == 2) e.kind = EventKind::RelationCheck;
        else if (w[1] == "counterexample" && w.size() == 2) e.kind = EventKind::RelationCounterexample;
        else if (w[1] == "close" && w.size() == 2) e.kind = EventKind::RelationClose;
        else return fail("unknown relation dialog event");
        return e;
    }
    if (head == "roundtrip" && w.size() == 1) {
        e.kind = EventKind::RoundTrip;
        return e;
    }
    if (head == "escape" && w.size() == 1) {
        e.kind = EventKind::Escape;
        return e;
    }
    return fail("unknown event");
}

// Writes one line per event, each ending in a newline, in the form parseEvents reads back.
std::string formatEvents(const std::vector<Event>& events) {
    std::string out;
    for (const Event& e : events) out += formatEvent(e) + "\n";
    return out;
}

// Blank and comment lines are skipped silently. A malformed line is also skipped, but only the
// first error is kept, and the lines after it still parse. "click 1 2\nbogus\nleave" gives two
// events and the error "unknown event: bogus".
std::vector<Event> parseEvents(const std::string& text, std::string* error) {
    std::vector<Event> events;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string why;
        if (auto e = parseEvent(line, &why)) {
            events.push_back(*e);
        } else if (!why.empty() && error != nullptr && error->empty()) {
            *error = why;
        }
    }
    return events;
}

// ------------------------------------------------------------ invariants

namespace {

// True for an empty list; std::isfinite rejects both NaN and the infinities.
bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Writes a reference as "kind,index" for failure details.
std::string refText(ObjectRef r) { return std::to_string(r.kind) + "," + std::to_string(r.index); }

// Scans entries 1 through top; entry 0 is never looked at.
bool stackHolds(const ModeStack& modes, ModeCode code) {
    for (int i = 1; i <= modes.top(); ++i)
        if (modes.entry(i) == code) return true;
    return false;
}

}  // namespace

// Returns the first broken invariant in the order checked here, or nullopt. With Origin::Commands
// it also enforces the numbering rules: each object made by exactly one step, each point, line and
// circle made by some step, and each input made by an earlier step. Other origins skip those rules
// but still get the range, mode, clock, finiteness and dialog checks.
std::optional<Failure> checkInvariants(const App& app, const testing::RecordingPlatform& platform, Origin origin) {
    const Construction& doc = app.doc;
    const bool fromCommands = origin == Origin::Commands;
    const auto failure = [](const char* invariant, std::string detail) {
        return std::optional<Failure>(Failure{invariant, std::move(detail)});
    };

    // Slots up to kCircle may hold 0 to kCapacity objects, and any slot past kCircle must hold
    // exactly 0.
    for (int k = 0; k < kCountSlots; ++k) {
        const int n = doc.counts[static_cast<std::size_t>(k)];
        if (n < 0 || n > (k <= kCircle ? kCapacity : 0))
            return failure("counts", "count of kind " + std::to_string(k) + " is " + std::to_string(n));
    }
    if (doc.stepCount < 0 || doc.stepCount > kMaxSteps)
        return failure("steps", "step count " + std::to_string(doc.stepCount));

    // The mode stack: base 2, 2; a known mode on top.
    const ModeStack& modes = app.modes;
    // Entries 0 and 1 both hold the standard mode, and top is at least 1 and at most kTopmost.
    if (modes.top() < 1 || modes.top() > ModeStack::kTopmost || modes.entry(0) != mode::kStandard ||
        modes.entry(1) != mode::kStandard)
        return failure("mode stack", "top " + std::to_string(modes.top()) + ", bottom entries " +
                                         std::to_string(modes.entry(0)) + "," + std::to_string(modes.entry(1)));
    // modeStatusText is called only for its known flag; the text it returns is discarded.
    bool known = true;
    modeStatusText(app.currentMode(), &known);
    if (!known) return failure("mode stack", "unknown mode " + std::to_string(app.currentMode()));

    // The frame clock runs while a point runs, and only then; nothing stacks over it.
    const bool running = app.animation.point != 0;
    if (running && app.currentMode() != mode::kAnimate)
        return failure("animation", "a point runs in mode " + std::to_string(app.currentMode()));
    // The clock must run exactly when a point runs and is not paused. A running paused point with
    // a ticking clock fails, and so does an unpaused running point with a stopped clock.
    if (platform.frameClockRunning != (running && !app.animation.paused))
        return failure("animation", std::string("the frame clock ") + (platform.frameClockRunning ? "runs" : "stands") +
                                        (running ? " while a point runs" : " while no point runs") +
                                        (app.animation.paused ? ", paused" : ""));

    // The step being built (if a construction command waits for input) is not finished yet.
    const int finished = stackHolds(modes, mode::kConstruct) ? doc.stepCount - 1 : doc.stepCount;

    // Who makes each object: outputs of steps, numbered densely from 1.
    std::array<std::array<int, kCapacity + 1>, 4> madeBy{};
    // madeBy[kind][index] is filled with the step that outputs the object, and 0 means no step
    // does; every step is scanned, including one still being built.
    for (int s = 1; s <= doc.stepCount; ++s) {
        const ConstructionStep& step = doc.step(s);
        // Output and input slots 1 to 5 are read; slot 0 is never examined here.
        for (int slot = 1; slot <= 5; ++slot) {
            const ObjectRef out = step.outputs[static_cast<std::size_t>(slot)];
            // The step still being built may leave index 0 in an output it has not numbered yet,
            // so only steps past finished get this pass.
            if (out.index == 0 && s > finished) continue;  // not numbered yet
            if (out == kNoObject) continue;
            if (out.kind < kNumber || out.kind > kCircle || out.index < 1 || out.index > doc.count(out.kind))
                return failure("references", "step " + std::to_string(s) + " output " + std::to_string(slot) +
                                                 " is " + refText(out));
            int& maker = madeBy[static_cast<std::size_t>(out.kind)][static_cast<std::size_t>(out.index)];
            // A second maker is a failure only for command-built figures; for other origins the
            // later step simply overwrites the earlier one.
            if (maker != 0 && fromCommands)
                return failure("numbering", refText(out) + " is made by steps " + std::to_string(maker) +
                                                " and " + std::to_string(s));
            maker = s;
        }
    }
    // Every point, line and circle must be made by some step. A number may instead be an
    // independent variable, which is checked below.
    for (int k = kPoint; k <= kCircle && fromCommands; ++k)
        for (int i = 1; i <= doc.count(k); ++i)
            if (madeBy[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] == 0)
                return failure("numbering", refText({static_cast<int16>(k), static_cast<int16>(i)}) +
                                                " is made by no step");
    for (int i = 1; i <= doc.count(kNumber) && fromCommands; ++i)
        if (madeBy[kNumber][static_cast<std::size_t>(i)] == 0 && doc.number(i).independent != kTrue)
            return failure("numbering", "number " + std::to_string(i) + " is made by no step and is not a variable");

    // Inputs of finished steps name existing objects made before them.
    for (int s = 1; s <= finished; ++s) {
        // Only finished steps are checked. maker >= s means the input is made by this step or a
        // later one, so step 3 reading an object of step 5 fails, while maker 0 (a variable, say)
        // passes.
        const ConstructionStep& step = doc.step(s);
        for (int slot = 1; slot <= 5; ++slot) {
            const ObjectRef in = step.inputs[static_cast<std::size_t>(slot)];
            if (in == kNoObject) continue;
            if (in.kind < kNumber || in.kind > kCircle || in.index < 1 || in.index > doc.count(in.kind))
                return failure("references", "step " + std::to_string(s) + " " + std::string(step.code.view()) +
                                                 " input " + std::to_string(slot) + " is " + refText(in));
            const int maker = madeBy[static_cast<std::size_t>(in.kind)][static_cast<std::size_t>(in.index)];
            if (fromCommands && maker >= s)
                return failure("references", "step " + std::to_string(s) + " input " + refText(in) +
                                                 " is made later, by step " + std::to_string(maker));
        }
    }

    // No table holds a non-finite value, defined or not.
    for (int i = 1; i <= doc.count(kNumber); ++i)
        if (!finite({doc.number(i).value})) return failure("finite values", "number " + std::to_string(i));
    // Values are checked whether or not the object is defined, so an undefined point must still
    // hold finite coordinates.
    for (int i = 1; i <= doc.count(kPoint); ++i) {
        const PointRecord& p = doc.point(i);
        if (!finite({p.x, p.y, p.parameter})) return failure("finite values", "point " + std::to_string(i));
    }
    for (int i = 1; i <= doc.count(kLine); ++i) {
        const LineRecord& l = doc.line(i);
        if (!finite({l.x1, l.y1, l.x2, l.y2, l.dirX, l.dirY}))
            return failure("finite values", "line " + std::to_string(i));
    }
    for (int i = 1; i <= doc.count(kCircle); ++i) {
        const CircleRecord& c = doc.circle(i);
        if (!finite({c.cx, c.cy, c.radius})) return failure("finite values", "circle " + std::to_string(i));
    }
    // The flag survives run's log clearing, so one non-finite coordinate drawn at any time fails
    // every check after it.
    if (platform.surf.nonFiniteSeen) return failure("drawing", "a non-finite coordinate was drawn");

    // Open dialogs belong to the state they were opened for.
    if (app.numberDialog.visible && app.currentMode() != mode::kPickInput)
        return failure("dialogs", "number dialog open in mode " + std::to_string(app.currentMode()));
    // The binding dialog may be open only in the binding mode.
    if (app.bind.visible && app.currentMode() != mode::kBind)
        return failure("dialogs", "binding dialog open in mode " + std::to_string(app.currentMode()));
    // Each open attribute dialog must name an existing object of its own kind.
    for (int k = kPoint; k <= kCircle; ++k) {
        const AttributeDialogState& d = k == kPoint ? app.attributes.point
                                      : k == kLine  ? app.attributes.line
                                                    : app.attributes.circle;
        if (d.visible && (d.object.kind != k || d.object.index < 1 || d.object.index > doc.count(k)))
            return failure("dialogs", std::string(kObjectKinds[k]) + " dialog open for " + refText(d.object));
    }
    // The pick candidate count must lie between 0 and kCapacity.
    if (app.pick.candidateCount < 0 || app.pick.candidateCount > kCapacity)
        return failure("pick", "candidate count " + std::to_string(app.pick.candidateCount));
    return std::nullopt;
}

// ------------------------------------------------------------ driver

namespace {

// Reads the whole file as raw bytes; a file that does not open gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder name combines the process id and a per-process atomic counter, so concurrent drivers
// never share one. Leftovers of an earlier run under the same name are removed first, and then two
// traps for file events are set up.
fs::path freshFolder() {
    static std::atomic<int> counter{0};
    const fs::path dir = fs::temp_directory_path() /
                         ("zylen-robustness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.zyl");  // a folder where a file is expected
    // bad.zyl receives this fixed text; fileToLoad offers it by name as one of the files to load.
    std::ofstream(dir / "bad.zyl", std::ios::binary) << "3\r\n\"PNEW\"\r\n\"L1\r\n1,2,\r\n";
    return dir;
}

// Menu items that read their answer from inputAnswers, where runMenu queues an event's text for
// them.
bool isInputBoxItem(std::string_view item) { return item == "mnuWidth" || item == "mnuFont" || item == "mnuKeta"; }

// Any name outside the first three maps to Independent.
AttributeCombo comboOf(const std::string& name) {
    if (name == "colour") return AttributeCombo::Colour;
    if (name == "locus") return AttributeCombo::Locus;
    if (name == "kind") return AttributeCombo::Kind;
    return AttributeCombo::Independent;
}

}  // namespace

// start and then resize run before any event, so the first event sees a laid-out window.
Driver::Driver() : app_(std::make_unique<App>(platform_)) {
    app_->start();
    app_->resize();
}

// Uses an error_code so that a failed removal cannot throw from the destructor.
Driver::~Driver() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

// Created on first use only, so a session with no file events never touches the disk.
const fs::path& Driver::folder() {
    if (dir_.empty()) dir_ = freshFolder();
    return dir_;
}

std::string Driver::filePath(const std::string& token) {
    // A path with a folder is in the source tree; a plain name is in the scratch folder.
    if (!token.empty() && token.front() == '/') return token;
    // A token starting with "no-such-folder/" is placed in the scratch folder, where that
    // subfolder does not exist, so a save to it fails. Other tokens that contain a slash, like
    // "examples/euler-line.zyl", are read from the source tree.
    if (token.find('/') != std::string::npos && token.rfind("no-such-folder/", 0) != 0)
        return std::string(ZYLEN_SOURCE_DIR) + "/" + token;
    return (folder() / token).string();
}

// An item is reachable when it is in the menu table, not always disabled, enabled itself, and
// every ancestor up the parent chain is enabled. An item absent from menuEnabled counts as
// enabled.
bool Driver::reachable(std::string_view item) const {
    const auto enabled = [&](std::string_view name) {
        const auto it = platform_.menuEnabled.find(std::string(name));
        return it == platform_.menuEnabled.end() || it->second;
    };
    const MenuItem* entry = findMenuItem(item);
    if (entry == nullptr || entry->alwaysDisabled || !enabled(item)) return false;
    for (; entry != nullptr && !entry->parent.empty(); entry = findMenuItem(entry->parent))
        if (!enabled(entry->parent)) return false;
    return true;
}

namespace {
bool replayMoves(const Construction& doc);
}  // namespace

// An unreachable item is dropped silently, as a greyed item would be. Answers are queued before
// the menu runs so that the dialog it opens finds them; the path goes to openAnswers for a load
// and to saveAnswers for a save.
void Driver::runMenu(const Event& e) {
    if (!reachable(e.name)) return;
    testing::RecordingPlatform& p = platform_;
    if (e.hasText) {
        if (e.name == "mnuLoad") p.openAnswers.push_back(filePath(e.text));
        if (e.name == "mnuSave" || e.name == "mnuSaveAs") p.saveAnswers.push_back(filePath(e.text));
        if (isInputBoxItem(e.name)) p.inputAnswers.push_back(e.text);
    }
    // "保存" writes the current file again without asking: never one of the
    // source tree's; those are saved under a name in the scratch folder.
    if (e.name == "mnuSave" && app_->currentFile.rfind(folder().string(), 0) != 0) {
        app_->menu("mnuSaveAs");
        return;
    }
    app_->menu(e.name);
}

// At each rest in the standard mode this undoes the actions taken since the last rest and compares
// the figure byte for byte, then redoes them and compares again. The check runs only when at least
// one action was pushed, nothing was undone in between (undoable grew by exactly the pushed
// count), and nothing was loaded or emptied (restarts unchanged). For example, rest pushed 10 and
// undoable 4, now pushed 12 and undoable 6, gives 2 undos.
void Driver::checkUndoAtRest() {
    App& app = *app_;
    if (app.currentMode() != mode::kStandard) return;
    const ActionHistory& h = app.history;
    const RestPoint now{constructionFileText(app.doc), rememberedDisplay(app), h.pushed(), h.undoable(), h.restarts(),
                        true};
    // Number of history entries pushed since the last rest; the condition below uses it only when
    // the rest is valid.
    const std::uint64_t actions = now.pushed - rest_.pushed;
    // The actions of the events since the last rest, none of them undone,
    // nothing loaded or emptied meanwhile: undone they give back the figure of
    // that rest byte for byte, redone the figure of this one.
    if (rest_.valid && actions >= 1 && now.restarts == rest_.restarts && now.undoable == rest_.undoable + actions) {
        // Copies b's axesShown into a, so whether the axes are shown never counts as a difference.
        const auto sameLook = [](RememberedDisplay a, const RememberedDisplay& b) {
            a.axesShown = b.axesShown;
            return a == b;
        };
        // Undo and redo go through the menu items, as a user would use them; after the redo the
        // state must equal now, because the checks that follow see it.
        for (std::uint64_t i = 0; i < actions; ++i) app.menu("mnuEundo");
        if (constructionFileText(app.doc) != rest_.text || !sameLook(rememberedDisplay(app), rest_.look)) {
            pending_ = Failure{"undo", "undoing " + std::to_string(actions) + " action(s) does not give back the figure before them"};
            // On a failure rest_ keeps the older rest, and the failure waits in pending_ for the
            // next check.
            return;
        }
        for (std::uint64_t i = 0; i < actions; ++i) app.menu("mnuEredo");
        if (constructionFileText(app.doc) != now.text || !sameLook(rememberedDisplay(app), now.look)) {
            pending_ = Failure{"redo", "redoing " + std::to_string(actions) + " action(s) does not give the figure after them"};
            return;
        }
        ++coverage_.counters["actions undone and redone byte for byte"];
    }
    // Either no comparison applied or both passed; this state becomes the rest for the next event.
    rest_ = now;
}

// Counters are summed and the most-steps and most-objects figures keep their maxima, so merging
// sessions in any order gives the same totals.
void Coverage::merge(const Coverage& other) {
    for (const auto& [name, n] : other.counters) counters[name] += n;
    mostSteps = std::max(mostSteps, other.mostSteps);
    for (std::size_t k = 0; k < mostObjects.size(); ++k) mostObjects[k] = std::max(mostObjects[k], other.mostObjects[k]);
}

// One summary line of maxima, then one indented line per counter.
std::string Coverage::text() const {
    std::ostringstream out;
    out << "most steps " << mostSteps << ", most numbers/points/lines/circles " << mostObjects[0] << "/"
        << mostObjects[1] << "/" << mostObjects[2] << "/" << mostObjects[3] << "\n";
    for (const auto& [name, n] : counters) out << "  " << name << ": " << n << "\n";
    return out.str();
}

// Counts what an event did, once it has run.
void Driver::count(const Event& e) {
    // Maxima are taken after the event, so a figure built and then emptied within one event is not
    // seen.
    const App& app = *app_;
    coverage_.mostSteps = std::max<int>(coverage_.mostSteps, app.doc.stepCount);
    for (int k = kNumber; k <= kCircle; ++k)
        coverage_.mostObjects[static_cast<std::size_t>(k)] =
            std::max<int>(coverage_.mostObjects[static_cast<std::size_t>(k)], app.doc.count(k));
    std::string word = formatEvent(e);
    // Cuts the event text to its counter name. For attr, number, bind, new and relation the cut is
    // at the second space, otherwise at the first. "number choose 3" gives "number choose", "attr
    // point colour 2" gives "attr point", "click 1 2" gives "click", and "leave" has no space, so
    // npos keeps it whole.
    word = word.substr(0, word.find(' ', word.rfind("attr", 0) == 0 || word.rfind("number", 0) == 0 ||
                                             word.rfind("bind", 0) == 0 || word.rfind("new", 0) == 0 ||
                                             word.rfind("relation", 0) == 0
                                         ? word.find(' ') + 1
                                         : 0));
    // Menu events are counted by item name, without any quoted path.
    if (e.kind == EventKind::Menu) word = "menu " + e.name;
    ++coverage_.counters["event " + word];
    ++coverage_.counters["mode " + std::to_string(app.currentMode()) + " after an event"];
}

// Runs one event and then does the undo check, coverage counting and cleanup. Dialog events act
// only when their dialog is open, so a script replayed after its dialog failed to open passes over
// them. The file, step count and mode are recorded first for the coverage counters below.
void Driver::run(const Event& e) {
    App& app = *app_;
    testing::RecordingPlatform& p = platform_;
    const std::string fileBefore = app.currentFile;
    const int stepsBefore = app.doc.stepCount;
    const ModeCode modeBefore = app.currentMode();
    switch (e.kind) {
        case EventKind::Menu: runMenu(e); break;
        case EventKind::Click: app.mouseDown(kButtonLeft, 0, e.x, e.y); break;
        case EventKind::Right: app.mouseDown(kButtonRight, 0, e.x, e.y); break;
        // Move presses the left button while moving; Hover moves with no button held.
        case EventKind::Move: app.mouseMove(kButtonLeft, 0, e.x, e.y); break;
        case EventKind::Hover: app.mouseMove(0, 0, e.x, e.y); break;
        case EventKind::Release: app.mouseUp(kButtonLeft, 0, e.x, e.y); break;
        case EventKind::Leave: app.mouseLeave(); break;
        case EventKind::Key:
            // Sends the code of the named key; a name missing from kKeys sends nothing.
            for (const auto& [name, code] : kKeys)
                if (e.name == name) app.keyDown(code, 0);
            break;
        case EventKind::Panel:
            // The text is queued as an open answer in case the panel asks for a file.
            if (e.hasText) p.openAnswers.push_back(filePath(e.text));
            app.panelClick(e.a);
            break;
        case EventKind::Wheel:
            app.wheelZoom(e.a, e.x, e.y);
            break;
        case EventKind::Pan:
            // The pan happens only if a middle-button press at pixel 0,0 starts one.
            if (app.startsPan(kButtonMiddle, 0, 0, 0)) app.panBy(e.a, e.b);
            break;
        case EventKind::Resize:
            // Negative sizes clamp to 0; the generator also produces sizes 0 to 2.
            p.surf.width = std::max(e.a, 0);
            p.surf.height = std::max(e.b, 0);
            app.resize();
            break;
        case EventKind::NumberChoose:
            if (!app.numberDialog.visible) break;
            // e.a goes into selected as it is, so indices one outside each end of the entry list
            // reach numberDialogOk.
            app.numberDialog.selected = e.a;
            numberDialogOk(app);
            break;
        case EventKind::NumberNew:
            if (!app.numberDialog.visible) break;
            // The new-number path: open its half of the dialog, type the text, confirm.
            numberDialogNewHalf(app);
            numberDialogTextChanged(app, e.text);
            numberDialogNewOk(app);
            break;
        case EventKind::NumberCancel:
            if (app.numberDialog.visible) numberDialogCancel(app);
            break;
        case EventKind::FormulaOk:
            if (!app.formulaDialog.visible) break;
            formulaDialogTextChanged(app, e.text);
            formulaDialogOk(app);
            break;
        case EventKind::FormulaCancel:
            if (app.formulaDialog.visible) formulaDialogCancel(app);
            break;
        case EventKind::NumberExisting:
            if (app.numberDialog.visible) numberDialogExistingHalf(app);
            break;
        case EventKind::AttrName:
            if (attributeDialog(app, e.a).visible) attributeSetName(app, e.a, e.text);
            break;
        case EventKind::AttrChoose:
            if (attributeDialog(app, e.a).visible) attributeChoose(app, e.a, comboOf(e.name), e.b);
            break;
        case EventKind::AttrOk:
            if (attributeDialog(app, e.a).visible) attributeOk(app, e.a);
            break;
        case EventKind::AttrCancel:
            if (attributeDialog(app, e.a).visible) attributeCancel(app, e.a);
            break;
        case EventKind::BindKind:
            if (app.bind.visible) bindChooseKind(app, e.a);
            break;
        case EventKind::BindOk:
            if (app.bind.visible) bindKindChosen(app);
            break;
        case EventKind::BindCancel:
            if (app.bind.visible) bindCancel(app);
            break;
        case EventKind::NewYes:
            if (!app.newConstruction.visible) break;
            // When a New prompt stands before a load, the open answer queued for that load was
            // cleared at the end of its event, so it is queued again here from loadAnswer_.
            if (loadAnswer_) p.openAnswers.push_back(*loadAnswer_);
            newConstructionYes(app);
            break;
        case EventKind::NewSave:
            if (!app.newConstruction.visible) break;
            if (e.hasText) p.saveAnswers.push_back(filePath(e.text));
            if (loadAnswer_) p.openAnswers.push_back(*loadAnswer_);
            newConstructionSave(app);
            break;
        case EventKind::NewCancel:
            if (app.newConstruction.visible) newConstructionCancel(app);
            break;
        case EventKind::ViewerClose:
            app.viewer.visible = false;
            p.hideWindow(WindowId::TextViewer);
            break;
        case EventKind::Tick:
            // Each tick advances the test clock by 0.05 and only happens while the frame clock
            // runs; a tick while it stands does nothing.
            if (p.frameClockRunning) app.frameTick(clock_ += 0.05);
            break;
        case EventKind::RelationChoose:
            if (app.relationDialog.visible) relationDialogChoose(app, e.a);
            break;
        case EventKind::RelationNumber:
            if (app.relationDialog.visible) relationDialogNumber(app, e.a, e.b);
            break;
        case EventKind::RelationCheck:
            if (app.relationDialog.visible) relationDialogCheck(app);
            break;
        case EventKind::RelationCounterexample:
            if (app.relationDialog.visible) relationDialogCounterexample(app);
            break;
        case EventKind::RelationClose:
            if (app.relationDialog.visible) relationDialogClose(app);
            break;
        case EventKind::RoundTrip: roundTrip(); break;
        case EventKind::Escape: escapeAll(); break;
    }
    checkUndoAtRest();
    if (app.currentFile != fileBefore) ++coverage_.counters["current file changed"];
    // Each step added by this event is counted by its code, including a step still being built.
    for (int step = stepsBefore + 1; step <= app.doc.stepCount; ++step)
        ++coverage_.counters["step begun: " + std::string(app.doc.step(step).code.view())];
    if (app.currentMode() == mode::kPickBindTarget) ++coverage_.counters["binding targets offered"];
    if (app.drag.pressDragging) ++coverage_.counters["a press dragging its point"];
    if (e.kind == EventKind::Release && modeBefore == mode::kDeform && app.currentMode() != mode::kDeform)
        ++coverage_.counters["a release ending a drag"];
    if (app.drawnMarks.hovered.index != 0) ++coverage_.counters["the pointer over an object"];
    if (!app.drawnMarks.preview.empty()) ++coverage_.counters["a step's objects previewed"];
    count(e);
    // A load that asks before discarding the figure takes its file once answered.
    loadAnswer_.reset();
    // When the New prompt is open for a load, the load's open answer (still queued at this point)
    // is kept for the NewYes or NewSave that answers the prompt.
    if (app.newConstruction.visible && app.newConstruction.then == AfterDiscard::Load && !p.openAnswers.empty())
        loadAnswer_ = p.openAnswers.front();
    // Answers a dialog did not take do not carry over to a later one.
    p.inputAnswers.clear();
    p.openAnswers.clear();
    p.saveAnswers.clear();
    // Keep the logs small; the flag of a non-finite drawing stays.
    p.surf.clearLog();
    p.messages.clear();
    p.inputPrompts.clear();
    p.windowLog.clear();
}

namespace {

// What differs between two files besides their reals: steps, counts, names,
// formulas, colours, forms, flags and bindings. Empty when nothing does.
std::string recordDifference(const std::string& first, const std::string& second) {
    auto a = std::make_unique<Construction>();
    auto b = std::make_unique<Construction>();
    // Reads both texts into fresh constructions; if either fails to read, that is itself the
    // difference.
    if (!readConstructionText(first, *a).ok || !readConstructionText(second, *b).ok) return "a saved file does not read";
    // Equal counts and step counts make the per-index loops below safe for both files.
    if (a->counts != b->counts || a->stepCount != b->stepCount) return "the counts differ";
    for (int s = 1; s <= a->stepCount; ++s) {
        const ConstructionStep &x = a->step(s), &y = b->step(s);
        // Steps must agree in code, inputs and outputs; values computed from them are left out.
        if (x.code.view() != y.code.view() || x.inputs != y.inputs || x.outputs != y.outputs)
            return "step " + std::to_string(s) + " differs";
    }
    for (int i = 1; i <= a->count(kNumber); ++i) {
        const NumberRecord &x = a->number(i), &y = b->number(i);
        if (x.name != y.name || x.formula != y.formula || x.independent != y.independent)
            return "number " + std::to_string(i) + " differs";
    }
    for (int i = 1; i <= a->count(kPoint); ++i) {
        const PointRecord &x = a->point(i), &y = b->point(i);
        // Points agree in name, colours, marker, independence and binding; coordinates and
        // parameter are the reals left out.
        if (x.name != y.name || x.color != y.color || x.locusColor != y.locusColor || x.marker != y.marker ||
            x.independence != y.independence || x.bindingKind != y.bindingKind || x.bindingTarget != y.bindingTarget)
            return "point " + std::to_string(i) + " differs";
    }
    for (int i = 1; i <= a->count(kLine); ++i) {
        const LineRecord &x = a->line(i), &y = b->line(i);
        if (x.name != y.name || x.color != y.color || x.locusColor != y.locusColor || x.lineKind != y.lineKind)
            return "line " + std::to_string(i) + " differs";
    }
    for (int i = 1; i <= a->count(kCircle); ++i) {
        const CircleRecord &x = a->circle(i), &y = b->circle(i);
        if (x.name != y.name || x.color != y.color || x.locusColor != y.locusColor)
            return "circle " + std::to_string(i) + " differs";
    }
    return {};
}

// Whether every replay moves the figure a little: some bound point lies on an
// object built, step by step or through other bindings, from the point itself,
// or lies on a circle whose circumference has shrunk below the point's
// parameter, which a replay brings back by one circumference at a time.
bool replayMoves(const Construction& doc) {
    // id packs a reference into one slot number, kind*(kCapacity+1)+index, and kSlots covers kinds
    // 0 to 3. Point 2 gets kPoint*(kCapacity+1)+2.
    constexpr int kSlots = 4 * (kCapacity + 1);
    const auto id = [](ObjectRef r) { return r.kind * (kCapacity + 1) + r.index; };
    const auto valid = [&](ObjectRef r) {
        return r.kind >= kNumber && r.kind <= kCircle && r.index >= 1 && r.index <= doc.count(r.kind);
    };
    // next holds edges from each valid input of a step to each valid output of the same step;
    // bindings add their edges below.
    std::vector<std::vector<int>> next(kSlots);
    for (int s = 1; s <= doc.stepCount; ++s) {
        const ConstructionStep& step = doc.step(s);
        for (const ObjectRef& in : step.inputs)
            for (const ObjectRef& out : step.outputs)
                if (valid(in) && valid(out)) next[static_cast<std::size_t>(id(in))].push_back(id(out));
    }
    std::vector<int> bound;
    for (int i = 1; i <= doc.count(kPoint); ++i) {
        const PointRecord& p = doc.point(i);
        const ObjectRef target{p.bindingKind, p.bindingTarget};
        // Points with independence 0, a free binding or a target outside the tables are skipped.
        if (p.independence == 0 || p.bindingKind == kFree || !valid(target)) continue;
        if (p.bindingKind == kOnCircle) {
            // A circle of radius 1 has circumference about 6.283, so a bound point with parameter
            // 7 or -0.1 counts as moving.
            const double circumference = 2 * 3.14159265358979 * doc.circle(target.index).radius;
            if (p.parameter < 0 || p.parameter > circumference) return true;
        }
        if (p.bindingKind == kOnLine) {
            // Held at an end of a segment or ray: every replay clamps it anew,
            // and the end it lands on is the line's length along the line,
            // which may differ from the end point in the last place.
            const LineRecord& l = doc.line(target.index);
            const double length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
            const bool fromStart = l.lineKind == kSegment || l.lineKind == kRay;
            const bool toEnd = l.lineKind == kSegment || l.lineKind == kReverseRay;
            // On a segment of length 5 a parameter of 5 or more (within one part in 1e9), or a
            // negative one, sits at a clamped end. Ray and reverse ray each clamp only at their
            // own end.
            if ((fromStart && p.parameter < 0) || (toEnd && p.parameter >= length * (1 - 1e-9))) return true;
            // Through two points that (nearly) coincide, its direction comes from
            // their last places, which the file rounds: the point far along it
            // lands elsewhere after loading.
            const double ends = std::max({std::abs(l.x1), std::abs(l.y1), std::abs(l.x2), std::abs(l.y2), 1e-300});
            // ends is the largest coordinate size, at least 1e-300. With ends 10 and length 1e-6,
            // a parameter of 1 gives 10 > 1 and counts as moving.
            if (std::abs(p.parameter) * ends > 1e6 * length) return true;
        }
        const int self = id({kPoint, static_cast<int16>(i)});
        // Edge from the binding target to the bound point, so a path from a point through steps or
        // bindings back to itself shows up as a cycle.
        next[static_cast<std::size_t>(id(target))].push_back(self);
        bound.push_back(self);
    }
    // Depth-first search from each bound point; reaching the start again means a cycle. seen keeps
    // each slot expanded once per start.
    for (int start : bound) {
        std::vector<bool> seen(kSlots, false);
        std::vector<int> todo = next[static_cast<std::size_t>(start)];
        while (!todo.empty()) {
            const int v = todo.back();
            todo.pop_back();
            if (v == start) return true;
            if (seen[static_cast<std::size_t>(v)]) continue;
            seen[static_cast<std::size_t>(v)] = true;
            for (int w : next[static_cast<std::size_t>(v)]) todo.push_back(w);
        }
    }
    return false;
}

// Alerts that drop beeps and message boxes, so re-analysing a copy shows nothing to the user.
class SilentAlerts : public Alerts {
public:
    void beep() override {}
    void messageBox(std::string_view) override {}
};

// Replaying what a replay left can move a point bound to a circle by a few
// units in the last place (its parameter is wrapped into the circumference
// and turned back into a position), and that travels on; anything a stale plan
// or a skipped step does is far larger.
bool sameValue(double a, double b, double tolerance = 1e-12) {
    // Bitwise equality covers identical NaNs and infinities, which the difference test cannot.
    // Otherwise it is a relative test with a floor of 1: at tolerance 1e-12, 1000 and 1000+5e-10
    // differ by 5e-10 <= 1e-9 and count as the same.
    return std::memcmp(&a, &b, sizeof a) == 0 ||
           std::fabs(a - b) <= tolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Objects built on a tangent through a point that lies on its own circle
// (bound to it, say): the tangent takes the square root of a difference that
// is zero but for the last places, so those few units come out as a millionth
// or so. They are compared to that precision.
std::array<std::array<bool, kCapacity + 1>, 4> fromTangencies(const Construction& doc) {
    // One pass in step order. A step's outputs are marked when an input is marked, or when the
    // step is an L5 step whose point lies within 1e-9·max(1, r) of its circle. A circle of radius
    // 2 about the origin with the point (2,0) gives d - r = 0, so the outputs are marked.
    std::array<std::array<bool, kCapacity + 1>, 4> marked{};
    const auto isMarked = [&](ObjectRef r) {
        return r.kind >= kNumber && r.kind <= kCircle && r.index >= 1 && r.index <= kCapacity &&
               marked[static_cast<std::size_t>(r.kind)][static_cast<std::size_t>(r.index)];
    };
    const auto valid = [&](ObjectRef r, int kind) { return r.kind == kind && r.index >= 1 && r.index <= doc.count(kind); };
    for (int s = 1; s <= doc.stepCount; ++s) {
        const ConstructionStep& step = doc.step(s);
        bool from = false;
        // Only input slots 1 to 5 are examined.
        for (int k = 1; k <= 5; ++k) from = from || isMarked(step.inputs[static_cast<std::size_t>(k)]);
        if (step.op == OpCode::L5 && valid(step.inputs[1], kPoint) && valid(step.inputs[2], kCircle)) {
            const PointRecord& p = doc.point(step.inputs[1].index);
            const CircleRecord& c = doc.circle(step.inputs[2].index);
            const double d = std::hypot(p.x - c.cx, p.y - c.cy);
            from = from || std::fabs(d - c.radius) <= 1e-9 * std::max(1.0, c.radius);
        }
        if (!from) continue;
        for (int k = 1; k <= 5; ++k) {
            const ObjectRef o = step.outputs[static_cast<std::size_t>(k)];
            if (o.kind >= kNumber && o.kind <= kCircle && o.index >= 1 && o.index <= kCapacity)
                marked[static_cast<std::size_t>(o.kind)][static_cast<std::size_t>(o.index)] = true;
        }
    }
    return marked;
}

// Objects whose values come from the last value of an undefined object: a
// formula takes an undefined number's value as it stands (and stays defined),
// a point bound onto an undefined point takes its last place (and stays
// defined), and those values depend on where a replay starts, as an undefined
// object's own values do. Whatever is built on them inherits that, and so does
// whether it is defined at all (x1^x1 overflows for one last value and not for
// another): such objects are not compared.
std::array<std::array<bool, kCapacity + 1>, 4> fromStaleValues(const Construction& doc) {
    std::array<std::array<bool, kCapacity + 1>, 4> stale{};
    const auto isStale = [&](ObjectRef r) {
        return r.kind >= kNumber && r.kind <= kCircle && r.index >= 1 && r.index <= kCapacity &&
               stale[static_cast<std::size_t>(r.kind)][static_cast<std::size_t>(r.index)];
    };
    const auto mark = [&](ObjectRef o) {
        if (o.kind < kNumber || o.kind > kCircle || o.index < 1 || o.index > kCapacity || isStale(o)) return false;
        stale[static_cast<std::size_t>(o.kind)][static_cast<std::size_t>(o.index)] = true;
        return true;
    };
    // Steps and bindings feed each other: repeated until nothing more is marked.
    for (bool marked = true; marked;) {
        marked = false;
        for (int s = 1; s <= doc.stepCount; ++s) {
            const ConstructionStep& step = doc.step(s);
            bool fromStale = false;
            for (int k = 1; k <= 5; ++k) fromStale = fromStale || isStale(step.inputs[static_cast<std::size_t>(k)]);
            const ObjectRef out = step.outputs[1];
            // For a CALC step that outputs a number, every operand of the formula naming an
            // existing number makes the step stale if that number is undefined or already stale.
            if (step.op == OpCode::CALC && out.kind == kNumber && out.index >= 1 && out.index <= doc.count(kNumber)) {
                forEachFormulaOperand(doc.number(out.index).formula.view(), [&](std::string_view operand, char) {
                    const long i = formulaOperandIndex(operand);
                    if (i >= 1 && i <= doc.count(kNumber))
                        fromStale = fromStale || !isDefined(doc.number(static_cast<int>(i)).check) ||
                                    isStale({kNumber, static_cast<int16>(i)});
                });
            }
            if (!fromStale) continue;
            // mark returns true only for a newly marked object, so the outer loop ends after a
            // pass that marks nothing; there are finitely many slots, so it always ends.
            for (int k = 1; k <= 5; ++k) marked = mark(step.outputs[static_cast<std::size_t>(k)]) || marked;
        }
        for (int i = 1; i <= doc.count(kPoint) && i <= kCapacity; ++i) {
            const PointRecord& p = doc.point(i);
            // Bindings whose target index is outside 1 to kCapacity are skipped.
            if (p.bindingKind == kFree || p.bindingTarget < 1 || p.bindingTarget > kCapacity) continue;
            const ObjectRef target{p.bindingKind, p.bindingTarget};
            // A point bound onto an undefined point, or onto anything stale, is stale itself.
            const bool onUndefinedPoint = p.bindingKind == kOnPoint && !isDefined(doc.point(p.bindingTarget).check);
            if (onUndefinedPoint || isStale(target)) marked = mark({kPoint, static_cast<int16>(i)}) || marked;
        }
    }
    return stale;
}

// The oracle of every replay: a fresh analysis and a step-by-step replay of a
// copy give the very values the event left (of defined objects; the rest must
// be undefined there too). A stale replay plan, a skipped
// step or a bound point left where it was fails here even when every other
// invariant holds.
std::optional<Failure> checkReplay(const App& app) {
    // Only at rest or while dragging; other modes may be in the middle of a command.
    if (app.currentMode() != mode::kStandard && app.currentMode() != mode::kDeform) return std::nullopt;
    const Construction& doc = app.doc;
    // Figures that move at every replay would never match, so they are skipped.
    if (replayMoves(doc)) return std::nullopt;
    auto copy = std::make_unique<Construction>(doc);
    // On the copy every nonzero check flag of a number or point is set to kTrue and zeros stay;
    // all kCapacity slots are touched, not only the counted ones.
    for (int i = 1; i <= kCapacity; ++i) {
        if (copy->number(i).check != 0) copy->number(i).check = kTrue;
        if (copy->point(i).check != 0) copy->point(i).check = kTrue;
    }
    SilentAlerts alerts;
    // The copy gets a fresh analysis and then a full recompute, and its values are compared below
    // with what the event left in doc.
    analyseDependencies(*copy, alerts);
    recomputeFigure(*copy, alerts);
    const auto tangencies = fromTangencies(doc);
    const auto differs = [&tangencies](const char* kind, int i, std::initializer_list<double> left,
                                       std::initializer_list<double> right, int16 checkLeft, int16 checkRight) {
        const int k = std::string_view(kind) == "number" ? kNumber
                      : std::string_view(kind) == "point" ? kPoint
                      : std::string_view(kind) == "line"  ? kLine
                                                          : kCircle;
        // Tangency-derived objects get 1e-6, everything else 1e-12.
        const double tolerance = tangencies[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] ? 1e-6 : 1e-12;
        // An undefined object keeps whatever values it last had, which depend
        // on where a replay starts; only whether it is defined must agree.
        bool same = isDefined(checkLeft) == isDefined(checkRight);
        // Values are compared only when both sides are defined, because definedness already had to
        // agree.
        for (auto l = left.begin(), r = right.begin(); same && isDefined(checkLeft) && l != left.end(); ++l, ++r)
            same = sameValue(*l, *r, tolerance);
        if (same) return std::optional<Failure>();
        std::ostringstream detail;
        // 17 significant digits show two different doubles as different text.
        detail.precision(17);
        detail << kind << " " << i << ": the event left";
        for (double v : left) detail << " " << v;
        detail << (isDefined(checkLeft) ? "" : " (undefined)") << ", a fresh replay gives";
        for (double v : right) detail << " " << v;
        detail << (isDefined(checkRight) ? "" : " (undefined)");
        return std::optional<Failure>(Failure{"replay", detail.str()});
    };
    const auto stale = fromStaleValues(doc);
    for (int i = 1; i <= doc.count(kNumber); ++i) {
        const NumberRecord &a = doc.number(i), &b = copy->number(i);
        // Stale objects are skipped whatever their values.
        if (stale[kNumber][static_cast<std::size_t>(i)]) continue;
        if (auto f = differs("number", i, {a.value}, {b.value}, a.check, b.check)) return f;
    }
    for (int i = 1; i <= doc.count(kPoint); ++i) {
        const PointRecord &a = doc.point(i), &b = copy->point(i);
        if (stale[kPoint][static_cast<std::size_t>(i)]) continue;
        if (auto f = differs("point", i, {a.x, a.y, a.parameter}, {b.x, b.y, b.parameter}, a.check, b.check)) return f;
    }
    for (int i = 1; i <= doc.count(kLine); ++i) {
        const LineRecord &a = doc.line(i), &b = copy->line(i);
        if (stale[kLine][static_cast<std::size_t>(i)]) continue;
        if (auto f = differs("line", i, {a.x1, a.y1, a.x2, a.y2, a.dirX, a.dirY}, {b.x1, b.y1, b.x2, b.y2, b.dirX, b.dirY},
                             a.check, b.check))
            return f;
    }
    for (int i = 1; i <= doc.count(kCircle); ++i) {
        const CircleRecord &a = doc.circle(i), &b = copy->circle(i);
        if (stale[kCircle][static_cast<std::size_t>(i)]) continue;
        if (auto f = differs("circle", i, {a.cx, a.cy, a.radius}, {b.cx, b.cy, b.radius}, a.check, b.check)) return f;
    }
    return std::nullopt;
}

}  // namespace

// Compares what the platform shows with a fresh repaint and wraps any difference as a "frame"
// failure.
std::optional<Failure> Driver::checkShownAgainstRepaint() {
    if (auto d = testing::shownDiffersFromRepaint(*app_, platform_)) return Failure{"frame", *d};
    return std::nullopt;
}

// Saves the figure, loads it back, saves it again and compares the two files. The target files are
// removed first, so an existing file afterwards proves this save wrote it.
void Driver::roundTrip() {
    // Only where the file menu is reachable, as for the user.
    if (!reachable("mnuSave") || !reachable("mnuLoad") || app_->inputBlocked()) return;
    testing::RecordingPlatform& p = platform_;
    const fs::path first = folder() / "roundtrip-1.zyl";
    const fs::path second = folder() / "roundtrip-2.zyl";
    fs::remove(first);
    fs::remove(second);
    const auto fail = [&](const char* what) {
        std::string detail = what;
        // The last platform message, if any, is added to the failure detail.
        if (!p.messages.empty()) detail += ": " + p.messages.back();
        pending_ = Failure{"save-load-save", detail};
    };
    // Taken before saving, because loading replaces the document.
    const bool movingBefore = replayMoves(app_->doc);
    p.saveAnswers.push_back(first.string());
    app_->menu("mnuSaveAs");
    if (!fs::exists(first)) return fail("the save wrote no file");
    p.openAnswers.push_back(first.string());
    app_->menu("mnuLoad");
    // A load that succeeds makes the loaded path the current file.
    if (app_->currentFile != first.string()) return fail("the saved file did not load");
    p.saveAnswers.push_back(second.string());
    app_->menu("mnuSaveAs");
    if (!fs::exists(second)) return fail("the second save wrote no file");
    const std::string a = readFile(first), b = readFile(second);
    if (a == b) {
        ++coverage_.counters["round trips compared byte for byte"];
        return;
    }
    // A figure that moves at every replay, the one after loading included, may
    // differ in its reals, never in anything else.
    auto saved = std::make_unique<Construction>();
    // For a figure that a replay moves, the reals may differ and only recordDifference's fields
    // must agree. movingBefore covers the figure as it was, and the reread file covers the figure
    // after loading.
    if (movingBefore || (readConstructionText(a, *saved).ok && replayMoves(*saved))) {
        ++coverage_.counters["round trips of figures a replay still moves"];
        const std::string diff = recordDifference(a, b);
        if (!diff.empty()) pending_ = Failure{"save-load-save", diff};
        return;
    }
    {
        // Reports the first differing byte with 40 bytes before it, 80 in all from each file. At
        // byte 100 both excerpts start at 60; near the start they start at 0.
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        const std::size_t from = at > 40 ? at - 40 : 0;
        pending_ = Failure{"save-load-save", "files differ at byte " + std::to_string(at) + ": ..." +
                                                 a.substr(from, 80) + " / ..." + b.substr(from, 80)};
    }
}

// Backs out of everything: an open number, formula or binding dialog is closed through its cancel,
// and otherwise Esc goes to the window.
void Driver::escapeAll() {
    App& app = *app_;
    // Esc in an open modal-like dialog is its cancel; in the window it goes to the mode.
    for (int i = 0; i < 4 * ModeStack::kTopmost && app.modes.top() > 1; ++i) {
        if (app.numberDialog.visible) numberDialogCancel(app);
        else if (app.formulaDialog.visible) formulaDialogCancel(app);
        else if (app.bind.visible) bindCancel(app);
        else app.keyDown(kKeyEsc, 0);
    }
    // It must end at the base, top 1 in the standard mode; the whole stack is printed on failure.
    if (app.modes.top() != 1 || app.currentMode() != mode::kStandard) {
        std::string stack;
        for (int i = 0; i <= app.modes.top(); ++i) stack += std::to_string(app.modes.entry(i)) + " ";
        pending_ = Failure{"escape", "the mode stack stays at " + stack};
    }
}

// A pending failure from the undo check, roundTrip or escapeAll is reported first and cleared, so
// each is reported once. Then come the invariants, the history check at rest, the repaint
// comparison and the replay oracle, and the first failure wins.
std::optional<Failure> Driver::check() {
    if (pending_) {
        std::optional<Failure> f = pending_;
        pending_.reset();
        return f;
    }
    if (auto f = checkInvariants(*app_, platform_, origin_)) return f;
    // Nothing changes the figure at rest that is not an action to undo.
    if (app_->currentMode() == mode::kStandard && figureDiffersFromHistory(*app_))
        return Failure{"history", "nothing is in progress, and the figure differs from where the next action starts"};
    if (auto f = checkShownAgainstRepaint()) return f;
    return checkReplay(*app_);
}

// Replays a script on a fresh Driver and stops at the first failing event, recording its index;
// without a failure the outcome stays empty.
Outcome replay(const std::vector<Event>& events) {
    Driver driver;
    Outcome outcome;
    for (std::size_t i = 0; i < events.size(); ++i) {
        driver.run(events[i]);
        if (auto f = driver.check()) {
            outcome.failure = f;
            outcome.failedAt = i;
            return outcome;
        }
    }
    return outcome;
}

// ------------------------------------------------------------ generator

namespace {

// Leaf items of the menu bar (those that do something when chosen).
const std::vector<std::string_view>& leafItems() {
    // Built once. A leaf is an item that is no item's parent and has a parent itself, so top-level
    // menus are left out.
    static const std::vector<std::string_view> leaves = [] {
        std::set<std::string_view> parents;
        for (const MenuItem& item : menuTable()) parents.insert(item.parent);
        std::vector<std::string_view> out;
        for (const MenuItem& item : menuTable())
            if (!parents.count(item.name) && !item.parent.empty()) out.push_back(item.name);
        return out;
    }();
    return leaves;
}

// How often a user reaches for an item, relative to the others.
double menuWeight(std::string_view item, const App& app) {
    // Weights are relative, for discrete_distribution. Free points are favoured (40) while a
    // figure has fewer than 4 points, so that figures get built, and drop to 8 after that.
    if (item == "mnuPnewFreeP") return app.doc.count(kPoint) < 4 ? 40 : 8;
    if (item == "mnuExit") return 0.2;
    if (item == "mnuBench") return 0.3;
    if (item == "mnuNew") return 0.6;
    if (item == "mnuLoad") return 1.5;
    if (item == "mnuSave" || item == "mnuSaveAs") return 0.75;
    if (item == "mnuCundo" || item == "mnuMundo" || item == "mnuCredo" || item == "mnuMredo") return 2.5;
    if (item == "mnuEundo" || item == "mnuEredo") return 3;
    if (item == "mnuDeform1Pt") return 4;
    if (item == "mnuEboundedPt") return 4;
    if (item.rfind("mnuEbasic", 0) == 0 || item.rfind("mnuLocusSet", 0) == 0) return 1.5;
    if (item.rfind("mnuZoom", 0) == 0) return 0.7;
    return 1;
}

// Texts for number prompts: valid counts, edge reals, out-of-range and malformed input.
constexpr const char* kNumberTexts[] = {
    "2", "3", "4", "5", "6", "7", "0", "-1", "-3", "2.5", "30", "31", "100", "1e9", "-1e9", "1e308",
    "-1e308", "1e-320", "abc", "", "  7 ", "３", "1e400", "nan", "inf", "0.0001", "-0", "12345678901234567890",
    "3.5", "2.4999", "1,5", "+4", "-2.5e1", ".5",
};

// Object names of unusual shapes for the attribute dialogs' name field.
constexpr const char* kNames[] = {
    "A", "", "P'", "中点", "\"q\"", "a,b", "x@y", "@@", "0123456789abcdef", "長い名前の点です二十文字を超える名前です",
    " trailing  ", "\t", "é",
};

// Scratch-folder names for saves and later loads.
constexpr const char* kSavedFiles[] = {"a.zyl", "b.zyl", "c.zyl"};
// Paths with a folder, which filePath resolves under the source tree.
constexpr const char* kExamples[] = {
    "examples/angle-trisection.zyl", "examples/circle-inversion.zyl", "examples/common-tangents.zyl",
    "examples/complex-multiplication.zyl", "examples/euler-line.zyl", "examples/formula-over-measurements.zyl",
    "examples/nine-point-circle.zyl", "examples/regular-hexagon.zyl", "examples/simson-line.zyl",
    "examples/tangents-from-point.zyl", "examples/triangle-centres.zyl",
};

// Rounds to four decimals, 1.23456 to 1.2346, so positions in a script stay short; numberToken
// then writes them exactly.
double rounded(double v) { return std::round(v * 10000) / 10000; }

Event eventOf(EventKind kind) {
    Event e;
    e.kind = kind;
    return e;
}

bool isPickMode(ModeCode m) {
    return m == mode::kPickDrag || m == mode::kPickInput || m == mode::kPickEdit || m == mode::kPickBindPoint ||
           m == mode::kPickBindTarget;
}

}  // namespace

// Returns 0 to n-1 by taking the generator's output modulo n, and 0 for n <= 1.
int Generator::below(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

// True with probability p.
bool Generator::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

// Converts a pixel column to a world x, rounded like every generated position.
double Generator::worldX(const App& app, double column) const { return rounded(app.view.pixelToWorldX(column)); }
double Generator::worldY(const App& app, double row) const { return rounded(app.view.pixelToWorldY(row)); }

// A position: on an existing object, in the window, far outside it, or where the last one was.
void Generator::position(const App& app, Event& e) {
    const Construction& doc = app.doc;
    // Clamped to 1, so a window resized to 0 still gives a range to draw from.
    const int w = std::max(app.platform.surface().clientWidth(), 1);
    const int h = std::max(app.platform.surface().clientHeight(), 1);
    // 40% on an object when one exists, 48% in the window or up to 20 pixels outside it, 7% up to
    // ten windows away, and 5% repeating the last position.
    const int r = below(100);
    if (r < 40 && doc.count(kPoint) + doc.count(kLine) + doc.count(kCircle) > 0) {
        // Retries kinds until one has objects; the test above ensures that at least one kind has
        // objects.
        for (;;) {
            const int kind = kPoint + below(3);
            if (doc.count(kind) == 0) continue;
            const int i = 1 + below(doc.count(kind));
            if (kind == kPoint) {
                e.x = doc.point(i).x;
                e.y = doc.point(i).y;
            } else if (kind == kLine) {
                const LineRecord& l = doc.line(i);
                // t is one of -0.5, 0, 0.5, 1 and 1.5: before the first end, each end, the
                // midpoint and past the second end.
                const double t = below(5) * 0.5 - 0.5;
                e.x = l.x1 + t * (l.x2 - l.x1);
                e.y = l.y1 + t * (l.y2 - l.y1);
            } else {
                const CircleRecord& c = doc.circle(i);
                // Either the centre or the point on the circle straight to its right.
                e.x = c.cx + (chance(0.5) ? c.radius : 0);
                e.y = c.cy;
            }
            break;
        }
        if (chance(0.3)) {
            // In 30% of cases the position moves by up to 10 pixels each way, converted to world
            // units.
            e.x = rounded(e.x + (below(21) - 10) * app.view.unitsPerPixel);
            e.y = rounded(e.y + (below(21) - 10) * app.view.unitsPerPixel);
        }
    } else if (r < 88) {
        e.x = worldX(app, below(w + 40) - 20);
        e.y = worldY(app, below(h + 40) - 20);
    } else if (r < 95) {
        e.x = worldX(app, below(20 * w) - 10 * w);
        e.y = worldY(app, below(20 * h) - 10 * h);
    } else {
        e.x = lastX_;
        e.y = lastY_;
    }
    // Huge coordinates can produce non-finite values, which are replaced by the origin before
    // being remembered.
    if (!std::isfinite(e.x) || !std::isfinite(e.y)) e.x = e.y = 0;
    lastX_ = e.x;
    lastY_ = e.y;
}

// Picks uniformly among the list, so a key listed twice is chosen twice as often.
Event Generator::keyEvent(std::initializer_list<const char*> keys) {
    Event e;
    e.kind = EventKind::Key;
    e.name = *(keys.begin() + below(static_cast<int>(keys.size())));
    return e;
}

std::string Generator::fileToLoad() {
    const int r = below(100);
    // 45% an example, 35% a saved name, 8% bad.zyl, 6% a missing file and 6% the folder named like
    // a file.
    if (r < 45) return kExamples[below(static_cast<int>(std::size(kExamples)))];
    if (r < 80) return kSavedFiles[below(3)];
    if (r < 88) return "bad.zyl";
    if (r < 94) return "missing.zyl";
    return "folder.zyl";
}

std::string Generator::fileToSave() {
    const int r = below(100);
    // 85% a saved name, 8% the folder, 7% a path in a missing folder.
    if (r < 85) return kSavedFiles[below(3)];
    if (r < 93) return "folder.zyl";
    return "no-such-folder/x.zyl";
}

// Chooses among the reachable leaf items by weight, and falls back to mnuVersion when none is
// reachable. 90% of loads, saves and input prompts get an answer; the rest get none, as if the
// dialog were dismissed.
Event Generator::menuEvent(const Driver& driver) {
    const App& app = driver.app();
    std::vector<std::string_view> items;
    std::vector<double> weights;
    for (std::string_view item : leafItems()) {
        if (!driver.reachable(item)) continue;
        items.push_back(item);
        weights.push_back(menuWeight(item, app));
    }
    Event e;
    e.kind = EventKind::Menu;
    if (items.empty()) {
        e.name = "mnuVersion";
        return e;
    }
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
    e.name = std::string(items[choose(rng_)]);
    if (e.name == "mnuLoad" && chance(0.9)) {
        e.text = fileToLoad();
        e.hasText = true;
    } else if ((e.name == "mnuSave" || e.name == "mnuSaveAs") && chance(0.9)) {
        e.text = fileToSave();
        e.hasText = true;
    } else if (isInputBoxItem(e.name) && chance(0.9)) {
        e.text = kNumberTexts[below(static_cast<int>(std::size(kNumberTexts)))];
        e.hasText = true;
    }
    return e;
}

Event Generator::numberEvent(const App& app) {
    Event e;
    const int r = below(100);
    // 8% cancel, 4% the existing-number half, 33% choose (when there are entries), and new
    // otherwise.
    if (r < 8) {
        e.kind = EventKind::NumberCancel;
    } else if (r < 12) {
        e.kind = EventKind::NumberExisting;
    } else if (r < 45 && !app.numberDialog.entries.empty()) {
        e.kind = EventKind::NumberChoose;
        // From -1 to the entry count, one outside each end; with 3 entries the choice is -1 to 3.
        e.a = below(static_cast<int>(app.numberDialog.entries.size()) + 2) - 1;
    } else {
        e.kind = EventKind::NumberNew;
        e.hasText = true;
        // Mostly small counts, so that composite commands get built.
        e.text = chance(0.5) ? std::to_string(2 + below(5)) : kNumberTexts[below(static_cast<int>(std::size(kNumberTexts)))];
    }
    return e;
}

Event Generator::attributeEvent(const App& app) {
    std::vector<int> open;
    for (int k = kPoint; k <= kCircle; ++k)
        if ((k == kPoint ? app.attributes.point : k == kLine ? app.attributes.line : app.attributes.circle).visible)
            open.push_back(k);
    Event e;
    // Picks among the open dialogs' kinds, or kPoint when none is open; run then ignores the
    // event.
    e.a = open.empty() ? kPoint : open[static_cast<std::size_t>(below(static_cast<int>(open.size())))];
    const int r = below(100);
    if (r < 20) {
        e.kind = EventKind::AttrName;
        e.text = kNames[below(static_cast<int>(std::size(kNames)))];
        e.hasText = true;
    } else if (r < 70) {
        constexpr const char* kCombos[] = {"colour", "locus", "kind", "independent"};
        e.kind = EventKind::AttrChoose;
        e.name = kCombos[below(4)];
        // Combo values from -1 to 8, including one below the first entry.
        e.b = below(10) - 1;
    } else if (r < 90) {
        e.kind = EventKind::AttrOk;
    } else {
        e.kind = EventKind::AttrCancel;
    }
    return e;
}

Event Generator::bindEvent() {
    Event e;
    const int r = below(100);
    if (r < 45) {
        e.kind = EventKind::BindKind;
        // Kinds from -1 to 4.
        e.a = below(6) - 1;
    } else if (r < 85) {
        e.kind = EventKind::BindOk;
    } else {
        e.kind = EventKind::BindCancel;
    }
    return e;
}

Event Generator::relationEvent(const App& app) {
    Event e;
    const int r = below(100);
    if (r < 30) {
        e.kind = EventKind::RelationChoose;
        // From -1 to the kind count, one outside each end.
        e.a = below(static_cast<int>(relationKinds().size()) + 2) - 1;
    } else if (r < 45) {
        e.kind = EventKind::RelationNumber;
        // Number slot 1 or 2, with an entry index from -1 to the entry count.
        e.a = 1 + below(2);
        e.b = below(static_cast<int>(app.relationDialog.numberEntries.size()) + 2) - 1;
    } else if (r < 80) {
        e.kind = EventKind::RelationCheck;
    } else if (r < 95) {
        e.kind = EventKind::RelationCounterexample;
    } else {
        e.kind = EventKind::RelationClose;
    }
    return e;
}

Event Generator::newEvent() {
    Event e;
    const int r = below(100);
    // 55% yes, 20% save (with a path 85% of the time) and 25% cancel.
    if (r < 55) {
        e.kind = EventKind::NewYes;
    } else if (r < 75) {
        e.kind = EventKind::NewSave;
        if (chance(0.85)) {
            e.text = fileToSave();
            e.hasText = true;
        }
    } else {
        e.kind = EventKind::NewCancel;
    }
    return e;
}

// Open dialogs are served first, in this order and each with its own probability, and then the
// animation mode. After that, out of 1000: 8 round trips, 6 escapes, 12 view changes, 3 resizes, 5
// panel clicks and 8 right clicks, and the remaining 958 depend on the mode.
Event Generator::next(const Driver& driver) {
    const App& app = driver.app();
    const bool attributeOpen = app.attributes.point.visible || app.attributes.line.visible || app.attributes.circle.visible;
    if (app.numberDialog.visible && chance(0.85)) return numberEvent(app);
    if (app.formulaDialog.visible && chance(0.85)) {
        // Formulas that read, that name a missing number, and that do not read.
        static constexpr const char* kFormulas[] = {"x1", "x1+x1*x1", "x1^x1-x1/x1", "x2-x1", "x31", "x1+", "y1", ""};
        Event e;
        e.kind = chance(0.2) ? EventKind::FormulaCancel : EventKind::FormulaOk;
        e.text = kFormulas[below(static_cast<int>(std::size(kFormulas)))];
        // A cancel carries no text, so its script line is just "formula cancel".
        e.hasText = e.kind == EventKind::FormulaOk;
        return e;
    }
    if (app.bind.visible && chance(0.8)) return bindEvent();
    if (app.newConstruction.visible && chance(0.4)) return newEvent();
    if (attributeOpen && chance(0.35)) return attributeEvent(app);
    if (app.viewer.visible && chance(0.05)) return eventOf(EventKind::ViewerClose);
    if (app.relationDialog.visible && app.currentMode() == mode::kStandard && chance(0.3)) return relationEvent(app);
    if (app.currentMode() == mode::kAnimate) {
        if (chance(0.6)) return eventOf(EventKind::Tick);
        if (chance(0.5)) return keyEvent({"Up", "Down", "Left", "Right", "Enter", "Enter", "Esc"});
    }

    Event e;
    const int r = below(1000);
    // 0 to 7.
    if (r < 8) return eventOf(EventKind::RoundTrip);
    if (r < 14) return eventOf(EventKind::Escape);
    if (r >= 988) {
        // The view: zoom about a point of the window, or a pan of up to a window's size.
        if (chance(0.5)) {
            e.kind = EventKind::Wheel;
            // One to three steps in either direction.
            e.a = chance(0.5) ? 1 + below(3) : -1 - below(3);
            position(app, e);
        } else {
            e.kind = EventKind::Pan;
            // Pans from -400 to 400 by -300 to 300.
            e.a = below(801) - 400;
            e.b = below(601) - 300;
        }
        return e;
    }
    if (r < 17) {
        e.kind = EventKind::Resize;
        // One time in ten each side is 0 to 2 pixels, otherwise 100 to 799 wide or 100 to 599
        // high.
        e.a = below(10) == 0 ? below(3) : 100 + below(700);
        e.b = below(10) == 0 ? below(3) : 100 + below(500);
        return e;
    }
    if (r < 22) {
        e.kind = EventKind::Panel;
        // Panels 1 to 4; panel 2 gets a file to load 70% of the time.
        e.a = 1 + below(4);
        if (e.a == 2 && chance(0.7)) {
            e.text = fileToLoad();
            e.hasText = true;
        }
        return e;
    }
    if (r < 30) {
        e.kind = EventKind::Right;
        position(app, e);
        return e;
    }

    const ModeCode m = app.currentMode();
    const int s = below(100);
    // In pick modes: 40% clicks, 40% keys with Enter favoured, then hover, drag, release, leave
    // and finally menus.
    if (isPickMode(m)) {
        if (s < 40) {
            e.kind = EventKind::Click;
            position(app, e);
            return e;
        }
        if (s < 80) return keyEvent({"Enter", "Enter", "Enter", "Down", "Up", "Down", "Esc", "Left", "A"});
        if (s < 85) return pointerEvent(app, EventKind::Hover);
        // A press on a point moved with the button held drags it.
        if (s < 89) return pointerEvent(app, EventKind::Move);
        if (s < 92) return pointerEvent(app, EventKind::Release);
        if (s < 93) return eventOf(EventKind::Leave);
        return menuEvent(driver);
    }
    // Placing a point: 55% clicks, 20% keys, 7% hovers, 2% leaves and 16% menus.
    if (m == mode::kPlacePoint) {
        if (s < 55) return pointerEvent(app, EventKind::Click);
        if (s < 75) return keyEvent({"Up", "Down", "Left", "Right", "Enter", "Esc", "A"});
        if (s < 82) return pointerEvent(app, EventKind::Hover);
        if (s < 84) return eventOf(EventKind::Leave);
        return menuEvent(driver);
    }
    // Dragging: mostly moves, then keys, hovers, releases and leaves, and 7% menus.
    if (m == mode::kDeform) {
        if (s < 45) return pointerEvent(app, chance(0.8) ? EventKind::Move : EventKind::Click);
        if (s < 80) return keyEvent({"Up", "Down", "Left", "Right", "Up", "Right", "Esc", "Enter"});
        if (s < 85) return pointerEvent(app, EventKind::Hover);
        if (s < 92) return pointerEvent(app, EventKind::Release);
        if (s < 93) return eventOf(EventKind::Leave);
        return menuEvent(driver);
    }
    // The standard mode and the modes a dialog holds.
    if (s < 70) return menuEvent(driver);
    if (s < 85) return pointerEvent(app, EventKind::Click);
    if (s < 93) return keyEvent({"Up", "Down", "Left", "Right", "Enter", "Esc"});
    if (s < 96) return pointerEvent(app, chance(0.5) ? EventKind::Move : EventKind::Hover);
    if (s < 99) return pointerEvent(app, EventKind::Release);
    return eventOf(EventKind::Leave);
}

Event Generator::pointerEvent(const App& app, EventKind kind) {
    Event e;
    e.kind = kind;
    position(app, e);
    return e;
}

// Generates and runs events until one fails or count is reached. The failing event is the last one
// stored, and coverage is returned even after a failure.
SessionResult runSession(std::uint64_t seed, std::size_t count) {
    SessionResult result;
    Driver driver;
    Generator generator(seed);
    for (std::size_t i = 0; i < count; ++i) {
        result.events.push_back(generator.next(driver));
        driver.run(result.events.back());
        if (auto f = driver.check()) {
            result.outcome.failure = f;
            result.outcome.failedAt = i;
            break;
        }
    }
    result.coverage = driver.coverage();
    return result;
}

// ------------------------------------------------------------ shrinking

std::vector<Event> shrink(std::vector<Event> events, const FailurePredicate& fails) {
    // A short tail often suffices: the state that fails is built near the end.
    for (std::size_t tail = 16; tail < events.size(); tail *= 2) {
        // Tries tails of 16, 32, 64 and so on, each shorter than the list, and keeps the first
        // that fails; with 100 events that means 16, 32 and 64.
        std::vector<Event> candidate(events.end() - static_cast<std::ptrdiff_t>(tail), events.end());
        if (fails(candidate)) {
            events = std::move(candidate);
            break;
        }
    }
    // Remove chunks, halving their size down to single events.
    for (std::size_t chunk = std::max<std::size_t>(events.size() / 2, 1);; chunk /= 2) {
        // Chunks start at half the list and halve down to 1. At each size, passes repeat while any
        // removal succeeds.
        bool removedAny = true;
        while (removedAny) {
            removedAny = false;
            for (std::size_t start = 0; start < events.size();) {
                std::vector<Event> candidate;
                candidate.reserve(events.size());
                candidate.insert(candidate.end(), events.begin(), events.begin() + static_cast<std::ptrdiff_t>(start));
                const std::size_t end = std::min(start + chunk, events.size());
                candidate.insert(candidate.end(), events.begin() + static_cast<std::ptrdiff_t>(end), events.end());
                // After a removal start stays put, because the next chunk has moved into place.
                // The empty list is never tried.
                if (!candidate.empty() && fails(candidate)) {
                    events = std::move(candidate);
                    removedAny = true;
                } else {
                    start += chunk;
                }
            }
        }
        // Ends after the passes with single events.
        if (chunk == 1) break;
    }
    return events;
}

std::vector<Event> shrink(std::vector<Event> events, const std::string& invariant) {
    // Nothing after the failing event matters.
    const Outcome first = replay(events);
    if (!first.failure || first.failure->invariant != invariant) return events;
    events.resize(first.failedAt + 1);
    return shrink(std::move(events), [&](const std::vector<Event>& list) {
        const Outcome o = replay(list);
        return o.failure && o.failure->invariant == invariant;
    });
}

}  // namespace zylen::robustness
