#pragma once
// Checking a relation ("関係を調べる"): on the figure as it stands, then on
// random figures (the draggable free points at random within the view, the
// bound ones at random along their paths, the record replayed), with the
// first counterexample kept.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/random_figures.hpp"
#include "geometry/relations.hpp"

namespace zylen {

// A relation the dialog offers: its caption and which of its objects must
// differ (objects of one group are never the same one).
struct RelationKind {
    Relation relation;
    std::string_view caption;
    std::array<std::int8_t, 6> groups;
};
std::span<const RelationKind> relationKinds();

// How many random figures a check wants with its objects defined, and how
// many it tries at most.
constexpr int kRelationFigures = 1000;
constexpr int kRelationAttempts = 10000;
// The counterexample shown is the first one whose failure can be seen, off
// by this much (a twentieth of the figure, or three degrees), when one turns
// up among the figures a check may try; else the first one.
constexpr double kVisibleDeviation = 0.05;
// The figures of every check start from this seed: the same question on the
// same figure gets the same answer.
constexpr std::uint64_t kRelationSeed = 0x5A796C656E;

struct RelationVerdict {
    Truth onFigure = Truth::Undefined;
    int tested = 0;     // random figures with the objects defined
    int undefined = 0;  // random figures skipped: an object undefined
    bool counterexample = false;
    bool visible = false;                    // its failure can be seen
    std::vector<PointPlacement> placements;  // of the counterexample
};

struct RelationQuestion {
    Relation relation = Relation::Collinear;
    std::vector<ObjectRef> objects;
    WorldBox box;        // where the free points go
    double size = 0;     // the figure's size, for the tolerance
    std::uint64_t seed = kRelationSeed;
    int figures = kRelationFigures;
    int attempts = kRelationAttempts;
};

// The figure's size for a view `box`: its larger side.
double figureSize(const WorldBox& box);

// Tests the relation on `doc` as it stands (analysed and replayed), then on
// random figures until `figures` had the objects defined, a counterexample
// turned up (one to show, see kVisibleDeviation), or `attempts` were made.
RelationVerdict checkRelation(const Construction& doc, const RelationQuestion& question);

// The answer as the dialog shows it, a line each.
std::vector<std::string> verdictLines(const RelationVerdict& verdict);

}  // namespace zylen
