#pragma once
// The relation benchmark: the check of "関係を調べる" on many random figures
// of a construction file, timed. It asks whether the first circumcentre,
// orthocentre and centroid the record makes lie on one line (the Euler line:
// every figure is tried), in the standard view of an 800 × 600 window.
#include <optional>
#include <ostream>
#include <string>

#include "shell/app.hpp"
#include "shell/drag_bench.hpp"
#include "shell/headless_platform.hpp"
#include "shell/relation_check.hpp"

namespace zylen {

// A figure loaded for the benchmark, with its question.
class RelationBench {
public:
    RelationBench() { app_.start(); }
    // False (and a message on `err`) when the file does not load or has no such centres.
    bool load(const std::string& file, std::ostream& err);
    // One check on `figures` random figures.
    RelationVerdict run(int figures);
    int constructionSteps() const { return app_.doc.stepCount; }

private:
    HeadlessPlatform platform_;  // an 800 × 600 surface that draws nothing
    App app_{platform_};
    RelationQuestion question_;
};

struct RelationBenchReport {
    std::string file;
    int figures = 0;           // random figures per run
    int runs = 0;
    int constructionSteps = 0;
    int tested = 0;            // figures of the last run with the points defined
    int undefined = 0;
    TimingSummary seconds;     // per run of `figures` figures
};

// Nothing (and a message on `err`) when the file does not load or has no
// such centres.
std::optional<RelationBenchReport> runRelationBench(const std::string& file, int figures, int runs, std::ostream& err);
std::string relationBenchJson(const RelationBenchReport& report);

}  // namespace zylen
