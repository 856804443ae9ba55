/*
 * Keeps the table of relations the check offers and judges one of them, first on the figure as it
 * stands and then on random figures drawn in the question's box from its seed. checkRelation
 * counts tested and undefined figures until a counterexample appears and keeps that figure's point
 * placements. verdictLines turns the verdict into status-line sentences.
 */
#include "shell/relation_check.hpp"

#include <algorithm>

namespace zylen {

namespace {

constexpr RelationKind kRelations[] = {
    {Relation::Collinear, "3点が1直線上にある", {1, 1, 1}},
    {Relation::Concurrent, "3直線が1点で交わる", {1, 1, 1}},
    {Relation::Concyclic, "4点が1つの円周上にある", {1, 1, 1, 1}},
    {Relation::Parallel, "2直線が平行", {1, 1}},
    {Relation::Perpendicular, "2直線が垂直", {1, 1}},
    {Relation::PointOnLine, "点が直線上にある", {1, 2}},
    {Relation::PointOnCircle, "点が円周上にある", {1, 2}},
    {Relation::EqualLengths, "2つの長さが等しい (AB = CD)", {1, 1, 2, 2}},
    {Relation::EqualAngles, "2つの角が等しい (∠ABC = ∠DEF)", {1, 1, 1, 2, 2, 2}},
    {Relation::EqualNumbers, "2つの数が等しい", {1, 2}},
};

}  // namespace

std::span<const RelationKind> relationKinds() { return kRelations; }

// The larger side of the box: a box 16 wide and 12 high gives 16.
double figureSize(const WorldBox& box) { return std::max(box.right - box.left, box.top - box.bottom); }

RelationVerdict checkRelation(const Construction& doc, const RelationQuestion& q) {
    RelationVerdict verdict;
    verdict.onFigure = testRelation(q.relation, doc, q.objects, q.size).truth;
    RandomFigures figures(doc, q.box, q.seed);
    for (int attempt = 0; attempt < q.attempts; ++attempt) {
        // Before any counterexample the loop stops once `figures` were tested; after one it stops
        // only when a visible one is kept. Otherwise it ends when the attempts run out.
        if (verdict.counterexample ? verdict.visible : verdict.tested >= q.figures) break;
        const RelationTest test = testRelation(q.relation, figures.next(), q.objects, q.size);
        if (test.truth == Truth::Undefined) {
            // The counts freeze at the first counterexample, so later figures only serve to find a
            // visible one.
            if (!verdict.counterexample) ++verdict.undefined;
            continue;
        }
        if (!verdict.counterexample) ++verdict.tested;
        if (test.truth != Truth::Fails) continue;
        // Kept: the first counterexample, or the first one that can be seen.
        const bool visible = test.deviation >= kVisibleDeviation;
        // A later invisible failure never replaces the kept one, but a visible failure replaces an
        // invisible one, and the loop then stops.
        if (verdict.counterexample && !visible) continue;
        verdict.counterexample = true;
        verdict.visible = visible;
        const std::span<const PointPlacement> placed = figures.placements();
        verdict.placements.assign(placed.begin(), placed.end());
    }
    return verdict;
}

std::vector<std::string> verdictLines(const RelationVerdict& v) {
    std::vector<std::string> lines;
    switch (v.onFigure) {
        case Truth::Holds: lines.emplace_back("この図では成り立っています"); break;
        case Truth::Fails: lines.emplace_back("この図では成り立っていません"); break;
        case Truth::Undefined: lines.emplace_back("この図では対象が未定義です"); break;
    }
    if (v.counterexample) {
        lines.emplace_back("成り立たない図があります");
        // A relation that holds here but fails elsewhere is flagged as holding by chance.
        if (v.onFigure == Truth::Holds) lines.emplace_back("この図で成り立つのは偶然のようです");
    } else if (v.tested > 0) {
        lines.push_back("いつも成り立つようです（" + std::to_string(v.tested) + " 通りの図で確かめました）");
    } else {
        lines.emplace_back("確かめられる図がありませんでした");
    }
    // Undefined figures are reported after the verdict, whether or not a counterexample was found.
    if (v.undefined > 0) lines.push_back("対象が未定義になった " + std::to_string(v.undefined) + " 通りの図は除きました");
    return lines;
}

}  // namespace zylen
