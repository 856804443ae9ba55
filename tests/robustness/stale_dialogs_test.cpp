// The attribute and binding dialogs are modeless and write to the object they
// were opened for, by its number. When that object goes (undo) or the whole
// figure is replaced (load, new), they close: otherwise their OK would write
// to whatever object later takes the number.
#include <gtest/gtest.h>

#include <string>

#include "session_events.hpp"

namespace zylen::robustness {
namespace {

// Triangle ABC, the segment BC (the newest line) and its attribute dialog open.
constexpr const char* kDialogOpen =
    "menu mnuPnewFreeP\nclick 0 0\nclick 4 0\nclick 0 3\nkey Esc\n"
    "menu mnlL2P\nkey Enter\nkey Enter\n"
    "menu mnuS2P\nkey Down\nkey Enter\nkey Enter\n"
    "menu mnuEbasicLine\nkey Down\nkey Enter\n";

struct Replacement {
    const char* name;
    const char* events;
    bool closes;
};

constexpr Replacement kReplacements[] = {
    {"undo of the segment", "menu mnuCundo\n", true},
    {"undo, then a new segment takes its number", "menu mnuCundo\nmenu mnuS2P\nkey Enter\nkey Enter\n", true},
    {"load of an example", "menu mnuLoad \"examples/euler-line.zyl\"\nnew yes\n", true},
    {"new construction", "menu mnuNew\nnew yes\n", true},
    {"load refused", "menu mnuLoad \"bad.zyl\"\n", false},
    {"load cancelled", "menu mnuLoad\n", false},
    {"new cancelled", "menu mnuNew\nnew cancel\n", false},
    {"undo of another object's step", "menu mnuMdis2P\nkey Enter\nkey Enter\nmenu mnuMundo\n", false},
};

TEST(StaleDialogs, CloseWhenTheirObjectOrTheFigureGoes) {
    for (const Replacement& r : kReplacements) {
        SCOPED_TRACE(r.name);
        Driver driver;
        for (const Event& e : parseEvents(std::string(kDialogOpen) + "attr line name \"edited\"\n")) driver.run(e);
        const App& app = driver.app();
        ASSERT_TRUE(app.attributes.line.visible);
        ASSERT_EQ(app.attributes.line.object, (ObjectRef{kLine, 2}));

        for (const Event& e : parseEvents(r.events)) {
            driver.run(e);
            if (const auto failure = driver.check()) ADD_FAILURE() << failure->invariant << ": " << failure->detail;
        }
        EXPECT_EQ(app.attributes.line.visible, !r.closes);
        EXPECT_EQ(driver.platform().shown(WindowId::LineAttribute), !r.closes);
        if (r.closes) {
            // Nothing the closed dialog held reaches any line.
            for (int i = 1; i <= app.doc.count(kLine); ++i) EXPECT_NE(app.doc.line(i).name.str(), "edited");
        }
    }
}

TEST(StaleDialogs, TheBindingDialogClosesWithTheFigure) {
    for (const char* replacement : {"menu mnuCundo\n", "menu mnuLoad \"examples/euler-line.zyl\"\n", "menu mnuNew\nnew yes\n"}) {
        SCOPED_TRACE(replacement);
        Driver driver;
        for (const Event& e : parseEvents("menu mnuPnewFreeP\nclick 0 0\nclick 4 0\nkey Esc\nmenu mnuEboundedPt\nkey Enter\n"))
            driver.run(e);
        ASSERT_TRUE(driver.app().bind.visible);
        for (const Event& e : parseEvents(replacement)) driver.run(e);
        EXPECT_FALSE(driver.app().bind.visible);
        EXPECT_FALSE(driver.platform().shown(WindowId::BindKind));
        EXPECT_FALSE(driver.check());
    }
}

}  // namespace
}  // namespace zylen::robustness
