#pragma once
// A scripted session: the application object on the recording platform,
// driven through its event handlers as the window would drive it.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "evaluation/recompute.hpp"
#include "recording_platform.hpp"
#include "shell/app.hpp"
#include "shell/number_dialog.hpp"

namespace zylen {

class Session : public ::testing::Test {
protected:
    testing::RecordingPlatform platform;
    App app{platform};

    void SetUp() override {
        app.start();
        app.resize();
    }

    void click(double x, double y) { app.mouseDown(kButtonLeft, 0, x, y); }
    void rightClick() { app.mouseDown(kButtonRight, 0, 0, 0); }
    void press(int key) { app.keyDown(key, 0); }
    void menu(std::string_view item) { app.menu(item); }
    ModeCode mode() const { return app.currentMode(); }

    // Places free points with clicks and leaves the command with Esc.
    void placePoints(std::initializer_list<std::pair<double, double>> points) {
        menu("mnuPnewFreeP");
        for (const auto& [x, y] : points) click(x, y);
        press(kKeyEsc);
    }
    // A triangle A(0,0), B(4,0), C(0,3).
    void triangle() { placePoints({{0, 0}, {4, 0}, {0, 3}}); }

    // Accepts the highlighted candidate `times` times with Enter.
    void enter(int times = 1) {
        for (int i = 0; i < times; ++i) press(kKeyEnter);
    }
    // Moves the highlight down to object `index` and accepts it.
    void choose(int index) {
        for (int i = 0; i <= kCapacity && app.pick.current.index != index; ++i) press(kKeyDown);
        ASSERT_EQ(app.pick.current.index, index);
        press(kKeyEnter);
    }
    // Lines AB (y = 0), AC (x = 0) and BC through the triangle's points.
    void triangleSides() {
        const int ends[3][2] = {{1, 2}, {1, 3}, {2, 3}};
        for (const auto& e : ends) {
            menu("mnlL2P");
            choose(e[0]);
            choose(e[1]);
        }
    }
    // Types a new number in the open number dialog and confirms it.
    void typeNumber(const std::string& text) {
        ASSERT_TRUE(app.numberDialog.visible);
        numberDialogNewHalf(app);
        numberDialogTextChanged(app, text);
        numberDialogNewOk(app);
    }

    std::string code(int step) const { return app.doc.step(step).code.str(); }
    const PointRecord& point(int i) const { return app.doc.point(i); }

    // Everything a cancelled command must leave as it was: the steps with
    // their slots and the counts of points, lines and circles.
    std::string record() const {
        std::ostringstream out;
        for (int k = kPoint; k <= kCircle; ++k) out << app.doc.count(k) << ' ';
        for (int s = 1; s <= app.doc.stepCount; ++s) {
            const ConstructionStep& step = app.doc.step(s);
            out << "| " << step.code.view();
            for (int i = 1; i <= 5; ++i) out << ' ' << step.inputs[i].kind << ',' << step.inputs[i].index;
            out << " ->";
            for (int i = 1; i <= 5; ++i) out << ' ' << step.outputs[i].kind << ',' << step.outputs[i].index;
        }
        return out.str();
    }
    // "CODE in:k,i k,i ... out:k,i ..." with empty slots left out.
    std::string stepText(int s) const {
        const ConstructionStep& step = app.doc.step(s);
        std::ostringstream out;
        out << step.code.view() << " in:";
        for (int i = 1; i <= 5; ++i)
            if (step.inputs[i] != kNoObject) out << step.inputs[i].kind << ',' << step.inputs[i].index << ' ';
        out << "out:";
        for (int i = 1; i <= 5; ++i)
            if (step.outputs[i] != kNoObject) out << step.outputs[i].kind << ',' << step.outputs[i].index << ' ';
        return out.str();
    }
};

// A session a test makes for itself, one for each case of a table, with the
// pointer as the window moves it.
struct CaseSession : Session {
    void TestBody() override {}
    using Session::app;
    using Session::choose;
    using Session::click;
    using Session::enter;
    using Session::menu;
    using Session::mode;
    using Session::platform;
    using Session::press;
    using Session::rightClick;
    using Session::SetUp;
    using Session::triangle;
    using Session::typeNumber;

    void moveHeld(double x, double y) { app.mouseMove(kButtonLeft, 0, x, y); }
    void release(double x, double y) { app.mouseUp(kButtonLeft, 0, x, y); }
    void hover(double x, double y) { app.mouseMove(0, 0, x, y); }
};

// Geometry helpers for assertions.
inline bool near(double a, double b, double tolerance = 1e-9) { return std::fabs(a - b) <= tolerance; }

}  // namespace zylen
