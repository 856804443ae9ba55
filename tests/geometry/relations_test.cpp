// The relations "関係を調べる" tests, on small exact figures: what holds,
// what fails, what says nothing, and where the tolerance ends.
#include <functional>
#include <string>

#include "figure.hpp"
#include "geometry/relations.hpp"

namespace zylen {
namespace {

// The figure size handed to testRelation; the tolerance for distances scales with it, so kSlack is
// kRelationTolerance times 20 in these cases.
constexpr double kSize = 20;                            // the figure's size in these cases
// The boundary cases sit on either side of this value: a third point 0.9 × kSlack above the x axis
// through (-5, 0) and (5, 0) is within the slack and counts as collinear, while one at 1.1 ×
// kSlack is not.
constexpr double kSlack = kRelationTolerance * kSize;   // distances within this count as zero

// One row of the table, which becomes one test case named after it.
struct RelationCase {
    // Used as the gtest test name by PrintTo and by the naming lambda of the instantiation, so
    // each name must be unique and made only of letters, digits and underscores.
    const char* name;
    Relation relation;
    // Makes the figure and returns the objects in the relation's order.
    std::function<std::vector<ObjectRef>(testing::Figure&)> objects;
    // Holds, Fails or Undefined; the test compares only this against the truth that testRelation
    // reports.
    Truth expected;
};

// Lets gtest print a failing case by its name instead of by its raw bytes.
void PrintTo(const RelationCase& c, std::ostream* out) { *out << c.name; }

class RelationCases : public ::testing::TestWithParam<RelationCase> {};

// Each case builds a fresh figure, so no objects carry over from one case to the next.
TEST_P(RelationCases, Decide) {
    testing::Figure f;
    // The lambda adds its objects to f before f.doc is read, and returns their references in the
    // order the relation expects.
    const std::vector<ObjectRef> objects = GetParam().objects(f);
    // The EqualNumbers cases show that numbers are compared relative to their own size: 1e6 and
    // 1e6 × (1 + 0.5 × kRelationTolerance) differ by far more than kSlack, yet they are expected
    // to hold.
    EXPECT_EQ(testRelation(GetParam().relation, f.doc, objects, kSize).truth, GetParam().expected);
}

using F = testing::Figure;
using Refs = std::vector<ObjectRef>;

const RelationCase kCases[] = {
    {"collinear", Relation::Collinear, [](F& f) { return Refs{f.point(0, 0), f.point(1, 1), f.point(5, 5)}; }, Truth::Holds},
    {"collinear_within_the_slack", Relation::Collinear,
     [](F& f) { return Refs{f.point(-5, 0), f.point(5, 0), f.point(0, 0.9 * kSlack)}; }, Truth::Holds},
    {"collinear_beyond_the_slack", Relation::Collinear,
     [](F& f) { return Refs{f.point(-5, 0), f.point(5, 0), f.point(0, 1.1 * kSlack)}; }, Truth::Fails},
    {"not_collinear", Relation::Collinear, [](F& f) { return Refs{f.point(0, 0), f.point(1, 0), f.point(0, 1)}; }, Truth::Fails},
    {"collinear_with_two_points_one", Relation::Collinear,
     [](F& f) { return Refs{f.point(2, 3), f.point(2, 3), f.point(-4, 1)}; }, Truth::Holds},
    {"collinear_of_an_undefined_point", Relation::Collinear,
     [](F& f) {
         // The three points would be collinear, so Undefined can come only from the undefined
         // middle point.
         const Refs r{f.point(0, 0), f.point(1, 1), f.point(2, 2)};
         // The point is undefined after it is made, so the returned references still name it.
         f.undefine(r[1]);
         return r;
     },
     Truth::Undefined},
    {"concurrent", Relation::Concurrent,
     [](F& f) { return Refs{f.line(0, 0, 1, 1), f.line(2, 0, 1, 1), f.line(1, -3, 1, 1)}; }, Truth::Holds},
    {"concurrent_beyond_the_slack", Relation::Concurrent,
     [](F& f) { return Refs{f.line(-1, 0, 1, 0), f.line(0, -1, 0, 1), f.line(-1, 2 * kSlack, 1, 2 * kSlack)}; },
     Truth::Fails},
    {"three_parallel_lines_meet_nowhere", Relation::Concurrent,
     [](F& f) { return Refs{f.line(0, 0, 1, 0), f.line(0, 1, 1, 1), f.line(0, 2, 1, 2)}; }, Truth::Fails},
    {"one_line_three_times_is_concurrent", Relation::Concurrent,
     [](F& f) { return Refs{f.line(0, 0, 1, 0), f.line(3, 0, 4, 0), f.line(-2, 0, 5, 0)}; }, Truth::Holds},
    {"concyclic", Relation::Concyclic,
     [](F& f) { return Refs{f.point(5, 0), f.point(0, 5), f.point(-3, 4), f.point(4, -3)}; }, Truth::Holds},
    {"concyclic_off_by_more_than_the_slack", Relation::Concyclic,
     [](F& f) { return Refs{f.point(5, 0), f.point(0, 5), f.point(-5, 0), f.point(0, -5 - 2 * kSlack)}; }, Truth::Fails},
    {"four_points_on_a_line_are_on_no_circle", Relation::Concyclic,
     [](F& f) { return Refs{f.point(0, 0), f.point(1, 0), f.point(2, 0), f.point(3, 0)}; }, Truth::Fails},
    {"parallel", Relation::Parallel, [](F& f) { return Refs{f.line(0, 0, 2, 1), f.line(5, 5, 1, 3)}; }, Truth::Holds},
    {"not_parallel", Relation::Parallel, [](F& f) { return Refs{f.line(0, 0, 2, 1), f.line(0, 0, 1, 2)}; }, Truth::Fails},
    {"perpendicular", Relation::Perpendicular, [](F& f) { return Refs{f.line(0, 0, 2, 1), f.line(3, 3, 2, 5)}; }, Truth::Holds},
    {"not_perpendicular", Relation::Perpendicular, [](F& f) { return Refs{f.line(0, 0, 2, 1), f.line(0, 0, 2, 5)}; },
     Truth::Fails},
    {"point_on_the_extension_of_a_segment", Relation::PointOnLine,
     [](F& f) { return Refs{f.point(7, 7), f.line(0, 0, 1, 1, kSegment)}; }, Truth::Holds},
    {"point_off_a_line", Relation::PointOnLine, [](F& f) { return Refs{f.point(7, 7.001), f.line(0, 0, 1, 1)}; }, Truth::Fails},
    {"point_on_a_circle", Relation::PointOnCircle, [](F& f) { return Refs{f.point(4, 5), f.circle(1, 1, 5)}; }, Truth::Holds},
    {"point_off_a_circle", Relation::PointOnCircle, [](F& f) { return Refs{f.point(1, 1), f.circle(1, 1, 5)}; }, Truth::Fails},
    {"equal_lengths", Relation::EqualLengths,
     [](F& f) { return Refs{f.point(0, 0), f.point(3, 4), f.point(1, 1), f.point(6, 1)}; }, Truth::Holds},
    {"lengths_beyond_the_slack", Relation::EqualLengths,
     [](F& f) { return Refs{f.point(0, 0), f.point(5, 0), f.point(0, 1), f.point(5 + 2 * kSlack, 1)}; }, Truth::Fails},
    {"equal_angles_either_way_round", Relation::EqualAngles,
     [](F& f) {
         // Points come in triples of arm, vertex and arm. The first angle runs from (1, 0) round
         // to (0, 1) about the origin. The second is also 90° about (5, 5), but it is listed in
         // the opposite turning order, and the angles are still expected to be equal.
         return Refs{f.point(1, 0), f.point(0, 0), f.point(0, 1), f.point(5, 6), f.point(5, 5), f.point(4, 5)};
     },
     Truth::Holds},
    {"obtuse_and_acute_angles", Relation::EqualAngles,
     [](F& f) {
         // The angles are 135° and 45° at the same vertex; they must fail, so supplementary angles
         // do not count as equal.
         return Refs{f.point(1, 0), f.point(0, 0), f.point(-1, 1), f.point(1, 0), f.point(0, 0), f.point(1, 1)};
     },
     Truth::Fails},
    {"an_angle_with_an_arm_of_no_length", Relation::EqualAngles,
     [](F& f) {
         // The first arm of the first angle ends at its own vertex, so the angle has no direction;
         // the result is Undefined even though both angles would otherwise be right angles.
         return Refs{f.point(0, 0), f.point(0, 0), f.point(0, 1), f.point(1, 0), f.point(0, 0), f.point(0, 1)};
     },
     Truth::Undefined},
    {"equal_numbers", Relation::EqualNumbers, [](F& f) { return Refs{f.number(2.5), f.number(2.5 + 0.5 * kSlack)}; },
     Truth::Holds},
    {"large_numbers_equal_relative_to_their_size", Relation::EqualNumbers,
     [](F& f) { return Refs{f.number(1e6), f.number(1e6 * (1 + 0.5 * kRelationTolerance))}; }, Truth::Holds},
    {"different_numbers", Relation::EqualNumbers, [](F& f) { return Refs{f.number(2.5), f.number(2.5001)}; }, Truth::Fails},
    {"objects_of_the_wrong_kind", Relation::PointOnLine, [](F& f) { return Refs{f.point(0, 0), f.circle(0, 0, 1)}; },
     Truth::Undefined},
};

// Names each generated test after the case's name field.
INSTANTIATE_TEST_SUITE_P(Relations, RelationCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zylen
