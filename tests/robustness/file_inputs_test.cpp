// Files from elsewhere through the window's load command: the examples, the
// fuzzer's seeds (the refused-file table among them) and every input the
// fuzzer once failed on. A refused file leaves the figure as it was; an
// accepted one can be dragged, viewed, saved and loaded again, and undone.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "persistence/construction_file.hpp"
#include "session_events.hpp"

namespace zylen::robustness {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputFiles() {
    std::set<fs::path> files;  // sorted: the same order on every run
    const fs::path root(ZYLEN_SOURCE_DIR);
    for (const char* folder : {"examples", "fuzz/seeds", "fuzz/regressions/load"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::directory_iterator(root / folder))
            if (entry.is_regular_file() && entry.path().extension() != ".md") files.insert(entry.path());
    }
    return {files.begin(), files.end()};
}

// What the user does with a figure just loaded.
constexpr const char* kAfterLoading =
    "menu mnuDeform1Pt\nkey Enter\nkey Up\nkey Right\nmove 1.5 -2\nmove 400 300\nkey Esc\n"
    "menu mnuEditFigDataView\nmenu mnuZoomOut\nroundtrip\nmenu mnuCundo\nmenu mnuCredo\nkey Esc\n"
    "roundtrip\nmenu mnuCundo\nroundtrip\nescape\n";

TEST(FileInputs, LoadKeepsEveryInvariantAndARefusalKeepsTheFigure) {
    const std::vector<Event> afterLoading = parseEvents(kAfterLoading);
    int accepted = 0, refused = 0;
    for (const fs::path& file : inputFiles()) {
        SCOPED_TRACE(file.string());
        Driver driver;
        driver.acceptAnyFile();
        driver.run(*parseEvent("menu mnuLoad \"examples/triangle-centres.zyl\""));
        ASSERT_FALSE(driver.check());
        const std::string before = constructionFileText(driver.app().doc);

        Event load = *parseEvent("menu mnuLoad");
        load.text = file.string();
        load.hasText = true;
        driver.run(load);
        if (auto f = driver.check()) FAIL() << "after loading: " << f->invariant << ": " << f->detail;
        if (driver.app().currentFile != file.string()) {
            ++refused;
            EXPECT_EQ(constructionFileText(driver.app().doc), before);
            continue;
        }
        ++accepted;
        for (const Event& e : afterLoading) {
            driver.run(e);
            if (auto f = driver.check()) FAIL() << formatEvent(e) << ": " << f->invariant << ": " << f->detail;
        }
    }
    EXPECT_GT(accepted, 10);
    EXPECT_GT(refused, 20);
}

}  // namespace
}  // namespace zylen::robustness
