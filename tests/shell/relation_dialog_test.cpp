// "関係を調べる" through the application object: theorems whose truth is
// known, checked on the figure and on random figures; the pick of the
// objects; the answer's texts; the counterexample shown as one action.
#include <cmath>
#include <functional>

#include "../interaction/session.hpp"
#include "persistence/construction_file.hpp"
#include "shell/relation_dialog.hpp"

namespace zylen {
namespace {

// Builds figures through the same menu commands a user would choose. Each helper returns the new
// object's index by counting objects of that kind afterwards, which holds as long as the command
// appends its objects last.
class Relations : public Session {
public:
    using Session::choose;
    using Session::click;
    using Session::menu;
    using Session::placePoints;

    // Queues the example's path as the open dialog's answer, then loads it; at least one step must
    // result.
    void load(const char* example) {
        platform.openAnswers.push_back(std::string(ZYLEN_SOURCE_DIR) + "/examples/" + example);
        menu("mnuLoad");
        ASSERT_EQ(app.doc.stepCount > 0, true) << example;
    }
    // A scalene triangle A(-3, -2), B(4, -1), C(1, 4).
    void scalene() { placePoints({{-3, -2}, {4, -1}, {1, 4}}); }
    // The midpoint of points a and b ("n等分" with n = 2); its index.
    int midpoint(int a, int b) {
        // The number dialog is accepted with its offered n, here 2.
        menu("mnuPtoubun"), choose(a), choose(b);
        numberDialogNewOk(app);
        return app.doc.count(kPoint);
    }
    int lineThrough(int a, int b) {
        menu("mnlL2P"), choose(a), choose(b);
        return app.doc.count(kLine);
    }
    // Returns the count of the given kind afterwards; for a command that adds two objects this is
    // the second one.
    int made(const char* item, std::initializer_list<int> inputs, int kind) {
        menu(item);
        for (int i : inputs) choose(i);
        return app.doc.count(kind);
    }
    // The three rays dividing the angle a-b-c at b into three: the first
    // next to ba, the second next to bc.
    std::pair<int, int> trisectors(int a, int b, int c) {
        // The command adds the two inner rays last, so the last two lines counted are the
        // trisectors.
        menu("mnuHNsector"), choose(a), choose(b), choose(c);
        numberDialogNewOk(app);
        const int last = app.doc.count(kLine);
        return {last - 1, last};
    }

    // The index of the relation in relationKinds, the order the dialog uses to choose it; -1 if it
    // is not listed.
    static int position(Relation relation) {
        const auto kinds = relationKinds();
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i].relation == relation) return static_cast<int>(i);
        return -1;
    }
    // Checks the relation on the objects of these indices, picked in order
    // (numbers chosen in the dialog's lists).
    const RelationDialogState& check(Relation relation, const std::vector<int>& objects) {
        // Relations on numbers take their objects from the dialog's lists: list 1, 2 and so on,
        // with the zero-based entry i - 1. Other relations start a pick on the figure, and the
        // objects are chosen there in order.
        menu("mnuMcheck");
        relationDialogChoose(app, position(relation));
        if (relationTakesNumbers(position(relation))) {
            int which = 1;
            for (int i : objects) relationDialogNumber(app, which++, i - 1);
            relationDialogCheck(app);
        } else {
            relationDialogCheck(app);
            for (int i : objects) choose(i);
        }
        EXPECT_EQ(mode(), mode::kStandard);
        // A reference to the app's own dialog state, so later commands change what the caller
        // sees.
        return app.relationDialog;
    }
};

// Always: holds on this figure and every random one. Fails: fails here and a counterexample is
// found. Accident: holds here, but a counterexample exists.
enum class Expect { Always, Fails, Accident };

struct Theorem {
    const char* name;
    // Makes the figure; the relation and its objects to check.
    std::function<void(Relations&)> figure;
    Relation relation;
    std::vector<int> objects;
    Expect expected;
    // Near-degenerate random triangles leave their centres undefined now and
    // then; a figure built to be undefined often says so.
    int leastUndefined = 0;
};

// Names a failing case by its theorem name.
void PrintTo(const Theorem& t, std::ostream* out) { *out << t.name; }

class TheoremCases : public Relations, public ::testing::WithParamInterface<Theorem> {};

TEST_P(TheoremCases, AreTrueOrFalseAsKnown) {
    const Theorem& t = GetParam();
    t.figure(*this);
    const RelationDialogState& d = check(t.relation, t.objects);
    ASSERT_EQ(d.objects.size(), t.objects.size());
    const RelationVerdict& v = d.verdict;
    switch (t.expected) {
        case Expect::Always:
            EXPECT_EQ(v.onFigure, Truth::Holds);
            EXPECT_FALSE(v.counterexample);
            // Every tested figure must hold, and the count must reach kRelationFigures.
            EXPECT_EQ(v.tested, kRelationFigures);
            break;
        case Expect::Fails:
            EXPECT_EQ(v.onFigure, Truth::Fails);
            EXPECT_TRUE(v.counterexample);
            break;
        case Expect::Accident:
            EXPECT_EQ(v.onFigure, Truth::Holds);
            EXPECT_TRUE(v.counterexample);
            break;
    }
    // Figures where the objects are undefined must stay under a tenth of the attempts.
    EXPECT_GE(v.undefined, t.leastUndefined);
    EXPECT_LT(v.undefined, kRelationAttempts / 10) << "most figures must say something";
}

// Object numbers are indices among objects of the kind the relation compares, in the order the
// figure makes them.
const Theorem kTheorems[] = {
    {"euler_line", [](Relations& r) { r.load("euler-line.zyl"); }, Relation::Collinear, {4, 5, 6}, Expect::Always},
    {"simson_line_of_a_point_on_the_circumcircle", [](Relations& r) { r.load("simson-line.zyl"); },
     Relation::Collinear, {5, 6, 7}, Expect::Always},
    {"nine_point_circle_through_a_midpoint", [](Relations& r) { r.load("nine-point-circle.zyl"); },
     Relation::PointOnCircle, {5, 1}, Expect::Always},
    {"nine_point_circle_through_a_foot", [](Relations& r) { r.load("nine-point-circle.zyl"); },
     Relation::PointOnCircle, {6, 1}, Expect::Always},
    {"nine_point_circle_three_midpoints_and_a_foot",
     [](Relations& r) {
         r.scalene();
         r.midpoint(1, 2), r.midpoint(2, 3), r.midpoint(3, 1);  // points 4, 5, 6
         r.lineThrough(1, 2);
         r.made("mnuSPLperpendicular", {1, 3}, kPoint);  // the foot from C: point 7
     },
     Relation::Concyclic, {4, 5, 6, 7}, Expect::Always},
    {"morley_triangle_is_equilateral",
     [](Relations& r) {
         // Each trisectors call at the middle vertex gives the ray next to the first arm, then the
         // one next to the last. The checked pairs 4-5 and 5-6 are PQ and QR of the Morley
         // triangle.
         r.scalene();
         const auto a = r.trisectors(2, 1, 3), b = r.trisectors(3, 2, 1), c = r.trisectors(1, 3, 2);
         r.made("mnuPcrossLL", {b.first, c.second}, kPoint);   // P, near BC: 4
         r.made("mnuPcrossLL", {c.first, a.second}, kPoint);   // Q, near CA: 5
         r.made("mnuPcrossLL", {a.first, b.second}, kPoint);   // R, near AB: 6
     },
     Relation::EqualLengths, {4, 5, 5, 6}, Expect::Always},
    {"a_trisector_is_no_bisector",
     [](Relations& r) {
         r.scalene();
         const auto a = r.trisectors(2, 1, 3);
         // D is bound to the trisector next to AB, and the check compares angle BAD with angle
         // DAC.
         r.menu("mnuPboundL"), r.choose(a.first);
         r.click(0, 0);  // D on the trisector next to AB: point 4
     },
     Relation::EqualAngles, {2, 1, 4, 4, 1, 3}, Expect::Fails},
    {"medians_meet_in_one_point",
     [](Relations& r) {
         r.scalene();
         const int m1 = r.midpoint(2, 3), m2 = r.midpoint(3, 1), m3 = r.midpoint(1, 2);
         r.lineThrough(1, m1), r.lineThrough(2, m2), r.lineThrough(3, m3);
     },
     Relation::Concurrent, {1, 2, 3}, Expect::Always},
    {"midline_is_parallel_to_the_side",
     [](Relations& r) {
         r.scalene();
         const int m = r.midpoint(1, 2), n = r.midpoint(1, 3);
         r.lineThrough(m, n), r.lineThrough(2, 3);
     },
     Relation::Parallel, {1, 2}, Expect::Always},
    {"a_median_is_no_altitude",
     [](Relations& r) {
         r.scalene();
         const int m = r.midpoint(2, 3);
         r.lineThrough(1, m), r.lineThrough(2, 3);
     },
     Relation::Perpendicular, {1, 2}, Expect::Fails},
    {"the_bisector_halves_the_angle",
     [](Relations& r) {
         r.scalene();
         r.made("mnuHbisector", {2, 1, 3}, kLine);
         r.menu("mnuPboundL"), r.choose(1);
         r.click(0, 0);  // D on the bisector: point 4
     },
     Relation::EqualAngles, {2, 1, 4, 4, 1, 3}, Expect::Always},
    {"circumcentre_on_a_median",
     [](Relations& r) {
         r.scalene();
         const int m = r.midpoint(2, 3);
         r.lineThrough(1, m);
         r.made("mnuPgaishin", {1, 2, 3}, kPoint);  // O: point 5
     },
     Relation::PointOnLine, {5, 1}, Expect::Fails},
    {"circumcentre_on_the_median_of_an_isosceles_figure",
     [](Relations& r) {
         // B and C lie on either side of x = 0 at the same distance, so the circumcentre lies on
         // the median from A only because of this symmetry.
         r.placePoints({{0, 4}, {-3, -1}, {3, -1}});
         const int m = r.midpoint(2, 3);
         r.lineThrough(1, m);
         r.made("mnuPgaishin", {1, 2, 3}, kPoint);
     },
     Relation::PointOnLine, {5, 1}, Expect::Accident},
    {"orthocentre_on_the_circumcircle",
     [](Relations& r) {
         r.scalene();
         r.made("mnuCgaisetsu", {1, 2, 3}, kCircle);
         // The orthocentre is point 4 and the circumcircle is circle 1.
         r.made("mnuPsuishin", {1, 2, 3}, kPoint);
     },
     Relation::PointOnCircle, {4, 1}, Expect::Fails},
    {"common_chord_perpendicular_to_the_centres_where_the_circles_meet",
     [](Relations& r) {
         // Circles about A through C and about B through D: they do not always meet.
         r.placePoints({{-2, 0}, {2, 0}, {1, 1}, {-1, 2}});
         // AC is √10 and BD is √13, and the centres are 4 apart, so these circles meet. Random
         // placements often keep them apart, so at least 100 figures are expected to leave the
         // chord undefined.
         r.made("mnuC2P", {1, 3}, kCircle), r.made("mnuC2P", {2, 4}, kCircle);
         r.made("mnuPcrossCC", {1, 2}, kPoint);  // points 5, 6
         r.lineThrough(5, 6), r.lineThrough(1, 2);
     },
     Relation::Perpendicular, {1, 2}, Expect::Always, 100},
    {"radius_and_distance_to_the_point_it_goes_through",
     [](Relations& r) {
         r.placePoints({{0, 0}, {3, 1}});
         r.made("mnuC2P", {1, 2}, kCircle);
         // Number 1 is the distance AB and number 2 is the radius through B.
         r.made("mnuMdis2P", {1, 2}, kNumber), r.made("mnuMlengthCradius", {1}, kNumber);
     },
     Relation::EqualNumbers, {1, 2}, Expect::Always},
    {"two_sides_of_a_triangle",
     [](Relations& r) {
         r.scalene();
         // AB is √50 and AC is √52, so the two differ on this figure.
         r.made("mnuMdis2P", {1, 2}, kNumber), r.made("mnuMdis2P", {1, 3}, kNumber);
     },
     Relation::EqualNumbers, {1, 2}, Expect::Fails},
};

// Each case is named after its theorem.
INSTANTIATE_TEST_SUITE_P(Known, TheoremCases, ::testing::ValuesIn(kTheorems),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Relations, ObjectsArePickedOneAfterAnotherWithTheirProgress) {
    scalene();
    menu("mnuMcheck");
    EXPECT_TRUE(platform.shown(WindowId::RelationDialog));
    relationDialogChoose(app, position(Relation::Collinear));
    relationDialogCheck(app);
    EXPECT_EQ(platform.panels[1], "選択(調べる対象)");
    // The tooltip counts picks as chosen-so-far plus one over three.
    EXPECT_EQ(platform.toolTips[1], "関係を調べる: 点 (1/3)");
    choose(2);
    EXPECT_EQ(platform.toolTips[4], "関係を調べる: 点 (2/3)");
    EXPECT_EQ(app.relationDialog.objectsText, "対象: 点B");
    // B is chosen: the keys pass it by, a click on it highlights another point.
    EXPECT_EQ(app.pick.excluded[2], -1);
    click(4, -1);
    EXPECT_NE(app.pick.current.index, 2);
    // Esc ends the pick, brings the stack back to top 1, and clears the objects and the result.
    press(kKeyEsc);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(app.modes.top(), 1);
    EXPECT_TRUE(app.relationDialog.objects.empty());
    EXPECT_TRUE(app.relationDialog.result.empty());
}

TEST_F(Relations, TheAnswerSaysItHoldsOnEveryFigureTried) {
    load("euler-line.zyl");
    const RelationDialogState& d = check(Relation::Collinear, {4, 5, 6});
    EXPECT_EQ(d.objectsText, "対象: 点D, 点E, 点F");
    ASSERT_EQ(d.result.size(), 3u);
    EXPECT_EQ(d.result[0], "この図では成り立っています");
    EXPECT_EQ(d.result[1], "いつも成り立つようです（1000 通りの図で確かめました）");
    EXPECT_EQ(d.result[2], "対象が未定義になった " + std::to_string(d.verdict.undefined) + " 通りの図は除きました");
    EXPECT_FALSE(d.counterexampleAvailable);
    // The same question, the same figures.
    const RelationVerdict first = d.verdict;
    // Asking the same question again gives the same undefined count, so the random figures repeat
    // for the same question.
    relationDialogCheck(app);
    choose(4), choose(5), choose(6);
    EXPECT_EQ(app.relationDialog.verdict.undefined, first.undefined);
}

TEST_F(Relations, AnAccidentIsToldAndItsCounterexampleShownAsOneAction) {
    // An isosceles figure: the circumcentre O lies on the median from A.
    placePoints({{0, 4}, {-3, -1}, {3, -1}});
    const int m = midpoint(2, 3);
    lineThrough(1, m);
    made("mnuPgaishin", {1, 2, 3}, kPoint);
    const RelationDialogState& d = check(Relation::PointOnLine, {5, 1});
    EXPECT_EQ(d.result, (std::vector<std::string>{"この図では成り立っています", "成り立たない図があります",
                                                   "この図で成り立つのは偶然のようです"}));
    ASSERT_TRUE(d.counterexampleAvailable);

    const std::string before = constructionFileText(app.doc);
    const std::size_t undoable = app.history.undoable();
    // Applying the counterexample moves the free points and counts as one undoable action.
    relationDialogCounterexample(app);
    EXPECT_EQ(d.result[0], "この図では成り立っていません");
    // The free points moved where the counterexample has them ...
    for (const PointPlacement& p : d.verdict.placements) {
        EXPECT_EQ(point(p.point).x, p.x);
        EXPECT_EQ(point(p.point).y, p.y);
    }
    // ... and there O is off the median, by a figure of our own.
    const double ax = point(1).x, ay = point(1).y, bx = point(2).x, by = point(2).y, cx = point(3).x, cy = point(3).y;
    // The circumcentre is worked out independently from A, B and C, and its distance to the median
    // from A (direction m) is a cross product over |m|.
    const double d2 = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ox = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d2;
    const double oy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d2;
    const double mx = (bx + cx) / 2 - ax, my = (by + cy) / 2 - ay;
    EXPECT_GT(std::fabs((ox - ax) * my - (oy - ay) * mx) / std::hypot(mx, my), 1e-6);
    EXPECT_NEAR(point(5).x, ox, 1e-9) << "the figure shows O where the replay puts it";
    // One action: undo brings the isosceles figure back.
    EXPECT_EQ(app.history.undoable(), undoable + 1);
    menu("mnuEundo");
    EXPECT_EQ(constructionFileText(app.doc), before);
}

TEST_F(Relations, ACounterexampleIsForTheFigureItWasFoundFor) {
    scalene();
    made("mnuPgaishin", {1, 2, 3}, kPoint);
    lineThrough(1, 2);
    check(Relation::PointOnLine, {4, 1});
    ASSERT_TRUE(app.relationDialog.counterexampleAvailable);
    // A new step changes the record, so the stored counterexample no longer fits. Applying it then
    // beeps, changes nothing and withdraws the offer.
    placePoints({{5, 5}});  // another step: the record changed
    const std::string before = constructionFileText(app.doc);
    relationDialogCounterexample(app);
    EXPECT_EQ(constructionFileText(app.doc), before);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_FALSE(app.relationDialog.counterexampleAvailable);
}

TEST_F(Relations, RefusesWhatItCannotCheck) {
    placePoints({{0, 0}, {1, 1}});
    // With only two points, collinearity has nothing to check, and with no numbers, equality of
    // numbers cannot be asked; neither gives a result.
    check(Relation::Collinear, {});
    EXPECT_EQ(platform.messages.back(), "「3点が1直線上にある」の元にするものが足りません。まず,それを作ってください。");
    EXPECT_EQ(mode(), mode::kStandard);
    check(Relation::EqualNumbers, {});
    EXPECT_EQ(platform.messages.back(), "比べる数を2つ選んでください。");
    EXPECT_TRUE(app.relationDialog.result.empty());
}

TEST_F(Relations, ClosingTheDialogEndsThePick) {
    scalene();
    menu("mnuMcheck");
    relationDialogCheck(app);
    ASSERT_EQ(mode(), mode::kPickRelation);
    // Closing the dialog during the pick also ends the pick and returns to standard mode.
    relationDialogClose(app);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_FALSE(platform.shown(WindowId::RelationDialog));
}

}  // namespace
}  // namespace zylen
