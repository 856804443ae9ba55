#pragma once
// The document: four fixed-capacity object tables, their counts, the snapshot
// tables of the last drawn frame and the construction record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/catalogue.hpp"
#include "model/records.hpp"
#include "model/undefined_reasons.hpp"

namespace zylen {

// One step of the construction record. Slots are 1-based (slot 0 unused).
struct ConstructionStep {
    FixedText<5> code;          // as stored: upper case, blanks removed, cut to 5
    OpCode op = OpCode::Unknown; // resolved from `code` by setStepCode, read by the replay
    std::array<ObjectRef, 6> inputs{};
    std::array<ObjectRef, 6> outputs{};
    int16 state = 0;            // mark of the last dependency analysis; 2 = skipped
    int16 swapSolutions = 0;    // -1: the two solutions of PC2/PC3 are stored crosswise
};

// Sets the code text and resolves it to its OpCode once.
void setStepCode(ConstructionStep& step, std::string_view code);

template <typename Record>
using Table = std::array<Record, kCapacity + 1>;  // index 0 belongs to no object

struct ObjectTables {
    Table<NumberRecord> numbers{};
    Table<PointRecord> points{};
    Table<LineRecord> lines{};
    Table<CircleRecord> circles{};
};

struct Construction {
    ObjectTables current;
    ObjectTables snapshot;                 // the figure as last drawn
    std::array<int16, kCountSlots> counts{};  // ObjectCounts: 0 numbers, 1 points, 2 lines, 3 circles, 4..10 zero
    std::array<ConstructionStep, kMaxSteps + 1> steps{};
    int16 stepCount = 0;

    // Recompute engine state (set by the dependency analysis and the replay).
    int16 passCount = 0;
    int16 currentStep = 0;
    std::array<int16, 6> currentOutputs{};  // indices of the current step's output slots 1..5

    // Counts every change of what a replay is made of: the record and its step
    // states, the counts, bindings, line kinds, independence, a load or a new
    // figure (model/record_edits.hpp, the dependency analysis). Whatever is
    // derived from the record is valid for one revision only.
    std::uint64_t revision = 0;

    // Why each undefined object is undefined, as the last replay found it
    // (derived from the record and the positions like `check`; never saved).
    UndefinedReasons reasons;

    NumberRecord& number(int i) { return current.numbers[static_cast<std::size_t>(i)]; }
    PointRecord& point(int i) { return current.points[static_cast<std::size_t>(i)]; }
    LineRecord& line(int i) { return current.lines[static_cast<std::size_t>(i)]; }
    CircleRecord& circle(int i) { return current.circles[static_cast<std::size_t>(i)]; }
    const NumberRecord& number(int i) const { return current.numbers[static_cast<std::size_t>(i)]; }
    const PointRecord& point(int i) const { return current.points[static_cast<std::size_t>(i)]; }
    const LineRecord& line(int i) const { return current.lines[static_cast<std::size_t>(i)]; }
    const CircleRecord& circle(int i) const { return current.circles[static_cast<std::size_t>(i)]; }
    ConstructionStep& step(int i) { return steps[static_cast<std::size_t>(i)]; }
    const ConstructionStep& step(int i) const { return steps[static_cast<std::size_t>(i)]; }
    int16 count(int kind) const { return counts[static_cast<std::size_t>(kind)]; }
};

// A kind and index within the tables (kind 0..3, index 0..kCapacity).
bool isTableRef(ObjectRef ref);

// Empties the document (counts zero, every record cleared and named, no steps).
// Resets that belong to other subsystems (traces, command slots) are done by the
// application object around this call.
void allocateConstruction(Construction& doc, int capacity = kCapacity);
void clearConstruction(Construction& doc);
void resetObject(Construction& doc, ObjectRef ref);

int16 getCheck(const Construction& doc, ObjectRef ref);
void setCheck(Construction& doc, ObjectRef ref, int16 value);
void setName(Construction& doc, ObjectRef ref, std::string_view text);
std::string getName(const Construction& doc, ObjectRef ref);

std::string defaultName(int kind, int index);

// Copies records 1..count of each kind into the snapshot tables.
void takeSnapshot(Construction& doc);

}  // namespace zylen
