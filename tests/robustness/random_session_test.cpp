// Random sessions through the application object: menu commands, clicks,
// keys, drags, dialog answers, files. After every event the document, the
// mode stack, the dialogs and the drawing must still be sound, and a fresh
// replay of a copy must give the values the event left.
//
// By default 1,000,000 events run, in four parts that ctest runs side by side
// (a stale replay plan once took 126,000 events to show, a point on a circle
// of radius 2 wrapped round by 2π 168,000); more on request:
//   ZYLEN_RANDOM_EVENTS=4000000 build/tests/test_robustness --gtest_filter='RandomSessions*'
// ZYLEN_RANDOM_SEED (first seed, default 1), ZYLEN_RANDOM_SESSION (events per
// seed, default 1000), ZYLEN_RANDOM_COVERAGE=1 (print what the sessions reached).
// A failure prints the seed and the shortest event list found that still
// fails; saved under tests/robustness/regressions/ it becomes a regression test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "session_events.hpp"

namespace zylen::robustness {
namespace {

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoull(text, nullptr, 10);
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kRegressions = std::filesystem::path(ZYLEN_SOURCE_DIR) / "tests/robustness/regressions";

constexpr int kParts = 4;

// Part p of the run takes its share of the sessions, in order, so that the
// parts together run the sessions of one run of the same length.
class RandomSessionsInParts : public ::testing::TestWithParam<int> {};

TEST_P(RandomSessionsInParts, KeepEveryInvariant) {
    // Sessions of bounded length, one seed each, so a failure replays quickly.
    const std::uint64_t total = environmentNumber("ZYLEN_RANDOM_EVENTS", 1000000);
    const std::uint64_t length = std::max<std::uint64_t>(environmentNumber("ZYLEN_RANDOM_SESSION", 1000), 1);
    const std::uint64_t firstSeed = environmentNumber("ZYLEN_RANDOM_SEED", 1);
    const std::uint64_t allSessions = (total + length - 1) / length;
    const auto part = static_cast<std::uint64_t>(GetParam());
    const auto started = std::chrono::steady_clock::now();
    std::uint64_t run = 0;
    std::uint64_t sessions = 0;
    Coverage coverage;  // what the sessions reached, for the long runs' report
    for (std::uint64_t s = allSessions * part / kParts; s < allSessions * (part + 1) / kParts; ++s) {
        const std::uint64_t seed = firstSeed + s;
        const std::uint64_t count = std::min(length, total - s * length);
        SessionResult result = runSession(seed, count);
        run += result.events.size();
        coverage.merge(result.coverage);
        if (result.outcome.failure) {
            const Failure& f = *result.outcome.failure;
            const std::vector<Event> shortest = shrink(result.events, f.invariant);
            const Outcome again = replay(shortest);
            ADD_FAILURE() << "seed " << seed << " (ZYLEN_RANDOM_SEED=" << seed << " ZYLEN_RANDOM_EVENTS=" << count
                          << " ZYLEN_RANDOM_SESSION=" << count << "), event " << result.outcome.failedAt + 1
                          << ": " << f.invariant << ": " << f.detail << "\nshortest event list ("
                          << shortest.size() << " events; last fails with "
                          << (again.failure ? again.failure->detail : std::string("?")) << "):\n"
                          << formatEvents(shortest);
            return;
        }
        ++sessions;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "random sessions, part " << part + 1 << " of " << kParts << ": " << run << " events in " << sessions
              << " sessions, " << seconds << " s\n";
    if (std::getenv("ZYLEN_RANDOM_COVERAGE") != nullptr) std::cout << coverage.text();
}

INSTANTIATE_TEST_SUITE_P(RandomSessions, RandomSessionsInParts, ::testing::Range(0, kParts),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "part" + std::to_string(info.param + 1) + "of" + std::to_string(kParts);
                         });

// Every list under regressions/ replays without a failure.
TEST(RandomSessions, RegressionListsStayFixed) {
    int lists = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kRegressions)) {
        if (entry.path().extension() != ".events") continue;
        ++lists;
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        const std::vector<Event> events = parseEvents(readText(entry.path()), &error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_FALSE(events.empty());
        const Outcome outcome = replay(events);
        EXPECT_FALSE(outcome.failure) << "event " << outcome.failedAt + 1 << " ("
                                      << formatEvent(events[outcome.failedAt]) << "): " << outcome.failure->invariant
                                      << ": " << outcome.failure->detail;
    }
    EXPECT_GT(lists, 0);
}

// The text form reads back what it writes, quotes and odd numbers included.
TEST(RandomSessions, EventListsReadBackAsWritten) {
    const std::string text =
        "menu mnuPnewFreeP\n"
        "click 1.25 -3\n"
        "move 1e+300 -0.5\n"
        "key Enter\n"
        "menu mnuWidth \"7\"\n"
        "menu mnuLoad \"examples/euler-line.zyl\"\n"
        "number new \"a \\\"b\\\" \\\\ c\\nd\"\n"
        "number choose -1\n"
        "attr line name \"長い名前\"\n"
        "attr circle locus 4\n"
        "attr point ok\n"
        "bind kind 2\n"
        "new save\n"
        "panel 2 \"a.zyl\"\n"
        "resize 0 1\n"
        "roundtrip\n"
        "escape\n";
    std::string error;
    const std::vector<Event> events = parseEvents(text, &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(formatEvents(events), text);
    EXPECT_EQ(events[6].text, "a \"b\" \\ c\nd");

    for (const char* bad : {"click 1", "key F1", "number new \"open", "attr square ok", "jump"}) {
        SCOPED_TRACE(bad);
        std::string why;
        EXPECT_FALSE(parseEvent(bad, &why));
        EXPECT_FALSE(why.empty());
    }
}

// The shrinker keeps a failure while cutting away what does not matter: here
// the "failure" is a zoom in followed later by a drag command.
TEST(RandomSessions, ShrinkingKeepsTheFailureAndDropsTheRest) {
    std::vector<Event> events;
    Generator generator(5);
    Driver driver;
    for (int i = 0; i < 300; ++i) events.push_back(generator.next(driver));
    events.insert(events.begin() + 40, *parseEvent("menu mnuZoomIn"));
    events.insert(events.begin() + 250, *parseEvent("menu mnuDeform1Pt"));
    const auto fails = [](const std::vector<Event>& list) {
        bool zoomed = false;
        for (const Event& e : list) {
            if (e.kind == EventKind::Menu && e.name == "mnuZoomIn") zoomed = true;
            if (zoomed && e.kind == EventKind::Menu && e.name == "mnuDeform1Pt") return true;
        }
        return false;
    };
    ASSERT_TRUE(fails(events));
    EXPECT_EQ(formatEvents(shrink(events, fails)), "menu mnuZoomIn\nmenu mnuDeform1Pt\n");
}

}  // namespace
}  // namespace zylen::robustness
