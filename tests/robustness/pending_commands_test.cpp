// The menus stay enabled while a command waits for a click (modes 13, 15, 28,
// 40, 51, 52, 53, 61, 63): every item that starts a command ends the waiting
// one first, so the window is then exactly where the item leaves it from the
// standard mode; the other items leave the waiting command as it was. The
// commands that work during a drag keep the drag mode below them. A running
// animation (60) stops at any item but its speed controls.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/animation.hpp"
#include "session_events.hpp"
#include "shell/menu_table.hpp"

namespace zylen::robustness {
namespace {

// Triangle ABC with the line AB, the circle about A through B, a point D on
// it and a number.
constexpr const char* kFigure =
    "menu mnuPnewFreeP\nclick 0 0\nclick 4 0\nclick 0 3\nkey Esc\n"
    "menu mnlL2P\nkey Enter\nkey Enter\n"
    "menu mnuC2P\nkey Enter\nkey Down\nkey Enter\n"
    "menu mnuPboundC\nkey Enter\nclick 0 5\n"
    "menu mnuMdis2P\nkey Enter\nkey Enter\n";

struct Pending {
    const char* name;
    const char* events;
    const char* stack;  // what it leaves waiting
};

constexpr Pending kPending[] = {
    {"construction input (15)", "menu mnuPgaishin\nkey Enter\n", "2 2 17 15 "},
    {"polygon vertex (15)", "menu mnuSpolygon\nnumber new \"3\"\nkey Enter\n", "2 2 17 15 "},
    {"free point (28)", "menu mnuPnewFreeP\nkey Left\n", "2 2 28 "},
    {"point to drag (13)", "menu mnuDeform1Pt\n", "2 2 6 13 "},
    {"dragging (6)", "menu mnuDeform1Pt\nkey Enter\n", "2 2 6 "},
    {"object to edit (40)", "menu mnuEbasicLine\n", "2 2 43 40 "},
    {"attribute dialog open", "menu mnuEbasicPt\nkey Enter\n", "2 2 "},
    {"point to bind (52)", "menu mnuEboundedPt\n", "2 2 51 52 "},
    {"point to run (61)", "menu mnuAnimate\n", "2 2 60 61 "},
    {"running (60)", "menu mnuAnimate\nkey Enter\ntick\ntick\n", "2 2 60 "},
    {"objects of a relation (63)", "menu mnuMcheck\nrelation check\nkey Enter\n", "2 2 62 63 "},
    {"binding dialog (51)", "menu mnuEboundedPt\nkey Down\nkey Enter\n", "2 2 51 "},
    {"binding target (53)", "menu mnuEboundedPt\nkey Enter\nbind kind 2\nbind ok\n", "2 2 53 53 "},
};

// Items that do not start a command: they act within the present mode.
const std::set<std::string> kWithinTheMode = {
    "mnuZoomIn", "mnuZoomOut", "mnuZoomDefault", "mnuLocusOn", "mnuLocusOff", "mnuLocusReset",
    "mnuOchrDisp", "mnuOAxis", "mnuOmovablePt", "mnuWidth", "mnuFont", "mnuKeta", "mnuEditFigDataView", "mnuEcallHis",
    "mnuBench", "mnuVersion", "mnuEbasicNum",
    "mnuZoomFit", "mnuHelpGuide", "mnuSavePicture", "mnuCopyPicture", "mnuAnimFaster", "mnuAnimSlower",
};

// Items whose commands stack over a drag and return to it.
const std::set<std::string> kOverTheDrag = {
    "mnuNew", "mnuExit", "mnuLoad", "mnuLocusSetP", "mnuLocusSetL", "mnuLocusSetC",
    "mnuEbasicPt", "mnuEbasicLine", "mnuEbasicCircle", "mnuEboundedPt",
};

std::vector<std::string> leafItems() {
    std::set<std::string_view> parents;
    for (const MenuItem& item : menuTable()) parents.insert(item.parent);
    std::vector<std::string> out;
    for (const MenuItem& item : menuTable())
        if (!item.parent.empty() && !parents.count(item.name) && !item.alwaysDisabled) out.emplace_back(item.name);
    return out;
}

std::string stackText(const App& app) {
    std::string out;
    for (int i = 0; i <= app.modes.top(); ++i) out += std::to_string(app.modes.entry(i)) + " ";
    return out;
}

// Runs a script on the driver; false (with a test failure) when an invariant breaks.
bool runAll(Driver& driver, const std::string& script) {
    for (const Event& e : parseEvents(script)) {
        driver.run(e);
        if (auto f = driver.check()) {
            ADD_FAILURE() << formatEvent(e) << ": " << f->invariant << ": " << f->detail;
            return false;
        }
    }
    return true;
}

TEST(PendingCommands, AMenuCommandEndsTheWaitingOneFirst) {
    // Where each item leaves the window from the standard mode.
    std::map<std::string, std::string> fromStandard;
    for (const std::string& item : leafItems()) {
        Driver standard;
        if (!runAll(standard, std::string(kFigure) + "menu " + item + "\n")) return;
        fromStandard[item] = stackText(standard.app());
    }
    for (const Pending& pending : kPending) {
        SCOPED_TRACE(pending.name);
        for (const std::string& item : leafItems()) {
            SCOPED_TRACE(item);
            Driver waiting;
            if (!runAll(waiting, std::string(kFigure) + pending.events)) return;
            ASSERT_EQ(stackText(waiting.app()), pending.stack);
            if (!waiting.reachable(item)) continue;
            const std::string before = stackText(waiting.app());
            const std::string menu = "menu " + item + "\n";
            if (!runAll(waiting, menu)) return;
            const bool dragging = before.rfind("2 2 6 ", 0) == 0;
            const bool running = before == "2 2 60 ";
            const std::string expected = running ? (isAnimationControl(item) ? before : fromStandard[item])
                                         : kWithinTheMode.count(item)          ? before
                                         : dragging && kOverTheDrag.count(item) ? "2 2 6 " + fromStandard[item].substr(4)
                                                                                 : fromStandard[item];
            EXPECT_EQ(stackText(waiting.app()), expected);
            if (!runAll(waiting, "escape\n")) return;
        }
    }
}

}  // namespace
}  // namespace zylen::robustness
