#pragma once
// Random sessions: events a user can give the window, as readable lines, a
// driver that gives them to the application object on the recording platform
// and checks the invariants after each one, a seeded generator and a shrinker
// that cuts a failing list down to the events that still make it fail.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "recording_platform.hpp"
#include "shell/app.hpp"
#include "shell/display_memory.hpp"

namespace zylen::robustness {

// A file answer is a plain name in the session's scratch folder ("a.zyl"; also
// "bad.zyl", a refused file, and "folder.zyl", a folder), a path in the source
// tree ("examples/euler-line.zyl") or an absolute path.
enum class EventKind {
    Menu,        // menu NAME ["answer"]   the answer goes to the input box or file dialog it opens
    Click,       // click X Y              left button press at a world position
    Right,       // right X Y              right button press (Esc)
    Move,        // move X Y               mouse move with the left button held
    Hover,       // hover X Y              mouse move, no button
    Key,         // key Up|Down|Left|Right|Enter|Esc|A
    Panel,       // panel N ["answer"]     click on status panel N
    Resize,      // resize W H             client area in pixels
    Wheel,       // wheel STEPS X Y        wheel notches (> 0 in) at a world position
    Pan,         // pan DX DY              a middle-button drag of DX, DY pixels
    NumberChoose,    // number choose I    select entry I (may be outside the list) and OK
    NumberNew,       // number new "TEXT"  new-number half, type TEXT, OK
    NumberCancel,    // number cancel
    NumberExisting,  // number existing    back to the existing-number half
    FormulaOk,       // formula ok "TEXT"  type TEXT in "数式" and OK
    FormulaCancel,   // formula cancel
    AttrName,    // attr point|line|circle name "TEXT"
    AttrChoose,  // attr KIND colour|locus|kind|independent POS
    AttrOk,      // attr KIND ok
    AttrCancel,  // attr KIND cancel
    BindKind,    // bind kind POS
    BindOk,      // bind ok
    BindCancel,  // bind cancel
    NewYes,      // new yes
    NewSave,     // new save ["file"]
    NewCancel,   // new cancel
    ViewerClose, // viewer close
    Tick,        // tick        a frame of the frame clock, a twentieth of a second after the last (while it runs)
    RelationChoose,          // relation choose POS     a relation chosen in "関係を調べる"
    RelationNumber,          // relation number WHICH POS   ComboNumber1 or 2
    RelationCheck,           // relation check          "調べる"
    RelationCounterexample,  // relation counterexample
    RelationClose,           // relation close
    RoundTrip,   // roundtrip   save, load, save again: the two files must be equal
    Escape,      // escape      Esc (and the dialogs' cancel) until the stack is back to 2, 2
};

struct Event {
    EventKind kind = EventKind::Key;
    std::string name;    // menu item, key name, attribute combo
    std::string text;    // answer or typed text
    bool hasText = false;
    double x = 0, y = 0;
    int a = 0;           // entry, position, panel, object kind, width
    int b = 0;           // height
};

std::string formatEvent(const Event& event);
// Parses one line; nullopt for a line that is no event (blank, comment, error).
std::optional<Event> parseEvent(const std::string& line, std::string* error = nullptr);
std::string formatEvents(const std::vector<Event>& events);
std::vector<Event> parseEvents(const std::string& text, std::string* error = nullptr);

struct Failure {
    std::string invariant;  // short name, kept while shrinking
    std::string detail;
};

// Figures made by the commands number their objects densely, each made by one
// step after the objects it reads; a file from elsewhere need not.
enum class Origin { Commands, AnyFile };

// What sessions reached, for the report of long runs.
struct Coverage {
    std::map<std::string, std::uint64_t> counters;
    int mostSteps = 0;
    std::array<int, 4> mostObjects{};
    void merge(const Coverage& other);
    std::string text() const;
};

// One application object on the recording platform with its own scratch folder.
class Driver {
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Gives the event to the application as the window would; events for a
    // dialog that is not open, or for a menu item its menu does not reach, do nothing.
    void run(const Event& event);
    // The invariants after an event (and the checks of roundtrip and escape).
    std::optional<Failure> check();

    App& app() { return *app_; }
    const App& app() const { return *app_; }
    testing::RecordingPlatform& platform() { return platform_; }
    bool reachable(std::string_view item) const;
    const Coverage& coverage() const { return coverage_; }
    // Loads files from elsewhere: the checks of figures made by commands are left out.
    void acceptAnyFile() { origin_ = Origin::AnyFile; }

private:
    void count(const Event& event);
    Coverage coverage_;
    Origin origin_ = Origin::Commands;
    void runMenu(const Event& event);
    // Undo of what was done since the last moment nothing was in progress, and redo.
    void checkUndoAtRest();
    struct RestPoint {
        std::string text;  // the construction file
        RememberedDisplay look;
        std::uint64_t pushed = 0;
        std::size_t undoable = 0;
        std::uint64_t restarts = 0;
        bool valid = false;
    };
    RestPoint rest_;
    void roundTrip();
    void escapeAll();
    // What the window shows must be what drawing the same state afresh shows.
    std::optional<Failure> checkShownAgainstRepaint();
    std::string filePath(const std::string& token);
    const std::filesystem::path& folder();  // made on first use
    std::optional<Failure> pending_;  // found while running roundtrip or escape
    std::optional<std::string> loadAnswer_;  // the file of a load that asks first
    double clock_ = 0;  // seconds of the frame clock

    testing::RecordingPlatform platform_;
    std::unique_ptr<App> app_;
    std::filesystem::path dir_;
};

// Invariants of the document, the mode stack, the dialogs and the drawing.
std::optional<Failure> checkInvariants(const App& app, const testing::RecordingPlatform& platform,
                                       Origin origin = Origin::Commands);

// Runs the events on a fresh driver; the first failure with the event index.
struct Outcome {
    std::optional<Failure> failure;
    std::size_t failedAt = 0;
};
Outcome replay(const std::vector<Event>& events);

// The next event a user might give in the present state.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}
    Event next(const Driver& driver);

private:
    int below(int n);
    bool chance(double p);
    double worldX(const App& app, double column) const;
    double worldY(const App& app, double row) const;
    void position(const App& app, Event& event);
    Event menuEvent(const Driver& driver);
    Event numberEvent(const App& app);
    Event attributeEvent(const App& app);
    Event bindEvent();
    Event relationEvent(const App& app);
    Event newEvent();
    Event keyEvent(std::initializer_list<const char*> keys);
    std::string fileToLoad();
    std::string fileToSave();
    std::mt19937_64 rng_;
    double lastX_ = 0, lastY_ = 0;
};

// Events of a seeded session of `count` events, stopping at the first failure.
struct SessionResult {
    std::vector<Event> events;
    Outcome outcome;
    Coverage coverage;
};
SessionResult runSession(std::uint64_t seed, std::size_t count);

// The shortest list found for which `fails` still holds (removing chunks, then
// single events, while it does).
using FailurePredicate = std::function<bool(const std::vector<Event>&)>;
std::vector<Event> shrink(std::vector<Event> events, const FailurePredicate& fails);
// The same for a replay that fails with the given invariant.
std::vector<Event> shrink(std::vector<Event> events, const std::string& invariant);

}  // namespace zylen::robustness
