/*
 * Makes random figures on a private copy of a construction while keeping the original tables. The
 * constructor builds a replay plan and saves each step's swaps. It also lists the draggable free
 * and bound points and finds the last step that makes a bound point's path. Each `next` places the
 * free points at random in the box. If any point is bound, it replays up to that step to learn the
 * paths, then picks parameters along them. It then restores the original state with the new
 * placements and replays the whole figure. `placePoints` puts saved placements into another
 * construction the same way.
 */
#include "evaluation/random_figures.hpp"

#include <algorithm>

#include "evaluation/recompute.hpp"

namespace zylen {

namespace {

// Only independent points are moved; a point bound to a point is neither free nor bound here, so
// it keeps its place.
bool movedFree(const PointRecord& p) { return p.independence == kTrue && p.bindingKind == kFree; }
bool movedBound(const PointRecord& p) {
    return p.independence == kTrue && (p.bindingKind == kOnLine || p.bindingKind == kOnCircle);
}

// A bound point takes its parameter, a free one its place.
void applyPlacement(Construction& doc, const PointPlacement& p) {
    PointRecord& r = doc.point(p.point);
    if (p.bound) {
        r.parameter = p.parameter;
    } else {
        r.x = p.x;
        r.y = p.y;
    }
}

}  // namespace

std::uint64_t RandomSequence::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits times 2^-53 give a multiple of 2^-53 from 0 up to 1 - 2^-53.
double RandomSequence::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

RandomFigures::RandomFigures(const Construction& doc, const WorldBox& box, std::uint64_t seed)
    : work_(std::make_unique<Construction>(doc)),
      original_(std::make_unique<ObjectTables>(doc.current)),
      box_(box),
      random_(seed) {
    plan_.build(*work_);
    // Saved so that `restore` can put back each step's swaps as the original has them before every
    // figure.
    for (const ConstructionStep& step : work_->steps) swapSolutions_.push_back(step.swapSolutions);
    for (int i = 1; i <= work_->count(kPoint) && i <= kCapacity; ++i) {
        const PointRecord& p = work_->point(i);
        if (!movedFree(p) && !movedBound(p)) continue;
        placements_.push_back({static_cast<int16>(i), movedBound(p)});
        if (!movedBound(p)) continue;
        // The step that makes its path (its last one, should there be more).
        const ObjectRef path{p.bindingKind, p.bindingTarget};
        // Of several steps making the same path, the highest step number is kept.
        for (int s = 1; s <= work_->stepCount && s <= kMaxSteps; ++s)
            for (const ObjectRef& out : work_->step(s).outputs)
                if (out == path) lastPathStep_ = std::max(lastPathStep_, s);
    }
}

void RandomFigures::restore() {
    Construction& doc = *work_;
    doc.current = *original_;
    for (std::size_t s = 0; s < swapSolutions_.size(); ++s) doc.steps[s].swapSolutions = swapSolutions_[s];
    for (const PointPlacement& p : placements_) applyPlacement(doc, p);
}

const Construction& RandomFigures::next() {
    for (PointPlacement& p : placements_) {
        if (p.bound) continue;
        p.x = box_.left + random_.uniform() * (box_.right - box_.left);
        p.y = box_.bottom + random_.uniform() * (box_.top - box_.bottom);
    }
    if (lastPathStep_ > 0) {
        // The bound points' paths, where the free points put them.
        for (PointPlacement& p : placements_)
            if (p.bound) p.parameter = original_->points[static_cast<std::size_t>(p.point)].parameter;
        restore();
        // Only the steps up to the last path are replayed: enough to put the paths where the new
        // free points take them.
        replayStepsUpTo(*work_, plan_, lastPathStep_, alerts_);
        for (PointPlacement& p : placements_)
            if (p.bound) p.parameter = parameterAlongPath(*work_, p.point, random_.uniform(), box_);
    }
    // A second restore drops what the partial replay changed, so the full replay starts from the
    // original with every placement applied.
    restore();
    recomputeFigure(*work_, plan_, alerts_);
    return *work_;
}

void placePoints(Construction& doc, std::span<const PointPlacement> placements, ReplayPlan& plan, Alerts& alerts) {
    for (const PointPlacement& p : placements) applyPlacement(doc, p);
    plan.refresh(doc);
    // The plan is refreshed before the replay so that it matches `doc` after the points were
    // placed.
    recomputeFigure(doc, plan, alerts);
}

}  // namespace zylen
