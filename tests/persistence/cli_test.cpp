// The headless command line, run in this process.
#include <gtest/gtest.h>

#include <sstream>

#include "persistence/construction_file.hpp"
#include "persistence_support.hpp"
#include "shell/cli.hpp"
#include "shell/data_view.hpp"

namespace zylen {
namespace {

struct Outcome {
    std::optional<int> status;
    std::string out, err;
};

Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    Outcome r;
    r.status = runCommandLine(arguments, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(CommandLine, ArgumentsForTheWindowAreLeftToIt) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"figure.zyl"}, {"-platform", "offscreen"}, {"--platform=offscreen"},
                                                    {"--style", "fusion"}}) {
        const Outcome r = run(args);
        EXPECT_FALSE(r.status.has_value());
        EXPECT_TRUE(r.out.empty() && r.err.empty());
    }
}

TEST(CommandLine, DumpPrintsTheDataViewOfTheRecomputedFile) {
    const std::string path = testing::examplePath("triangle-centres.zyl");
    const Outcome r = run({"--dump", path});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    EXPECT_TRUE(r.err.empty());
    testing::TestApp app;
    ASSERT_TRUE(loadPath(*app, path));
    EXPECT_EQ(r.out, constructionText(app->doc, path));
    EXPECT_EQ(r.out.rfind("FileName : " + path + "\r\n", 0), 0u);
    EXPECT_EQ(r.out.substr(r.out.size() - 10), "\r\n以上\r\n");
}

TEST(CommandLine, FailuresGiveOneLineOnStandardErrorAndAStatus) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"--dump", "/no/such/file.zyl"}, kExitFailed, "ファイルを読み込めませんでした。ファイルが見つかりません。"},
        {{"--dump"}, kExitUsage, "usage"},
        {{"--dump", "a.zyl", "b.zyl"}, kExitUsage, "usage"},
        {{"--no-such-option"}, kExitUsage, "--no-such-option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
    }
}

TEST(CommandLine, EveryRequestHasItsUsage) {
    for (const CommandLineRequest& request : commandLineRequests()) {
        EXPECT_EQ(request.option.rfind("--", 0), 0u);
        EXPECT_FALSE(request.summary.empty());
        EXPECT_NE(request.run, nullptr);
    }
}

}  // namespace
}  // namespace zylen
