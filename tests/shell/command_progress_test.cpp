// The tooltip of status panels 1 and 4: the command that runs and what it
// waits for, from its first input until it ends or is cancelled.
#include <string>
#include <vector>

#include "../interaction/session.hpp"
#include "shell/bind_dialog.hpp"

namespace zylen {
namespace {

class CommandProgress : public Session {
protected:
    // Both panels carry the same tooltip.
    std::string toolTip() const {
        EXPECT_EQ(platform.toolTips[1], platform.toolTips[4]);
        return platform.toolTips[1];
    }
    // Gives what the command waits for: a click on the highlighted object (or
    // anywhere, for a point to place), or 3 in the number dialog.
    void answer() {
        if (app.numberDialog.visible) {
            typeNumber("3");
            return;
        }
        const ObjectRef c = app.pick.current;
        if (mode() == mode::kPlacePoint || c.kind == kPoint) {
            const PointRecord& p = app.doc.point(mode() == mode::kPlacePoint ? 1 : c.index);
            click(p.x, p.y);
        } else if (c.kind == kLine) {
            const LineRecord& l = app.doc.line(c.index);
            click(l.x1 + 0.37 * l.dirX, l.y1 + 0.37 * l.dirY);
        } else {
            const CircleRecord& k = app.doc.circle(c.index);
            click(k.cx + 0.6 * k.radius, k.cy + 0.8 * k.radius);
        }
    }
    // A fresh triangle with its sides AB, AC, BC and the circle about A through B.
    void freshFigure() {
        app.start();
        triangle();
        triangleSides();
        menu("mnuC2P"), enter(2);
    }
};

struct Waits {
    const char* item;
    const char* firstCandidate;       // panel 4 while the first input is chosen ("" for a number)
    std::vector<std::string> inputs;  // the tooltip before each answer
};

const Waits kCommands[] = {
    {"mnuCgaisetsu", "点A", {"円（３点）: 点 (1/3)", "円（３点）: 点 (2/3)", "円（３点）: 点 (3/3)"}},
    {"mnuPcrossLL", "直線AB", {"交点（２直線）: 直線 (1/2)", "交点（２直線）: 直線 (2/2)"}},
    {"mnuPinversion", "点A", {"点の円に関する反転: 点 (1/2)", "点の円に関する反転: 円 (2/2)"}},
    {"mnuPnaibun",
     "点A",
     {"内分・外分: 点 (1/4)", "内分・外分: 点 (2/4)", "内分・外分: 変数 (3/4)", "内分・外分: 変数 (4/4)"}},
    {"mnuSpolygon", "", {"多角形: 変数 (1/1)", "多角形: 点 (1/3)", "多角形: 点 (2/3)", "多角形: 点 (3/3)"}},
    {"mnuPboundL", "直線AB", {"図形上に点を取る: 直線 (1/2)", "図形上に点を取る: 点 (2/2)"}},
};

TEST_F(CommandProgress, CountsTheInputsUntilTheCommandEnds) {
    for (const Waits& c : kCommands) {
        SCOPED_TRACE(c.item);
        freshFigure();
        const int steps = app.doc.stepCount;
        menu(c.item);
        // The panels' own texts stay the mode and the candidate.
        if (*c.firstCandidate != '\0') {
            EXPECT_EQ(platform.panels[4], c.firstCandidate);
        }
        EXPECT_EQ(platform.panels[1].find(':'), std::string::npos);
        for (const std::string& text : c.inputs) {
            EXPECT_EQ(toolTip(), text);
            answer();
        }
        EXPECT_EQ(toolTip(), "");
        EXPECT_GT(app.doc.stepCount, steps);
        EXPECT_EQ(mode(), mode::kStandard);
    }
}

TEST_F(CommandProgress, EscAfterTheFirstInputEndsTheWait) {
    for (const Waits& c : kCommands) {
        SCOPED_TRACE(c.item);
        freshFigure();
        menu(c.item);
        answer();
        EXPECT_EQ(toolTip(), c.inputs[1]);
        press(kKeyEsc);
        EXPECT_EQ(toolTip(), "");
        EXPECT_EQ(mode(), mode::kStandard);
    }
}

TEST_F(CommandProgress, OtherPicksNameTheCommandAndWhatTheyWaitFor) {
    struct Pick {
        const char* item;
        const char* text;
    };
    const Pick cases[] = {
        {"mnuDeform1Pt", "1点を動かす: 点"},
        {"mnuEbasicLine", "基本的なことの設定: 直線"},
        {"mnuLocusSetC", "基本的なことの設定: 円"},
        {"mnuEboundedPt", "点の束縛条件の設定: 束縛する点"},
        {"mnuPnewFreeP", "新しい点を取る: 点 (1/1)"},
    };
    for (const Pick& c : cases) {
        SCOPED_TRACE(c.item);
        freshFigure();
        menu(c.item);
        EXPECT_EQ(toolTip(), c.text);
        press(kKeyEsc);
        EXPECT_EQ(toolTip(), "");
        EXPECT_EQ(mode(), mode::kStandard);
    }
}

TEST_F(CommandProgress, BindingWaitsForThePointThenForItsTarget) {
    freshFigure();
    menu("mnuEboundedPt");
    choose(3);  // C; the dialog of the binding's kind opens: no pick waits
    EXPECT_EQ(toolTip(), "");
    bindChooseKind(app, kOnLine);
    bindKindChosen(app);
    EXPECT_EQ(toolTip(), "点の束縛条件の設定: 束縛先の直線");
    enter();  // line AB; C is dragged on it
    EXPECT_EQ(toolTip(), "");
}

}  // namespace
}  // namespace zylen
