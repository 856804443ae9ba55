// The example constructions: each loads, survives a save round trip unchanged,
// and shows its geometric fact after the recompute of a full redraw.
//
// The files are made by the commands themselves (DISABLED_WriteExamples below):
//   test_persistence --gtest_also_run_disabled_tests --gtest_filter='*WriteExamples*'
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "evaluation/recompute.hpp"  // key codes
#include "shell/commands.hpp"
#include "model/derived_names.hpp"
#include "persistence/construction_file.hpp"
#include "persistence_support.hpp"
#include "render/redraw.hpp"
#include "shell/file_commands.hpp"
#include "shell/number_dialog.hpp"

namespace zylen {
namespace {

using testing::TestApp;

// ------------------------------------------------------------ building

struct Input {
    // The object to pick; left empty when `typed` is set.
    ObjectRef ref{};
    // When this is non-null, `Builder::command` answers the number dialog with it and ignores
    // `ref`.
    const char* typed = nullptr;  // a new number typed into the number dialog
};
// These helpers make a pick of a point, line or circle by its 1-based number within its kind.
Input P(int i) { return {{kPoint, static_cast<int16>(i)}}; }
Input L(int i) { return {{kLine, static_cast<int16>(i)}}; }
Input C(int i) { return {{kCircle, static_cast<int16>(i)}}; }
// A number entry has an empty ref; it must be placed where the command opens its dialog (first for
// the regular polygon, last for the division).
Input typed(const char* text) { return {{}, text}; }

// Drives the commands as a user does: menu item, then the inputs in order.
class Builder {
public:
    // Holds a reference, so the app must outlive the builder.
    explicit Builder(App& app) : app_(app) {}

    // Enters the free-point mode, places each point at the given model coordinates, and leaves
    // with Esc; the new points take the next free numbers, so a later call continues after the
    // existing ones.
    void freePoints(std::initializer_list<std::pair<double, double>> at) {
        app_.menu("mnuPnewFreeP");
        for (const auto& [x, y] : at) newPointByMouse(app_, x, y);
        app_.keyDown(kKeyEsc, 0);
        EXPECT_EQ(app_.currentMode(), mode::kStandard);
    }

    // Fails with "refused" when the menu item does not open input picking; an ASSERT here returns
    // from `command`, so the remaining inputs are skipped.
    void command(std::string_view item, std::initializer_list<Input> inputs) {
        SCOPED_TRACE(std::string(item));
        const int steps = app_.doc.stepCount;
        app_.menu(item);
        ASSERT_EQ(app_.currentMode(), mode::kPickInput) << "refused";
        for (const Input& in : inputs) {
            if (in.typed != nullptr) {
                // The dialog must already be open when the typed entry comes up; the new value
                // then goes through the dialog's new-half, text and OK steps in that order.
                ASSERT_TRUE(app_.numberDialog.visible);
                numberDialogNewHalf(app_);
                numberDialogTextChanged(app_, in.typed);
                numberDialogNewOk(app_);
            } else {
                stepInputChosen(app_, in.ref);
            }
        }
        // After the last input the command must have finished and returned to the standard mode.
        EXPECT_EQ(app_.currentMode(), mode::kStandard);
        // Greater rather than equal, since one command may add more than one step.
        EXPECT_GT(app_.doc.stepCount, steps);
    }

    // A point bound to a circle as "円上に取る" leaves it, then moved along it.
    void bindToCircle(int point, int circle, double parameter) {
        // The binding fields are written directly, and the redraw then moves the point to its
        // place on the circle from the parameter.
        PointRecord& p = app_.doc.point(point);
        p.bindingKind = kOnCircle;
        p.bindingTarget = static_cast<int16>(circle);
        p.parameter = parameter;
        redraw(app_);
    }

    // A formula number: no command makes one, files do.
    void formula(const char* text) {
        // Appends a step by hand: its code is set to CALC, all its slots are cleared, and a new
        // dependent, checked number holding the formula goes into output slot 1.
        Construction& doc = app_.doc;
        ++doc.stepCount;
        ConstructionStep& step = doc.step(doc.stepCount);
        setStepCode(step, "CALC");
        step.inputs.fill({});
        step.outputs.fill({});
        ++doc.counts[kNumber];
        // After the increment the count is the number of the new record.
        NumberRecord& n = doc.number(doc.count(kNumber));
        n.formula = text;
        n.independent = kFalse;
        n.check = kTrue;
        step.outputs[1] = {kNumber, doc.count(kNumber)};
        // Names are refreshed so that the number's name is derived from its formula, and the
        // redraw computes its value; in the checks below, x1+x2+x3 over three distances is named
        // AB+BC+CA, so xi stands for number i.
        refreshDerivedNames(doc);
        redraw(app_);
    }

private:
    App& app_;
};

// ------------------------------------------------------------ facts

struct Vec {
    double x, y;
};
Vec pt(const Construction& doc, int i) { return {doc.point(i).x, doc.point(i).y}; }
double dist(Vec a, Vec b) { return std::hypot(a.x - b.x, a.y - b.y); }
// The cross product of the offset from (x1, y1) with the direction; this is the distance only when
// (dirX, dirY) has length 1.
double distToLine(const Construction& doc, Vec p, int line) {
    const LineRecord& l = doc.line(line);
    return std::fabs((p.x - l.x1) * l.dirY - (p.y - l.y1) * l.dirX);
}
double distToCentre(const Construction& doc, Vec p, int circle) {
    return dist(p, {doc.circle(circle).cx, doc.circle(circle).cy});
}
double angleBetween(double ax, double ay, double bx, double by) {
    // The clamp keeps rounding from pushing the cosine past ±1, where acos would give NaN.
    return std::acos(std::clamp((ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by)), -1.0, 1.0));
}
// A check of 0 marks an object as undefined, so after the recompute every point, line and circle
// must have a nonzero check.
void expectDefined(const Construction& doc) {
    for (int i = 1; i <= doc.count(kPoint); ++i) EXPECT_NE(doc.point(i).check, 0) << "point " << i;
    for (int i = 1; i <= doc.count(kLine); ++i) EXPECT_NE(doc.line(i).check, 0) << "line " << i;
    for (int i = 1; i <= doc.count(kCircle); ++i) EXPECT_NE(doc.circle(i).check, 0) << "circle " << i;
}

// Used where a value follows from the inputs in a few operations; longer chains use 1e-8 or 1e-9.
constexpr double kTight = 1e-9;

// An example file name within the examples folder, how to build it with the commands, and the fact
// to check on the loaded document.
struct Example {
    const char* file;
    void (*build)(Builder&);
    void (*check)(const Construction&);
};

// Objects are numbered in the order they are made, and points are lettered A, B, C, … in the same
// order; the comments on the build steps give those numbers and letters.
const Example kExamples[] = {
    {"euler-line.zyl",
     [](Builder& b) {
         b.freePoints({{-5, -3}, {6, -2}, {1, 5}});
         b.command("mnuS2P", {P(1), P(2)});
         b.command("mnuS2P", {P(2), P(3)});
         b.command("mnuS2P", {P(3), P(1)});
         b.command("mnuCgaisetsu", {P(1), P(2), P(3)});
         b.command("mnuPgaishin", {P(1), P(2), P(3)});  // D circumcentre
         b.command("mnuPjushin", {P(1), P(2), P(3)});   // E centroid
         b.command("mnuPsuishin", {P(1), P(2), P(3)});  // F orthocentre
         b.command("mnlL2P", {P(4), P(6)});              // line 4, the Euler line DF
         // Numbers 1, 2 and 3 are the distance from E to the line DF, then DE, then EF.
         b.command("mnuMdisPL", {P(5), L(4)});
         b.command("mnuMdis2P", {P(4), P(5)});
         b.command("mnuMdis2P", {P(5), P(6)});
     },
     [](const Construction& doc) {
         expectDefined(doc);
         EXPECT_NEAR(doc.number(1).value, 0, kTight);  // the centroid lies on DF
         // The centroid divides the segment from circumcentre to orthocentre 1 : 2, so EF is twice
         // DE.
         EXPECT_NEAR(doc.number(3).value, 2 * doc.number(2).value, kTight);
         EXPECT_EQ(doc.number(1).name.str(), "距離(E, 直線DF)");
     }},
    {"nine-point-circle.zyl",
     [](Builder& b) {
         b.freePoints({{-6, -3}, {5, -3}, {-1, 5}});
         b.command("mnuS2P", {P(1), P(2)});
         b.command("mnuS2P", {P(2), P(3)});
         b.command("mnuS2P", {P(3), P(1)});
         // The nine-point circle of ABC, its centre, the midpoint of AB and the foot of the
         // altitude from C; the check finds E and F on circle 1 and D at its centre.
         b.command("mnuC9pt", {P(1), P(2), P(3)});           // circle 1
         b.command("mnuP9ptcCenter", {P(1), P(2), P(3)});    // D
         b.command("mnuPtoubun", {P(1), P(2), typed("2")});  // E, the midpoint of AB
         b.command("mnuSPLperpendicular", {L(1), P(3)});     // F, the foot of the altitude from C
     },
     [](const Construction& doc) {
         expectDefined(doc);
         const double r = doc.circle(1).radius;
         EXPECT_GT(r, 1);
         EXPECT_NEAR(distToCentre(doc, pt(doc, 5), 1), r, kTight);
         EXPECT_NEAR(distToCentre(doc, pt(doc, 6), 1), r, kTight);
         EXPECT_NEAR(distToCentre(doc, pt(doc, 4), 1), 0, kTight);
     }},
    {"simson-line.zyl",
     [](Builder& b) {
         b.freePoints({{-5, -3}, {6, -2}, {0, 5}});
         b.command("mnuS2P", {P(1), P(2)});
         b.command("mnuS2P", {P(2), P(3)});
         b.command("mnuS2P", {P(3), P(1)});
         b.command("mnuCgaisetsu", {P(1), P(2), P(3)});
         b.freePoints({{5, 5}});
         b.bindToCircle(4, 1, 15);  // on the arc from C to A
         b.command("mnuSPLperpendicular", {L(2), P(4)});  // E on BC
         b.command("mnuSPLperpendicular", {L(3), P(4)});  // F on CA
         b.command("mnuSPLperpendicular", {L(1), P(4)});  // G on AB
         b.command("mnlL2P", {P(5), P(6)});               // line 7, the Simson line
         // Number 1 is the distance from G to the line EF, which is zero for any point on the
         // circumcircle; the feet come from a longer chain, hence the looser 1e-8.
         b.command("mnuMdisPL", {P(7), L(7)});
     },
     [](const Construction& doc) {
         expectDefined(doc);
         EXPECT_EQ(doc.point(4).bindingKind, kOnCircle);
         EXPECT_NEAR(distToCentre(doc, pt(doc, 4), 1), doc.circle(1).radius, kTight);
         EXPECT_NEAR(doc.number(1).value, 0, 1e-8);  // the third foot is on the line
     }},
    {"circle-inversion.zyl",
     [](Builder& b) {
         b.freePoints({{0, 0}, {4, 0}, {2, 1.5}});
         // The circle has centre A through B, so its radius is 4; D is the inverse of C, and
         // numbers 1 to 3 are AC, AD and the radius.
         b.command("mnuC2P", {P(1), P(2)});
         b.command("mnuPinversion", {P(3), C(1)});
         b.command("mnuMdis2P", {P(1), P(3)});
         b.command("mnuMdis2P", {P(1), P(4)});
         b.command("mnuMlengthCradius", {C(1)});
     },
     [](const Construction& doc) {
         expectDefined(doc);
         const double r = doc.number(3).value;
         EXPECT_NEAR(r, 4, kTight);
         // Inversion keeps AC · AD equal to the square of the radius.
         EXPECT_NEAR(doc.number(1).value * doc.number(2).value, r * r, 1e-8);
         const Vec a = pt(doc, 1), c = pt(doc, 3), d = pt(doc, 4);
         EXPECT_NEAR((c.x - a.x) * (d.y - a.y) - (c.y - a.y) * (d.x - a.x), 0, 1e-8);  // on one ray from A
     }},
    {"tangents-from-point.zyl",
     [](Builder& b) {
         b.freePoints({{-2, 0}, {1, 0}, {7, 2}});
         b.command("mnuC2P", {P(1), P(2)});
         // The feet of the perpendiculars from the centre A to the two tangents are the points of
         // contact D and E.
         b.command("mnuLPCtangent", {P(3), C(1)});            // lines 1, 2
         b.command("mnuSPLperpendicular", {L(1), P(1)});      // D, the point of contact
         b.command("mnuSPLperpendicular", {L(2), P(1)});      // E
     },
     [](const Construction& doc) {
         expectDefined(doc);
         const double r = doc.circle(1).radius;
         for (int line : {1, 2}) {
             // Each tangent is at distance r from the centre A and passes through C; the contacts
             // lie on the circle, and CD equals CE.
             EXPECT_NEAR(distToLine(doc, pt(doc, 1), line), r, 1e-8);
             EXPECT_NEAR(distToLine(doc, pt(doc, 3), line), 0, 1e-8);
         }
         EXPECT_NEAR(distToCentre(doc, pt(doc, 4), 1), r, 1e-8);
         EXPECT_NEAR(distToCentre(doc, pt(doc, 5), 1), r, 1e-8);
         EXPECT_NEAR(dist(pt(doc, 3), pt(doc, 4)), dist(pt(doc, 3), pt(doc, 5)), 1e-8);
     }},
    {"common-tangents.zyl",
     [](Builder& b) {
         b.freePoints({{-5, 0}, {-3, 0}, {4, 1}, {4, 4}});
         b.command("mnuC2P", {P(1), P(2)});
         b.command("mnuC2P", {P(3), P(4)});
         // Two pairs of common tangents to the circles centred at A and C; each of the four lines
         // must be at each circle's radius from its centre.
         b.command("mnuL2Ctangent1", {C(1), C(2)});  // lines 1, 2
         b.command("mnuL2Ctangent2", {C(1), C(2)});  // lines 3, 4
     },
     [](const Construction& doc) {
         expectDefined(doc);
         for (int line = 1; line <= 4; ++line) {
             SCOPED_TRACE(line);
             EXPECT_NEAR(distToLine(doc, pt(doc, 1), line), doc.circle(1).radius, 1e-8);
             EXPECT_NEAR(distToLine(doc, pt(doc, 3), line), doc.circle(2).radius, 1e-8);
         }
     }},
    {"angle-trisection.zyl",
     [](Builder& b) {
         b.freePoints({{-5, -2}, {5, -3}, {1, 5}});
         b.command("mnuS2P", {P(1), P(2)});
         b.command("mnuS2P", {P(1), P(3)});
         // Dividing angle BAC into 3 gives rays 3 and 4, and the angle is then measured.
         b.command("mnuHNsector", {P(2), P(1), P(3), typed("3")});  // rays 3 and 4 from A
         b.command("mnuMangle1", {P(2), P(1), P(3)});
     },
     [](const Construction& doc) {
         expectDefined(doc);
         const Vec a = pt(doc, 1), bpt = pt(doc, 2), c = pt(doc, 3);
         const double whole = angleBetween(bpt.x - a.x, bpt.y - a.y, c.x - a.x, c.y - a.y);
         const LineRecord& r1 = doc.line(3);
         const LineRecord& r2 = doc.line(4);
         EXPECT_EQ(r1.lineKind, kRay);
         // From AB to ray 3, ray 3 to ray 4, and ray 4 to AC: each part is a third of the whole
         // angle.
         EXPECT_NEAR(angleBetween(bpt.x - a.x, bpt.y - a.y, r1.dirX, r1.dirY), whole / 3, 1e-9);
         EXPECT_NEAR(angleBetween(r1.dirX, r1.dirY, r2.dirX, r2.dirY), whole / 3, 1e-9);
         EXPECT_NEAR(angleBetween(r2.dirX, r2.dirY, c.x - a.x, c.y - a.y), whole / 3, 1e-9);
         const int last = doc.count(kNumber);
         // The measured angle is in degrees, so the radian angle is converted for comparison.
         EXPECT_NEAR(doc.number(last).value, whole * 180 / 3.14159265358979, 1e-6);
     }},
    {"regular-hexagon.zyl",
     [](Builder& b) {
         b.freePoints({{-2, 3.5}, {2, 3.5}});
         // The side count is typed before the two points are picked; the hexagon on AB adds four
         // more points and six segments.
         b.command("mnuSRegularPolygon", {typed("6"), P(1), P(2)});
     },
     [](const Construction& doc) {
         expectDefined(doc);
         ASSERT_EQ(doc.count(kPoint), 6);
         ASSERT_EQ(doc.count(kLine), 6);
         const double side = dist(pt(doc, 1), pt(doc, 2));
         Vec centre{0, 0};
         // The mean of the six vertices is the hexagon's centre, and a regular hexagon's vertices
         // lie at one side length from it.
         for (int i = 1; i <= 6; ++i) centre = {centre.x + pt(doc, i).x / 6, centre.y + pt(doc, i).y / 6};
         for (int i = 1; i <= 6; ++i) {
             SCOPED_TRACE(i);
             const LineRecord& l = doc.line(i);
             EXPECT_EQ(l.lineKind, kSegment);
             EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1), side, 1e-9);
             EXPECT_NEAR(dist(pt(doc, i), centre), side, 1e-9);
         }
     }},
    {"complex-multiplication.zyl",
     [](Builder& b) {
         // With A at 0 and B at 1, the product of C = 3 + i and D = 1.5 + 2.5i is E = (4.5 − 2.5)
         // + (7.5 + 1.5)i = 2 + 9i.
         b.freePoints({{0, 0}, {1, 0}, {3, 1}, {1.5, 2.5}});  // A the origin, B the unit, C, D
         b.command("mnuCMPmulti", {P(3), P(4)});          // E = C·D
         b.command("mnuS2P", {P(1), P(3)});
         b.command("mnuS2P", {P(2), P(3)});
         b.command("mnuS2P", {P(1), P(4)});
         b.command("mnuS2P", {P(4), P(5)});
         b.command("mnuS2P", {P(1), P(5)});
         // Multiplying by D turns by the argument of D, so the angle BAC equals the angle DAE.
         b.command("mnuMangle1", {P(2), P(1), P(3)});  // the triangles ABC and ADE are similar
         b.command("mnuMangle1", {P(4), P(1), P(5)});
     },
     [](const Construction& doc) {
         expectDefined(doc);
         const Vec c = pt(doc, 3), d = pt(doc, 4), e = pt(doc, 5);
         EXPECT_NEAR(e.x, c.x * d.x - c.y * d.y, kTight);
         EXPECT_NEAR(e.y, c.x * d.y + c.y * d.x, kTight);
         EXPECT_NEAR(doc.number(1).value, doc.number(2).value, 1e-9);
         EXPECT_EQ(doc.number(2).name.str(), "∠DAE");
     }},
    {"formula-over-measurements.zyl",
     [](Builder& b) {
         b.freePoints({{-4, -2}, {4, -3}, {1, 4}});
         b.command("mnuS2P", {P(1), P(2)});
         b.command("mnuS2P", {P(2), P(3)});
         b.command("mnuS2P", {P(3), P(1)});
         b.command("mnuMdis2P", {P(1), P(2)});
         b.command("mnuMdis2P", {P(2), P(3)});
         b.command("mnuMdis2P", {P(3), P(1)});
         b.command("mnuMarea3P1", {P(1), P(2), P(3)});
         b.formula("x1+x2+x3");  // number 5, the perimeter
         b.command("mnuCnaisetsu", {P(1), P(2), P(3)});
         b.command("mnuMlengthCradius", {C(1)});  // number 6
         b.formula("x4/x5");     // number 7, half the inradius
     },
     [](const Construction& doc) {
         expectDefined(doc);
         EXPECT_NEAR(doc.number(5).value, doc.number(1).value + doc.number(2).value + doc.number(3).value, kTight);
         // Number 4 is the area and number 5 the perimeter; their quotient, area over perimeter,
         // is half the inradius held in number 6.
         EXPECT_NEAR(2 * doc.number(7).value, doc.number(6).value, 1e-9);
         // Number 5's name is built from the names of numbers 1 to 3.
         EXPECT_EQ(doc.number(5).name.str(), "AB+BC+CA");
     }},
    {"triangle-centres.zyl",
     [](Builder& b) {
         b.freePoints({{-5, -3}, {6, -2}, {0, 4}});
         b.command("mnuS2P", {P(1), P(2)});
         b.command("mnuS2P", {P(2), P(3)});
         b.command("mnuS2P", {P(3), P(1)});
         b.command("mnuCgaisetsu", {P(1), P(2), P(3)});  // circle 1
         b.command("mnuPgaishin", {P(1), P(2), P(3)});   // D
         b.command("mnuCnaisetsu", {P(1), P(2), P(3)});  // circle 2
         b.command("mnuC9pt", {P(1), P(2), P(3)});       // circle 3
         b.command("mnuCbousetsu", {P(1), P(2), P(3)});  // circle 4
         b.command("mnuPsuishin", {P(1), P(2), P(3)});   // E
         b.command("mnuPjushin", {P(1), P(2), P(3)});    // F
         b.command("mnlL2P", {P(4), P(5)});               // line 4
         b.command("mnuPcrossLC", {L(4), C(1)});          // G, H
         b.command("mnuSPLperpendicular", {L(2), P(1)});  // line 5, I
         b.command("mnuHbisector", {P(2), P(1), P(3)});   // line 6
         b.command("mnuMdis2P", {P(1), P(2)});
         b.command("mnuMangle1", {P(1), P(2), P(3)});
         b.command("mnuMarea3P1", {P(1), P(2), P(3)});
     },
     [](const Construction& doc) {
         expectDefined(doc);
         EXPECT_EQ(doc.stepCount, 20);
         // G and H lie on the circumcircle and on the Euler line; the centroid F too.
         for (int p : {7, 8}) {
             EXPECT_NEAR(distToCentre(doc, pt(doc, p), 1), doc.circle(1).radius, 1e-8);
             EXPECT_NEAR(distToLine(doc, pt(doc, p), 4), 0, 1e-8);
         }
         EXPECT_NEAR(distToLine(doc, pt(doc, 6), 4), 0, 1e-8);
         // The nine-point circle passes through the foot I of the altitude from A.
         EXPECT_NEAR(distToCentre(doc, pt(doc, 9), 3), doc.circle(3).radius, 1e-8);
         // The nine-point circle's radius is half the circumradius.
         EXPECT_NEAR(doc.circle(3).radius * 2, doc.circle(1).radius, 1e-9);
         // A = (−5, −3) and B = (6, −2) give AB = √(11² + 1²).
         EXPECT_NEAR(doc.number(1).value, std::hypot(11, 1), kTight);
         // With AC = (5, 7), the area is ½ |11·7 − 1·5| = 36.
         EXPECT_NEAR(doc.number(3).value, 0.5 * std::fabs(11 * 7 - 1 * 5), kTight);
     }},
};

// ------------------------------------------------------------ tests

TEST(Examples, DISABLED_WriteExamples) {
    // Builds each example with the commands and saves it by answering the save dialog with the
    // example's path.
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.file);
        TestApp app;
        Builder builder(*app);
        example.build(builder);
        app.platform.saveAnswers.push_back(testing::examplePath(example.file));
        EXPECT_TRUE(menuSave(*app));
    }
}

// Each file must parse in the current layout and be written back to exactly the same bytes.
TEST(Examples, EachLoadsAndRoundTripsByteForByte) {
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.file);
        const std::string bytes = testing::readBytes(testing::examplePath(example.file));
        ASSERT_FALSE(bytes.empty());
        auto doc = std::make_unique<Construction>();
        const FileOutcome outcome = readConstructionText(bytes, *doc);
        ASSERT_TRUE(outcome.ok) << outcome.reason;
        EXPECT_FALSE(outcome.usedOlderLayout);
        EXPECT_EQ(constructionFileText(*doc), bytes);
    }
}

// Loading runs the recompute, so the checks see computed coordinates; no message may be shown
// while loading.
TEST(Examples, EachShowsItsFactAfterTheRecompute) {
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.file);
        TestApp app;
        ASSERT_TRUE(loadPath(*app, testing::examplePath(example.file)));
        EXPECT_TRUE(app.platform.messages.empty());
        example.check(app->doc);
    }
}

// Only .zyl entries count; each must be listed, and equal counts mean no listed file is missing
// either.
TEST(Examples, EveryFileOfTheFolderIsChecked) {
    std::set<std::string> listed;
    for (const Example& example : kExamples) listed.insert(example.file);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testing::examplePath(""))) {
        if (entry.path().extension() != ".zyl") continue;
        ++files;
        EXPECT_TRUE(listed.count(entry.path().filename().string())) << entry.path();
    }
    EXPECT_EQ(files, static_cast<int>(listed.size()));
}

// The file is what the commands make: rebuilding it gives the same record
// (the computed coordinates are left to the recompute and not compared).
TEST(Examples, EachIsWhatTheCommandsMake) {
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.file);
        TestApp built;
        Builder builder(*built);
        example.build(builder);
        // The built side's derived names are brought up to date before they are compared with the
        // loaded ones.
        refreshDerivedNames(built->doc);
        TestApp loaded;
        ASSERT_TRUE(loadPath(*loaded, testing::examplePath(example.file)));
        const Construction& a = built->doc;
        const Construction& b = loaded->doc;
        // Only the records are compared: step codes and slots, kinds and names, and point markers
        // and independence.
        ASSERT_EQ(a.stepCount, b.stepCount);
        EXPECT_EQ(a.counts, b.counts);
        for (int s = 1; s <= a.stepCount; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(a.step(s).code, b.step(s).code);
            EXPECT_EQ(a.step(s).inputs, b.step(s).inputs);
            EXPECT_EQ(a.step(s).outputs, b.step(s).outputs);
        }
        for (int i = 1; i <= a.count(kPoint); ++i) {
            EXPECT_EQ(a.point(i).marker, b.point(i).marker) << "point " << i;
            EXPECT_EQ(a.point(i).independence, b.point(i).independence) << "point " << i;
            EXPECT_EQ(a.point(i).name, b.point(i).name) << "point " << i;
        }
        for (int i = 1; i <= a.count(kLine); ++i) {
            EXPECT_EQ(a.line(i).lineKind, b.line(i).lineKind) << "line " << i;
            EXPECT_EQ(a.line(i).name, b.line(i).name) << "line " << i;
        }
        for (int i = 1; i <= a.count(kNumber); ++i) {
            EXPECT_EQ(a.number(i).name, b.number(i).name) << "number " << i;
            EXPECT_EQ(a.number(i).independent, b.number(i).independent) << "number " << i;
        }
    }
}

}  // namespace
}  // namespace zylen
