#pragma once
// Random figures of a construction: its draggable free points placed at
// random within a box, its draggable bound points at random along their
// paths, and the record replayed, on a copy of the figure through a replay
// plan. Each figure starts from the state the original is in, so a figure
// found here is what the original shows with its points placed the same way,
// whatever figures came before.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "evaluation/bound_paths.hpp"
#include "evaluation/replay_plan.hpp"
#include "model/alerts.hpp"
#include "model/construction.hpp"

namespace zylen {

// A small generator of its own (SplitMix64): the same numbers on every
// build, from the seed alone.
class RandomSequence {
public:
    explicit RandomSequence(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();  // in [0, 1)

private:
    std::uint64_t state_;
};

// Beeps and boxes of thousands of figures nobody sees go nowhere.
class SilentAlerts : public Alerts {
public:
    void beep() override {}
    void messageBox(std::string_view) override {}
};

// Where a random figure put one of the points it moves: a free point's
// place, or a bound point's parameter.
struct PointPlacement {
    int16 point = 0;
    bool bound = false;
    double x = 0, y = 0;
    double parameter = 0;
};

class RandomFigures {
public:
    // Figures of `doc` as it stands (analysed and replayed), points within `box`.
    RandomFigures(const Construction& doc, const WorldBox& box, std::uint64_t seed);

    // The next figure: the points placed, the record replayed.
    const Construction& next();
    const Construction& figure() const { return *work_; }
    // Where the last figure put the points it moved.
    std::span<const PointPlacement> placements() const { return placements_; }

private:
    // The tables and the steps' swaps as the original has them, the points
    // where the placements say.
    void restore();

    std::unique_ptr<Construction> work_;
    std::unique_ptr<ObjectTables> original_;
    ReplayPlan plan_;
    std::vector<int16> swapSolutions_;  // of each step, as the original has them
    std::vector<PointPlacement> placements_;
    int lastPathStep_ = 0;  // the last step making a path of a bound point; 0: none is bound
    WorldBox box_;
    RandomSequence random_;
    SilentAlerts alerts_;
};

// Puts the points where `placements` say (places for free points,
// parameters for bound ones) and replays `doc` through `plan`: the figure a
// random figure found.
void placePoints(Construction& doc, std::span<const PointPlacement> placements, ReplayPlan& plan, Alerts& alerts);

}  // namespace zylen
