#pragma once
// The command line: requests that run without a window (`zylen --dump FILE`).
// Each request is a row of the table in cli.cpp; add a row for a new one.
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

// Runs the request the arguments name and returns its exit status, or nothing
// when they are for the window: no arguments, a first one that does not begin
// with "--" (a file to open, an option of the window toolkit) or a toolkit
// option written with two dashes. Any other "--" option is an error (status 2).
std::optional<int> runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
std::optional<int> runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// `--dump FILE`: loads the file as "例の読み込み" does, recomputes it as a full
// redraw does and writes the "作図データの分析" text (UTF-8, CR LF).
int dumpConstruction(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace zylen
