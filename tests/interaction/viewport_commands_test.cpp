// Zooming about the cursor, panning and fitting the window to the figure,
// through the application object as the window drives it.
#include <gtest/gtest.h>

#include "session.hpp"

namespace zylen {
namespace {

class ViewportCommands : public Session {
protected:
    // Where the world point (x, y) is drawn, in pixels.
    std::pair<double, double> pixelOf(double x, double y) const {
        return {app.view.worldToPixelX(x), app.view.worldToPixelY(y)};
    }
};

struct WheelCase {
    const char* name;
    int steps;
    double expectedUnits;
};

TEST_F(ViewportCommands, WheelKeepsThePointUnderTheCursorInPlace) {
    const WheelCase cases[] = {
        {"one notch in", 1, kStandardUnitsPerPixel / 2},
        {"two notches in", 2, kStandardUnitsPerPixel / 4},
        {"one notch out", -1, kStandardUnitsPerPixel * 2},
        {"three notches out", -3, kStandardUnitsPerPixel * 8},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        menu("mnuZoomDefault");
        const double x = 3.25, y = -2.5;
        const auto before = pixelOf(x, y);
        app.wheelZoom(c.steps, x, y);
        EXPECT_DOUBLE_EQ(app.view.unitsPerPixel, c.expectedUnits);
        const auto after = pixelOf(x, y);
        EXPECT_NEAR(after.first, before.first, 1e-9);
        EXPECT_NEAR(after.second, before.second, 1e-9);
        // The surface's mapping follows the view.
        EXPECT_NEAR(platform.surf.mapLeft, app.view.left(), 1e-12);
        EXPECT_NEAR(platform.surf.mapTop, app.view.top(), 1e-12);
    }
}

// A cursor or a pan beyond where coordinates stay numbers leaves the centre
// where it was (the zoom itself still happens).
TEST_F(ViewportCommands, TheCentreNeverLeavesTheNumbers) {
    triangle();
    const double x = app.view.centreX, y = app.view.centreY;
    app.wheelZoom(-3, 1e308, -72);
    EXPECT_DOUBLE_EQ(app.view.unitsPerPixel, kStandardUnitsPerPixel * 8);
    app.panBy(1e300, -1e300);
    EXPECT_EQ(app.view.centreX, x);
    EXPECT_EQ(app.view.centreY, y);
    EXPECT_FALSE(platform.surf.nonFiniteSeen);
}

TEST_F(ViewportCommands, WheelHasTheLimitOfTheZoomMenu) {
    for (int i = 0; i < 8; ++i) app.wheelZoom(1, 1, 1);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_DOUBLE_EQ(app.view.unitsPerPixel, kStandardUnitsPerPixel / 256);
    app.wheelZoom(1, 1, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "そろそろ限界ですので,元の画面に戻します");
    // Back to the standard view: standard scale, origin at the centre.
    EXPECT_DOUBLE_EQ(app.view.unitsPerPixel, kStandardUnitsPerPixel);
    EXPECT_EQ(app.view.centreX, 0);
    EXPECT_EQ(app.view.centreY, 0);
    // Out, as "/ 2", stops below the largest scale without a message.
    for (int i = 0; i < 80; ++i) app.wheelZoom(-1, 0, 0);
    EXPECT_LE(app.view.unitsPerPixel, kLargestUnitsPerPixel);
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(ViewportCommands, PanMovesTheFigureWithTheMouseAndClicksStillHitIt) {
    triangle();
    const auto before = pixelOf(4, 0);
    app.panBy(40, -20);  // 40 pixels right, 20 up
    const auto after = pixelOf(4, 0);
    EXPECT_NEAR(after.first - before.first, 40, 1e-9);
    EXPECT_NEAR(after.second - before.second, -20, 1e-9);
    // The pixel where B is drawn maps back to B: a drag picks it there.
    const double wx = app.view.pixelToWorldX(after.first), wy = app.view.pixelToWorldY(after.second);
    EXPECT_NEAR(wx, 4, 1e-9);
    EXPECT_NEAR(wy, 0, 1e-9);
    // "標準に戻す" brings the origin back to the centre.
    menu("mnuZoomDefault");
    EXPECT_EQ(app.view.centreX, 0);
    EXPECT_EQ(app.view.centreY, 0);
}

TEST_F(ViewportCommands, WhatStartsAPan) {
    triangle();  // A(0,0), B(4,0), C(0,3)
    const double far = 7, nearA = 0.1, besideA = 0.35;  // 0.1 world units = 2 pixels at the standard scale
    struct Case {
        const char* name;
        int button, shift;
        double x;
        bool pans;
    } cases[] = {
        {"middle button anywhere", kButtonMiddle, 0, nearA, true},
        {"shift and left on the background", kButtonLeft, kShiftKey, far, true},
        {"shift and left on a point", kButtonLeft, kShiftKey, nearA, false},
        {"shift and left where a press would drag a point", kButtonLeft, kShiftKey, besideA, false},
        {"left alone", kButtonLeft, 0, far, false},
        {"right button", kButtonRight, kShiftKey, far, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app.startsPan(c.button, c.shift, c.x, 0), c.pans);
    }
    // While a command waits for input, Shift and the left button go to it.
    menu("mnlL2P");
    EXPECT_FALSE(app.startsPan(kButtonLeft, kShiftKey, far, 0));
    EXPECT_TRUE(app.startsPan(kButtonMiddle, 0, far, 0));
}

TEST_F(ViewportCommands, FitShowsTheWholeFigure) {
    placePoints({{30, 10}, {50, 10}, {40, 25}});
    menu("mnlL2P");
    choose(1);
    choose(2);
    menu("mnuC2P");  // centre C through A: radius about 18
    choose(3);
    choose(1);
    menu("mnuZoomFit");
    const WorldBounds b = figureBounds(app.doc);
    ASSERT_FALSE(b.empty);
    EXPECT_GE(b.left, app.view.left());
    EXPECT_LE(b.right, app.view.right());
    EXPECT_GE(b.bottom, app.view.bottom());
    EXPECT_LE(b.top, app.view.top());
    // Snug: the figure takes most of the window along one side at least.
    const double share = std::max((b.right - b.left) / (2 * app.view.halfWidth),
                                  (b.top - b.bottom) / (2 * app.view.halfHeight));
    EXPECT_GT(share, 0.7);
    EXPECT_NEAR(app.view.centreX, (b.left + b.right) / 2, 1e-9);
    EXPECT_NEAR(app.view.centreY, (b.bottom + b.top) / 2, 1e-9);
}

TEST_F(ViewportCommands, FitOfAnEmptyFigureOrOnePoint) {
    app.panBy(100, 100);
    app.wheelZoom(2, 1, 1);
    menu("mnuZoomFit");  // nothing to show: the standard view
    EXPECT_DOUBLE_EQ(app.view.unitsPerPixel, kStandardUnitsPerPixel);
    EXPECT_EQ(app.view.centreX, 0);
    placePoints({{5, -7}});
    app.wheelZoom(-1, 0, 0);
    const double units = app.view.unitsPerPixel;
    menu("mnuZoomFit");  // one point: centred, scale kept
    EXPECT_DOUBLE_EQ(app.view.unitsPerPixel, units);
    EXPECT_DOUBLE_EQ(app.view.centreX, 5);
    EXPECT_DOUBLE_EQ(app.view.centreY, -7);

    // Points no drawing shows (beyond 1000, up to the largest doubles) are left out.
    placePoints({{0, 0}});
    app.doc.point(2).x = app.doc.point(2).y = 1e308;
    menu("mnuZoomFit");
    EXPECT_DOUBLE_EQ(app.view.centreX, 5);
    EXPECT_DOUBLE_EQ(app.view.centreY, -7);
    EXPECT_FALSE(platform.surf.nonFiniteSeen);
}

TEST_F(ViewportCommands, ZoomAndPanRedrawTheTraces) {
    triangle();
    app.doc.point(1).locusColor = 4;
    app.locus.locusOn = kTrue;
    menu("mnuDeform1Pt");
    enter();
    for (int i = 0; i < 5; ++i) press(kKeyRight);
    const auto traced = [&] {
        int n = 0;
        for (const auto& call : platform.surf.calls)
            if (call.colour == rgb(128, 0, 0)) ++n;
        return n;
    };
    for (const char* what : {"wheel", "pan", "fit"}) {
        SCOPED_TRACE(what);
        platform.surf.clearLog();
        if (std::string(what) == "wheel") app.wheelZoom(1, 0, 0);
        if (std::string(what) == "pan") app.panBy(10, 10);
        if (std::string(what) == "fit") menu("mnuZoomFit");
        EXPECT_FALSE(platform.surf.callsOf("cls").empty());
        EXPECT_GE(traced(), 5);
    }
}

TEST_F(ViewportCommands, TheObjectBeingChosenOrPlacedStaysHighlighted) {
    triangle();
    const auto highlightedAfterRedraw = [&](Rgb colour, const char* op = nullptr) {
        const auto& calls = platform.surf.calls;
        std::size_t lastClear = 0;
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].op == "cls") lastClear = i;
        for (std::size_t i = lastClear; i < calls.size(); ++i)
            if (calls[i].colour == colour && (op == nullptr || calls[i].op == op)) return true;
        return false;
    };
    const Rgb red = rgb(128, 0, 0), black = rgb(0, 0, 0);
    menu("mnlL2P");  // choosing the first point: A is highlighted in red
    platform.surf.clearLog();
    app.wheelZoom(1, 1, 1);
    EXPECT_TRUE(highlightedAfterRedraw(red));
    platform.surf.clearLog();
    app.panBy(5, 5);
    EXPECT_TRUE(highlightedAfterRedraw(red));
    press(kKeyEsc);
    menu("mnuPnewFreeP");  // the pending point's black circle
    app.doc.point(4).x = 1;
    platform.surf.clearLog();
    menu("mnuZoomFit");
    EXPECT_TRUE(highlightedAfterRedraw(black, "circle"));
    EXPECT_EQ(mode(), mode::kPlacePoint);
}

TEST_F(ViewportCommands, GridFollowsThePannedView) {
    menu("mnuOAxis");
    platform.surf.clearLog();
    app.panBy(-401, 0);  // the view moves its own width (20 units) to the right
    EXPECT_NEAR(app.view.left(), 10, 1e-9);
    EXPECT_NEAR(app.view.right(), 30, 1e-9);
    double lowest = 1e9, highest = -1e9;
    for (const auto& call : platform.surf.callsOf("line")) {
        if (call.style != LineStyle::Dotted || call.a != call.c) continue;
        lowest = std::min(lowest, call.a);
        highest = std::max(highest, call.a);
    }
    EXPECT_EQ(lowest, 10);
    EXPECT_EQ(highest, 30);
}

}  // namespace
}  // namespace zylen
