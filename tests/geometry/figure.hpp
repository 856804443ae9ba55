/*
 * Builds test constructions by writing straight into the tables of a Construction. Each new object
 * takes the next index of its kind. The point, line, circle and number helpers fill the record and
 * mark it defined; points and numbers are also marked independent, while output objects are left
 * as allocated. step appends a step with its code and fills input and output slots 1 to 5; run
 * also evaluates that step once with the recording platform. Objects must exist before a step
 * names them.
 */
#pragma once
// A construction put together directly in the tables, for the kernel tests:
// defined free objects, empty output objects and steps with resolved codes.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "evaluation/recompute.hpp"
#include "model/construction.hpp"
#include "recording_platform.hpp"

namespace zylen::testing {

class Figure {
public:
    Construction doc;
    RecordingPlatform platform;

    // The tables are allocated before any object or step is added.
    Figure() { allocateConstruction(doc); }

    ObjectRef point(double x, double y) {
        const ObjectRef ref = add(kPoint);
        PointRecord& p = doc.point(ref.index);
        p.x = x;
        p.y = y;
        p.check = kTrue;
        p.independence = kTrue;
        return ref;
    }
    // A line from (x1, y1) through (x2, y2) with its unit direction.
    ObjectRef line(double x1, double y1, double x2, double y2, int16 kind = kStraight) {
        const ObjectRef ref = add(kLine);
        LineRecord& l = doc.line(ref.index);
        // The two points must differ: a zero length would leave the direction without a finite
        // value.
        const double length = std::hypot(x2 - x1, y2 - y1);
        l.x1 = x1;
        l.y1 = y1;
        l.x2 = x2;
        l.y2 = y2;
        l.dirX = (x2 - x1) / length;
        l.dirY = (y2 - y1) / length;
        l.lineKind = kind;
        l.check = kTrue;
        return ref;
    }
    ObjectRef circle(double cx, double cy, double radius) {
        const ObjectRef ref = add(kCircle);
        CircleRecord& k = doc.circle(ref.index);
        k.cx = cx;
        k.cy = cy;
        k.radius = radius;
        k.check = kTrue;
        return ref;
    }
    ObjectRef number(double value) {
        const ObjectRef ref = add(kNumber);
        doc.number(ref.index).value = value;
        doc.number(ref.index).check = kTrue;
        doc.number(ref.index).independent = kTrue;
        return ref;
    }
    // A new object of the kind, undefined, for a step to compute.
    ObjectRef output(int16 kind) { return add(kind); }

    int step(std::string_view code, const std::vector<ObjectRef>& inputs, const std::vector<ObjectRef>& outputs) {
        // Steps are numbered from 1: the count is raised first, and the new count is the step's
        // number.
        const int n = ++doc.stepCount;
        ConstructionStep& s = doc.step(n);
        setStepCode(s, code);
        // Slot 0 is left untouched, and inputs or outputs beyond five are dropped.
        for (std::size_t i = 0; i < inputs.size() && i < 5; ++i) s.inputs[i + 1] = inputs[i];
        for (std::size_t i = 0; i < outputs.size() && i < 5; ++i) s.outputs[i + 1] = outputs[i];
        return n;
    }
    // Adds a step and evaluates it once.
    int run(std::string_view code, const std::vector<ObjectRef>& inputs, const std::vector<ObjectRef>& outputs) {
        const int n = step(code, inputs, outputs);
        evaluateStep(doc, n, platform);
        return n;
    }

    PointRecord& p(ObjectRef r) { return doc.point(r.index); }
    LineRecord& l(ObjectRef r) { return doc.line(r.index); }
    CircleRecord& c(ObjectRef r) { return doc.circle(r.index); }
    NumberRecord& n(ObjectRef r) { return doc.number(r.index); }

    // Marks an object undefined.
    void undefine(ObjectRef r) { setCheck(doc, r, 0); }

private:
    ObjectRef add(int16 kind) {
        // Pre-incrementing makes indices start at 1; for example the second point added is
        // {kPoint, 2}.
        const int16 index = ++doc.counts[static_cast<std::size_t>(kind)];
        return {kind, index};
    }
};

// An absolute tolerance, shared by expectCircle and EXPECT_POINT_AT.
inline constexpr double kNear = 1e-9;

// Wrapped in do/while(0) so that it acts as one statement, even after an unbraced if. The record
// must be defined and lie within kNear of (ex, ey).
#define EXPECT_POINT_AT(record, ex, ey)                 \
    do {                                                \
        EXPECT_NE((record).check, 0);                   \
        EXPECT_NEAR((record).x, (ex), ::zylen::testing::kNear); \
        EXPECT_NEAR((record).y, (ey), ::zylen::testing::kNear); \
    } while (0)

}  // namespace zylen::testing
