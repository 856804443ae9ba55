#pragma once
// The command line: requests that run without a window (`zylen --dump FILE`),
// and the window's own form `zylen [FILE]`. Each request is a row of the table
// in cli.cpp; add a row for a new one.
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zylen {

struct CommandLineRequest {
    std::string_view option;   // "--dump"
    std::string_view operands; // for the usage line: "FILE"
    std::string_view summary;  // one line for a help text
    // Runs with the arguments after the option; returns the exit status.
    int (*run)(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

std::span<const CommandLineRequest> commandLineRequests();

// Exit statuses of the headless requests.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the request ran and failed (a file that does not load, ...)
constexpr int kExitUsage = 2;   // the arguments are wrong

// Flushes a request's output: kExitOk, or kExitFailed with one line on `err`
// when it could not be written.
int finishOutput(std::ostream& out, std::ostream& err);

// A request whose work needs the window toolkit (a raster picture) though no
// display: the window program passes its own run function for the option,
// which then takes the place of the core's row.
struct ToolkitRun {
    std::string_view option;
    int (*run)(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

// Runs the request the arguments name and returns its exit status, or nothing
// when they are for the window: at most one FILE and options of the window
// toolkit ("-style fusion", "--platform=offscreen"). Any other option, or a
// second FILE, is an error (one line on `err`, status 2).
std::optional<int> runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                                  std::span<const ToolkitRun> toolkitRuns = {});
std::optional<int> runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                  std::span<const ToolkitRun> toolkitRuns = {});

// The FILE of the window's form, if one is given (toolkit options skipped).
std::optional<std::string> fileToOpen(const std::vector<std::string>& arguments);
std::optional<std::string> fileToOpen(int argc, const char* const* argv);

// `--help`: every form of the command line and the window's keyboard shortcuts.
int printHelp(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
// `--version`: "Zylen / Win 0.2.8".
int printVersion(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// `--dump FILE`: loads the file as "例の読み込み" does, recomputes it as a full
// redraw does and writes the "作図データの分析" text (UTF-8, CR LF).
int dumpConstruction(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace zylen
