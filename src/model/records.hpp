#pragma once
// Object records, object references and kinds of the document tables.
#include <cstdint>

#include "model/fixed_text.hpp"

namespace zylen {

using int16 = std::int16_t;

// Kinds of objects; also the index into ObjectCounts and the trace counts.
enum ObjectKind : int16 {
    kNumber = 0,
    kPoint = 1,
    kLine = 2,
    kCircle = 3,
};
// Placeholder kinds of a step template while it is being filled.
constexpr int16 kNumberToChoose = 100;  // a number given through the number dialog
constexpr int16 kParameterToGive = 200; // the integer parameter of a composite command

constexpr int kCapacity = 30;      // objects of each kind, indices 1..30
constexpr int kMaxSteps = 60;      // construction steps, numbered 1..60
constexpr int kCountSlots = 11;    // ObjectCounts indices 0..10

// Flags are 16-bit integers, -1 true and 0 false.
constexpr int16 kTrue = -1;
constexpr int16 kFalse = 0;

struct ObjectRef {
    int16 kind = 0;
    int16 index = 0;
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};
constexpr ObjectRef kNoObject{0, 0};

// `check`: -1 defined, 0 undefined; any other non-zero value (analysis marks) counts as defined.
inline bool isDefined(int16 check) { return check != 0; }

struct NumberRecord {
    double value = 0;
    int16 check = 0;
    FixedText<40> name;
    int16 independent = 0;  // -1 independent (a variable), 0 dependent (output of a step)
    FixedText<70> formula;
};

enum BindingKind : int16 { kFree = 0, kOnPoint = 1, kOnLine = 2, kOnCircle = 3 };

struct PointRecord {
    double x = 0, y = 0;
    int16 color = 7;
    int16 locusColor = 0;    // unchanged on clearing
    int16 check = 0;
    int16 marker = 0;        // unchanged on clearing
    int16 independence = 0;  // 0 dependent, -1 independent and draggable, 1 independent not draggable; unchanged on clearing
    int16 bindingKind = 0;
    int16 bindingTarget = 0; // unchanged on clearing
    double parameter = 0;
    FixedText<10> name;
    friend bool operator==(const PointRecord&, const PointRecord&) = default;
};

// An independent point the replay keeps on another point, a line or a circle.
inline bool isBoundIndependent(const PointRecord& p) {
    return p.independence != 0 && (p.bindingKind == kOnPoint || p.bindingKind == kOnLine || p.bindingKind == kOnCircle);
}

enum LineKind : int16 { kStraight = 0, kSegment = 1, kRay = 2, kReverseRay = 3 };

struct LineRecord {
    double x1 = 0, y1 = 0;
    double x2 = 0, y2 = 0;
    int16 check = 0;
    int16 lineKind = 0;
    double dirX = 0, dirY = 0;
    int16 color = 7;
    int16 locusColor = 0;  // unchanged on clearing
    FixedText<10> name;
    friend bool operator==(const LineRecord&, const LineRecord&) = default;
};

struct CircleRecord {
    double cx = 0, cy = 0;
    double radius = 0;
    int16 check = 0;
    int16 color = 7;
    int16 locusColor = 0;  // unchanged on clearing
    FixedText<10> name;
    friend bool operator==(const CircleRecord&, const CircleRecord&) = default;
};

}  // namespace zylen
