/*
 * Keeps the document's tables and step codes consistent: setStepCode stores a step's code, and the
 * helpers clear, name, mark and copy records by kind and index. Each accessor first checks the
 * reference with isTableRef and, for a reference outside the four tables, does nothing or returns
 * 0 or an empty name. Clearing gives current records their default names but leaves snapshot
 * records unnamed, until takeSnapshot copies the counted current records over them.
 */
#include "model/construction.hpp"

namespace zylen {

// The lookup uses the stored text, already cut to five characters, rather than the full normalized
// code, so the OpCode matches the code that is saved and reloaded.
void setStepCode(ConstructionStep& step, std::string_view code) {
    const std::string normal = normalizeCode(code);
    step.code = normal;
    step.op = findOperation(step.code.view()).op;
}

// Index 0 passes this check, so callers that must not touch the unused slot 0 test it themselves,
// as resetObject does.
bool isTableRef(ObjectRef ref) {
    return ref.kind >= kNumber && ref.kind <= kCircle && ref.index >= 0 && ref.index <= kCapacity;
}

std::string defaultName(int kind, int index) {
    switch (kind) {
        case kPoint:
            // Points 1 to 52 are named by one character with code 64 + index, so point 1 is "A";
            // other indices fall back to decimal digits.
            if (index >= 1 && index <= 52) return std::string(1, static_cast<char>(64 + index));
            return std::to_string(index);
        case kLine:
        case kCircle:
            return std::to_string(index);
        default:
            return {};
    }
}

namespace {

void clearNumber(NumberRecord& r) { r = NumberRecord{}; }

// Clearing a point keeps its locus colour, marker, independence and binding target; everything
// else returns to the default record.
void clearPoint(PointRecord& r) {
    PointRecord cleared;
    cleared.locusColor = r.locusColor;
    cleared.marker = r.marker;
    cleared.independence = r.independence;
    cleared.bindingTarget = r.bindingTarget;
    r = cleared;
}

void clearLine(LineRecord& r) {
    LineRecord cleared;
    cleared.locusColor = r.locusColor;
    r = cleared;
}

void clearCircle(CircleRecord& r) {
    CircleRecord cleared;
    cleared.locusColor = r.locusColor;
    r = cleared;
}

void clearRecord(ObjectTables& t, ObjectRef ref, bool named) {
    const auto i = static_cast<std::size_t>(ref.index);
    const std::string name = named ? defaultName(ref.kind, ref.index) : std::string();
    switch (ref.kind) {
        case kNumber: clearNumber(t.numbers[i]); t.numbers[i].name = name; break;
        case kPoint: clearPoint(t.points[i]); t.points[i].name = name; break;
        case kLine: clearLine(t.lines[i]); t.lines[i].name = name; break;
        case kCircle: clearCircle(t.circles[i]); t.circles[i].name = name; break;
        default: break;
    }
}

}  // namespace

void allocateConstruction(Construction& doc, int /*capacity*/) {
    // The revision goes on counting (clearing bumps it) so that nothing made
    // for the old figure passes for the new one.
    const std::uint64_t revision = doc.revision;
    doc = Construction{};
    doc.revision = revision;
    clearConstruction(doc);
}

void clearConstruction(Construction& doc) {
    ++doc.revision;
    doc.stepCount = 0;
    // Every slot 1..kCapacity of all four kinds is cleared, not only the counted ones, so stale
    // records cannot reappear when a count grows later.
    for (int kind = kNumber; kind <= kCircle; ++kind) {
        for (int i = 1; i <= kCapacity; ++i) {
            const ObjectRef ref{static_cast<int16>(kind), static_cast<int16>(i)};
            clearRecord(doc.current, ref, true);
            clearRecord(doc.snapshot, ref, false);
        }
    }
}

void resetObject(Construction& doc, ObjectRef ref) {
    // Slot 0 belongs to no object and is never reset.
    if (!isTableRef(ref) || ref.index == 0) return;
    clearRecord(doc.current, ref, true);
}

int16 getCheck(const Construction& doc, ObjectRef ref) {
    if (!isTableRef(ref)) return 0;
    const auto i = static_cast<std::size_t>(ref.index);
    switch (ref.kind) {
        case kNumber: return doc.current.numbers[i].check;
        case kPoint: return doc.current.points[i].check;
        case kLine: return doc.current.lines[i].check;
        case kCircle: return doc.current.circles[i].check;
        default: return 0;
    }
}

void setCheck(Construction& doc, ObjectRef ref, int16 value) {
    if (!isTableRef(ref)) return;
    const auto i = static_cast<std::size_t>(ref.index);
    switch (ref.kind) {
        case kNumber: doc.current.numbers[i].check = value; break;
        case kPoint: doc.current.points[i].check = value; break;
        case kLine: doc.current.lines[i].check = value; break;
        case kCircle: doc.current.circles[i].check = value; break;
        default: break;
    }
}

void setName(Construction& doc, ObjectRef ref, std::string_view text) {
    if (!isTableRef(ref)) return;
    const auto i = static_cast<std::size_t>(ref.index);
    // Leading blanks are dropped here; the record field drops trailing ones and cuts the text to
    // its width.
    text = trimLeft(text);
    switch (ref.kind) {
        case kNumber: doc.current.numbers[i].name = text; break;
        case kPoint: doc.current.points[i].name = text; break;
        case kLine: doc.current.lines[i].name = text; break;
        case kCircle: doc.current.circles[i].name = text; break;
        default: break;
    }
}

std::string getName(const Construction& doc, ObjectRef ref) {
    if (!isTableRef(ref)) return {};
    const auto i = static_cast<std::size_t>(ref.index);
    switch (ref.kind) {
        case kNumber: return doc.current.numbers[i].name.str();
        case kPoint: return doc.current.points[i].name.str();
        case kLine: return doc.current.lines[i].name.str();
        case kCircle: return doc.current.circles[i].name.str();
        default: return {};
    }
}

void takeSnapshot(Construction& doc) {
    // Only records 1..count are copied; snapshot records past the count keep what they held.
    for (int i = 1; i <= doc.count(kNumber); ++i) doc.snapshot.numbers[i] = doc.current.numbers[i];
    for (int i = 1; i <= doc.count(kPoint); ++i) doc.snapshot.points[i] = doc.current.points[i];
    for (int i = 1; i <= doc.count(kLine); ++i) doc.snapshot.lines[i] = doc.current.lines[i];
    for (int i = 1; i <= doc.count(kCircle); ++i) doc.snapshot.circles[i] = doc.current.circles[i];
}

}  // namespace zylen
