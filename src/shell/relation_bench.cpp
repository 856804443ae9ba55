/*
 * Times checkRelation over random figures of one loaded construction file. RelationBench keeps a
 * headless App and the question; load must succeed before run is meaningful. runRelationBench does
 * one untimed warm-up run and then `runs` timed ones, and relationBenchJson writes the report as a
 * single JSON object.
 */
#include "shell/relation_bench.hpp"

#include <chrono>
#include <memory>
#include <vector>

#include "model/decimal_conversion.hpp"
#include "shell/file_commands.hpp"
#include "shell/json_text.hpp"

namespace zylen {

namespace {

// The first output of the first step with this code, or no object.
ObjectRef firstOutput(const Construction& doc, OpCode op) {
    for (int s = 1; s <= doc.stepCount; ++s)
        if (doc.step(s).op == op) return doc.step(s).outputs[1];
    return kNoObject;
}

}  // namespace

bool RelationBench::load(const std::string& file, std::ostream& err) {
    app_.resize();
    if (!loadPath(app_, file)) {
        err << "zylen: " << file << " does not load";
        for (const std::string& m : platform_.messages) err << ": " << m;
        err << '\n';
        return false;
    }
    const Construction& doc = app_.doc;
    question_.relation = Relation::Collinear;
    // The order is the P1, P3 and P4 outputs; a code no step uses gives kNoObject, which the check
    // below rejects.
    question_.objects = {firstOutput(doc, OpCode::P1), firstOutput(doc, OpCode::P3), firstOutput(doc, OpCode::P4)};
    for (ObjectRef ref : question_.objects) {
        if (ref.kind != kPoint || ref.index == 0) {
            err << "zylen: " << file << " makes no circumcentre, orthocentre and centroid (P1, P3, P4)\n";
            return false;
        }
    }
    // The random figures are drawn within the view's world box after loading, and that box's
    // larger side becomes the size the relation test is given.
    question_.box = {app_.view.left(), app_.view.right(), app_.view.bottom(), app_.view.top()};
    question_.size = figureSize(question_.box);
    return true;
}

RelationVerdict RelationBench::run(int figures) {
    // Attempts equal figures, so every undefined figure uses up an attempt and a run may test
    // fewer than `figures`.
    question_.figures = question_.attempts = figures;
    return checkRelation(app_.doc, question_);
}

std::optional<RelationBenchReport> runRelationBench(const std::string& file, int figures, int runs, std::ostream& err) {
    auto bench = std::make_unique<RelationBench>();
    if (!bench->load(file, err)) return std::nullopt;
    RelationBenchReport report;
    report.file = file;
    report.figures = figures;
    report.runs = runs;
    report.constructionSteps = bench->constructionSteps();
    std::vector<double> seconds;
    // The loop runs `runs` + 1 times; with `runs` at 0 only the warm-up happens and the timing
    // summary gets no samples. Tested and undefined are overwritten on each pass, so the report
    // keeps those of the last run.
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        const auto start = std::chrono::steady_clock::now();
        const RelationVerdict verdict = bench->run(figures);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (run > 0) seconds.push_back(elapsed.count());
        report.tested = verdict.tested;
        report.undefined = verdict.undefined;
    }
    report.seconds = summarise(seconds);
    return report;
}

std::string relationBenchJson(const RelationBenchReport& r) {
    std::string out = "{\"file\":";
    appendJsonText(out, r.file);
    // Times are written with four decimals; the file name goes through appendJsonText rather than
    // being pasted in.
    out += ",\"figures\":" + std::to_string(r.figures) + ",\"runs\":" + std::to_string(r.runs) +
           ",\"constructionSteps\":" + std::to_string(r.constructionSteps) + ",\"tested\":" + std::to_string(r.tested) +
           ",\"undefined\":" + std::to_string(r.undefined) + ",\"seconds\":{\"median\":" + fixedDecimal(r.seconds.median, 4) +
           ",\"min\":" + fixedDecimal(r.seconds.min, 4) + ",\"max\":" + fixedDecimal(r.seconds.max, 4) + "}}";
    return out;
}

}  // namespace zylen
