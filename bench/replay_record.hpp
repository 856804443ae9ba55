/*
 * Builds a construction record by appending objects and steps straight into a Construction's
 * tables through RecordBuilder. Each new object takes the next index of its kind, and each step
 * takes the next step number, with its inputs and outputs filled from slot 1. buildReplayRecord
 * allocates the document first, then makes six numbers, four free points and the steps built on
 * them. It then binds one of the points to a circle and gives the last number its formula. It
 * returns the point a drag would move and the bound point.
 */
#pragma once
// A 60-step construction record that uses every family of operation (points,
// lines, circles, measurements, a formula) and one bound point, built directly
// through the model API. Shared by the replay benchmark and the test that
// checks a replay does not allocate. bench/sixty-steps.zyl is this record as
// a construction file, for `zylen --bench` and the page's benchmark.
#include <initializer_list>
#include <string_view>

#include "model/construction.hpp"

namespace zylen::replay {

// Builder calls must come in record order, since every call takes the next free index of its kind
// and `step` the next step number.
class RecordBuilder {
public:
    explicit RecordBuilder(Construction& doc) : doc_(doc) {}

    // The point is independent and defined, and its PNEW step has the point as output 1 and no
    // inputs.
    ObjectRef freePoint(double x, double y) {
        const ObjectRef p = add(kPoint);
        PointRecord& r = doc_.point(p.index);
        r.x = x;
        r.y = y;
        r.check = kTrue;
        r.independence = kTrue;
        step("PNEW", {}, {p});
        return p;
    }
    // Numbers get no step of their own; the first six made are numbers 1 to 6, so n1 is x1 and n2
    // is x2 in a formula.
    ObjectRef number(double value) {
        const ObjectRef n = add(kNumber);
        doc_.number(n.index).value = value;
        doc_.number(n.index).check = kTrue;
        doc_.number(n.index).independent = kTrue;
        return n;
    }
    // A step with new outputs of the given kinds; returns output slot 1.
    ObjectRef make(std::string_view code, std::initializer_list<ObjectRef> inputs, std::initializer_list<int16> outputKinds) {
        ObjectRef outputs[5]{};
        std::size_t n = 0;
        for (int16 kind : outputKinds) outputs[n++] = add(kind);
        ConstructionStep& s = step(code, inputs, {});
        for (std::size_t i = 0; i < n; ++i) s.outputs[i + 1] = outputs[i];
        return outputs[0];
    }
    // Slot 0 of `inputs` and `outputs` is left alone; references go from slot 1 in the order
    // given.
    ConstructionStep& step(std::string_view code, std::initializer_list<ObjectRef> inputs,
                           std::initializer_list<ObjectRef> outputs) {
        // The step number is one past the present `stepCount`, which then becomes that number.
        ConstructionStep& s = doc_.step(++doc_.stepCount);
        setStepCode(s, code);
        std::size_t slot = 1;
        for (ObjectRef r : inputs) s.inputs[slot++] = r;
        slot = 1;
        for (ObjectRef r : outputs) s.outputs[slot++] = r;
        return s;
    }

private:
    // The index is the kind's count after the increment, so the first point made is point 1, the
    // second point 2.
    ObjectRef add(int16 kind) { return {kind, ++doc_.counts[static_cast<std::size_t>(kind)]}; }
    Construction& doc_;
};

struct ReplayRecord {
    ObjectRef movingPoint;  // a free point a drag would move
    ObjectRef boundPoint;   // the point bound to the circumcircle
};

inline ReplayRecord buildReplayRecord(Construction& doc) {
    allocateConstruction(doc);
    RecordBuilder b(doc);
    constexpr int16 P = kPoint, L = kLine, C = kCircle, N = kNumber;
    const ObjectRef n1 = b.number(2), n2 = b.number(1), n3 = b.number(30);
    const ObjectRef n4 = b.number(3), n5 = b.number(1), n6 = b.number(2);

    const ObjectRef a = b.freePoint(-3, -2), pb = b.freePoint(4, -1.5), c = b.freePoint(0.5, 3.5);
    const ObjectRef d = b.freePoint(1.5, 0.5);
    b.make("P1", {a, pb, c}, {P});
    b.make("P2", {a, pb, c}, {P});
    b.make("P3", {a, pb, c}, {P});
    b.make("P4", {a, pb, c}, {P});
    b.make("P5", {a, pb, c}, {P});
    b.make("P6", {a, pb, c}, {P});
    const ObjectRef l1 = b.make("L1", {a, pb}, {L});
    const ObjectRef l2 = b.make("L1", {pb, c}, {L});
    const ObjectRef l3 = b.make("L1", {c, a}, {L});
    b.make("PC1", {l3, l2}, {P});
    const ObjectRef l4 = b.make("L2", {l1, d}, {L});
    b.make("L3", {l1, d}, {L, P});
    b.make("L4", {l2}, {L});
    const ObjectRef c1 = b.make("C2", {a, d}, {C});
    const ObjectRef c2 = b.make("C3", {a, pb, c}, {C});
    b.make("PC2", {l4, c2}, {P, P});
    b.make("PC3", {c1, c2}, {P, P});
    b.make("PN", {a, pb, n1, n2}, {P});
    const ObjectRef r = b.make("PEXT", {a, pb, n2}, {P});
    b.make("PT1", {d, a, n3}, {P});
    b.make("PT2", {d, l2}, {P});
    b.make("PT3", {d, c}, {P});
    b.make("PT4", {d, c2}, {P});
    b.make("PO+", {a, pb}, {P});
    b.make("PO*", {c, d}, {P});
    b.make("PO/", {pb, d}, {P});
    b.make("PO^", {d, n6}, {P});
    b.make("PO-1", {pb}, {P});
    const ObjectRef far = b.make("PXY", {n1, n3}, {P});
    // Made as a free point (with its PNEW step and independence), then bound to the circumcircle
    // c2 with parameter 1, so the replay places it along that circle.
    const ObjectRef bound = b.freePoint(0, 0);
    PointRecord& bp = doc.point(bound.index);
    bp.bindingKind = kOnCircle;
    bp.bindingTarget = c2.index;
    bp.parameter = 1;
    b.make("L5", {r, c2}, {L, L});
    const ObjectRef c3 = b.make("C1", {far, n1}, {C});
    b.make("L6", {c2, c3}, {L, L});
    b.make("L7", {c2, c3}, {L, L});
    b.make("L8", {d, c2}, {L});
    b.make("LH1", {a, pb, c}, {L});
    b.make("LH2", {a, pb, c, n4, n5}, {L});
    b.make("C4", {l1}, {C});
    b.make("C5", {a, pb, c}, {C});
    b.make("C6", {a, pb, c}, {C});
    b.make("C7", {a, pb, c}, {C});
    // This circle and the measurements of it below (ND2C, NLC) depend on where the bound point is
    // placed.
    const ObjectRef c8 = b.make("C1", {bound, n2}, {C});
    // After the six numbers, ND2P makes number 7, NDPL 8, NDPC 9, ND2L 10, NDLC 11 and ND2C 12;
    // these are the indices the formula uses.
    b.make("ND2P", {a, pb}, {N});
    b.make("NDPL", {d, l1}, {N});
    b.make("NDPC", {d, c2}, {N});
    b.make("ND2L", {l1, l4}, {N});
    b.make("NDLC", {l1, c1}, {N});
    b.make("ND2C", {c1, c8}, {N});
    const ObjectRef angle = b.make("NA3P", {a, pb, c}, {N});
    b.make("NA3+", {a, pb, c}, {N});
    b.make("NA3*", {a, pb, c}, {N});
    b.make("NA2L", {l1, l2}, {N});
    b.make("NAR3", {a, pb, c}, {N});
    b.make("NLC", {c8}, {N});
    b.make("NTAN", {angle}, {N});
    const ObjectRef formula = b.make("CALC", {}, {N});
    // Numbers 7..10 and 12 are the distances measured above.
    doc.number(formula.index).formula = "x7+x8*x9/x10-x12^x2";
    // Point d is returned as the point a drag would move.
    return {d, bound};
}

}  // namespace zylen::replay
