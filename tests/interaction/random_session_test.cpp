// A cheap sweep: long random sessions of menu choices, clicks, keys and
// dialog answers must never break the record or the mode stack.
#include <random>
#include <vector>

#include "session.hpp"

namespace zylen {
namespace {

// Menu item names for random sessions; "mnuPnewFreeP" is listed twice, so placing a free point is
// drawn with weight 2 of 39 while every other item has weight 1.
constexpr const char* kItems[] = {
    "mnuPnewFreeP", "mnuPnewFreeP", "mnuPcrossLL", "mnuPcrossLC", "mnuPcrossCC", "mnuPtoubun", "mnuPnaibun",
    "mnuPextension", "mnuPgaishin", "mnuPnaishin", "mnuProtate", "mnuPlinesym", "mnuPinversion", "mnuCMPmulti",
    "mnuCMPpower", "mnuPxy", "mnlL2P", "mnuLLP2", "mnuLperpendicular", "mnuLPCtangent", "mnuL2Ctangent1",
    "mnuS2P", "mnuSPLperpendicular", "mnuSpolygon", "mnuSRegularPolygon", "mnuH2P", "mnuHNsector", "mnuCPN",
    "mnuC2P", "mnuCgaisetsu", "mnuCdiameter", "mnuMdis2P", "mnuMangle2L", "mnuMFsin", "mnuCundo", "mnuMundo",
    "mnuCredo", "mnuMredo", "mnuDeform1Pt",
};

// Every finished step refers only to existing objects of the kinds 0..3.
void expectConsistentRecord(const Construction& doc) {
    ASSERT_GE(doc.stepCount, 0);
    ASSERT_LE(doc.stepCount, kMaxSteps);
    for (int k = kNumber; k <= kCircle; ++k) {
        ASSERT_GE(doc.count(k), 0);
        ASSERT_LE(doc.count(k), kCapacity);
    }
    for (int s = 1; s <= doc.stepCount; ++s) {
        const ConstructionStep& step = doc.step(s);
        for (int i = 1; i <= 5; ++i) {
            for (ObjectRef ref : {step.inputs[i], step.outputs[i]}) {
                ASSERT_GE(ref.kind, kNumber) << "step " << s;
                ASSERT_LE(ref.kind, kCircle) << "step " << s;
                ASSERT_GE(ref.index, 0) << "step " << s;
                // A reference may not point past the live objects of its kind, so a step that
                // still names an object an undo removed fails here.
                ASSERT_LE(ref.index, doc.count(ref.kind)) << "step " << s << " slot " << i;
                // Index 0 marks an empty slot, and an empty slot must also have kind 0.
                if (ref.index == 0) {
                    ASSERT_EQ(ref.kind, 0) << "step " << s;
                }
            }
        }
    }
}

using RandomSessions = Session;

TEST_F(RandomSessions, KeepTheRecordAndTheModeStackConsistent) {
    // Enter takes three of the eight entries, so accepting is likely enough that commands often
    // run to completion rather than stalling.
    const int keys[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEsc};
    // The texts include zero, a negative, a non-number and a huge value, alongside ordinary
    // answers.
    const char* texts[] = {"2", "3", "4", "0", "-1", "2.5", "7", "abc", "30", "1e9"};
    // Six fixed seeds make each session reproducible, and SCOPED_TRACE names the seed that failed.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        app.start();
        for (int event = 0; event < 1500; ++event) {
            // While the dialog is open, only dialog answers are sent: 1 in 6 cancels, 1 in 6 takes
            // a listed entry, and 4 in 6 type new text.
            if (app.numberDialog.visible) {
                switch (pick(6)) {
                    case 0: numberDialogCancel(app); break;
                    case 1:
                        // The selection ranges from -1 to size-1; for example, 3 entries give
                        // pick(4) = 0..3, which becomes -1..2.
                        app.numberDialog.selected = pick(static_cast<int>(app.numberDialog.entries.size()) + 1) - 1;
                        numberDialogOk(app);
                        break;
                    default:
                        numberDialogTextChanged(app, texts[pick(10)]);
                        numberDialogNewOk(app);
                        break;
                }
                continue;
            }
            switch (pick(10)) {
                case 0:
                case 1: menu(kItems[pick(static_cast<int>(std::size(kItems)))]); break;
                case 2:
                case 3:
                // pick(21) gives 0..20, which maps to -5..5 in steps of 0.5.
                case 4: click(pick(21) * 0.5 - 5, pick(21) * 0.5 - 5); break;
                case 5: app.mouseMove(kButtonLeft, 0, pick(11) - 5.0, pick(11) - 5.0); break;
                case 6: rightClick(); break;
                default: press(keys[pick(static_cast<int>(std::size(keys)))]); break;
            }
            ASSERT_GE(app.modes.top(), 0);
            ASSERT_LT(app.modes.top(), 8) << "event " << event;
            // The record is checked only in standard mode, where no half-made step is pending.
            if (mode() == mode::kStandard) {
                ASSERT_EQ(app.modes.top(), 1) << "event " << event;
                expectConsistentRecord(app.doc);
                // An ASSERT failing inside the helper returns only from the helper, so the test
                // has to stop here itself.
                if (HasFatalFailure()) return;
            }
        }
        EXPECT_FALSE(platform.surf.nonFiniteSeen);
    }
}

}  // namespace
}  // namespace zylen
