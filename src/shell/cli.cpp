/*
 * Decides what a command line asks for and runs it. runCommandLine treats a first argument that
 * starts with "--" and is no toolkit option as a request: it looks up a ToolkitRun first, then a
 * row of kRequests, and passes the arguments after the option to that row's function, which
 * returns an exit status. Any other command line is checked by readWindowArguments as the window's
 * form; a clean result yields no status, so the caller opens the window, and fileToOpen reuses the
 * same parse to find the FILE. The requests share finishOutput and noArguments for their output
 * and argument checks.
 */
#include "shell/cli.hpp"

#include <memory>

#include "model/visible_text.hpp"
#include "persistence/construction_file.hpp"
#include "shell/app.hpp"
#include "shell/data_view.hpp"
#include "shell/drag_bench.hpp"
#include "shell/file_commands.hpp"
#include "shell/headless_platform.hpp"
#include "shell/menu_table.hpp"
#include "shell/picture_export.hpp"
#include "shell/status.hpp"

namespace zylen {

namespace {

// One row per request; the help text lists them in this order.
constexpr CommandLineRequest kRequests[] = {
    {"--dump", "FILE", "print the construction data of FILE as the data view shows it", dumpConstruction},
    {"--bench", "FILE [--steps N] [--point K] [--size WxH] [--runs R]",
     "drag point K of FILE (the first free one) N times (10000) offscreen; print the timings as JSON",
     headlessDragBenchCommand},
    {"--export", kExportOperands,
     "write the figure of FILE to OUT, an SVG or PNG picture by its extension",
     exportPictureCommand},
    {"--help", "", "print this help", printHelp},
    {"--version", "", "print the program name and version", printVersion},
};

// Options of the window toolkit, with one dash or two; they go to the window
// untouched. Those that take a value take it as "-style=fusion" or as the next argument.
struct ToolkitOption {
    std::string_view name;
    bool takesValue;
};
// Only the name decides a match; takesValue tells readWindowArguments whether a following argument
// belongs to the option.
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"session", true},
    {"display", true},   {"geometry", true},  {"style", true},   {"stylesheet", true},  {"name", true},
    {"reverse", false},  {"widgetcount", false}, {"nograb", false}, {"dograb", false}, {"sync", false},
    {"testability", false}, {"qmljsdebugger", false},
};

// Drops two leading dashes if present, else one, then anything from '=' on: "--platform=offscreen"
// and "-platform" both look up "platform". Returns null for names not in the table.
const ToolkitOption* toolkitOption(std::string_view argument) {
    std::string_view name = argument.substr(argument.rfind("--", 0) == 0 ? 2 : 1);
    name = name.substr(0, name.find('='));
    for (const ToolkitOption& option : kToolkitOptions)
        if (name == option.name) return &option;
    return nullptr;
}

// Exact match only, so "--dump=FILE" or "-dump" finds no row.
const CommandLineRequest* findRequest(std::string_view option) {
    for (const CommandLineRequest& request : kRequests)
        if (request.option == option) return &request;
    return nullptr;
}

// The window's form: toolkit options anywhere, at most one FILE.
struct WindowArguments {
    std::optional<std::string> file;
    std::string problem;  // empty when the arguments are right
};

// Stops at the first problem, with file holding whatever FILE was read before it. A lone "-" is
// not an option and is taken as FILE.
WindowArguments readWindowArguments(const std::vector<std::string>& arguments) {
    WindowArguments w;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a.size() > 1 && a[0] == '-') {
            const ToolkitOption* option = toolkitOption(a);
            if (option == nullptr) {
                // A request name that is not first lands here, so it gets its own message instead
                // of "unknown option".
                w.problem = findRequest(a) ? a + " must be the first argument" : "unknown option " + a;
                return w;
            }
            // "-style fusion": the value is the next argument and is skipped here, so "fusion" is
            // not taken as FILE; "-style=fusion" carries its value and skips nothing.
            if (option->takesValue && a.find('=') == std::string::npos) {
                if (i + 1 == arguments.size()) {
                    w.problem = a + " needs a value";
                    return w;
                }
                ++i;
            }
        } else if (w.file) {
            w.problem = "only one FILE can be opened";
            return w;
        } else {
            w.file = a;
        }
    }
    return w;
}

// Starts at 1 to leave out the program name in argv[0].
std::vector<std::string> argumentList(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

// Writes the error line itself; the caller only maps false to kExitUsage.
bool noArguments(const std::vector<std::string>& arguments, std::string_view option, std::ostream& err) {
    if (arguments.empty()) return true;
    err << "zylen: " << option << " takes no arguments\n";
    return false;
}

}  // namespace

std::span<const CommandLineRequest> commandLineRequests() { return kRequests; }

// The App is built on a HeadlessPlatform and started before loading, so loadPath runs as it does
// in the window and no display is needed.
int dumpConstruction(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 1) {
        err << "zylen: usage: zylen --dump FILE\n";
        return kExitUsage;
    }
    HeadlessPlatform platform;
    auto app = std::make_unique<App>(platform);
    app->start();
    if (!loadPath(*app, arguments[0])) {
        // A failed load reports the last message the platform recorded, or a fixed text when it
        // recorded none.
        const std::string reason = platform.messages.empty() ? std::string("ファイルを読み込めませんでした。")
                                                             : platform.messages.back();
        err << "zylen: " << visibleText(arguments[0]) << ": " << visibleText(reason) << '\n';
        return kExitFailed;
    }
    const std::string text = constructionText(app->doc, app->currentFile);
    // Writes exactly text.size() bytes, then finishOutput turns a failed write into kExitFailed.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return finishOutput(out, err);
}

// The flush comes first so that an error still held in the stream buffer shows in the stream state
// before it is tested.
int finishOutput(std::ostream& out, std::ostream& err) {
    out.flush();
    if (out) return kExitOk;
    err << "zylen: cannot write the output\n";
    return kExitFailed;
}

// The request lines come from kRequests in table order, so a new row appears in the help with no
// change here.
int printHelp(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (!noArguments(arguments, "--help", err)) return kExitUsage;
    out << kAppTitle << ' ' << kAppVersion << "\n\nUsage:\n";
    const auto form = [&out](std::string_view usage, std::string_view summary) {
        out << "  zylen " << usage << "\n      " << summary << '\n';
    };
    form("[FILE]", "open the window; FILE is loaded at start-up as \"例の読み込み\" loads it");
    for (const CommandLineRequest& request : kRequests) {
        std::string usage(request.option);
        if (!request.operands.empty()) {
            usage += ' ';
            usage += request.operands;
        }
        form(usage, request.summary);
    }
    out << "\n--export draws the figure as the window's full redraw does: --size in pixels\n"
           "(default 800x600), --scale in world units per pixel (default 0.05, the\n"
           "window's standard scale), --axes with the grid and the axes.\n"
           "The requests need no display. Options of the window toolkit (-style,\n"
           "-platform, ...) are passed to Qt.\n"
           "\nKeyboard shortcuts in the window:\n";
    for (const MenuItem& item : menuTable()) {
        if (item.shortcut.empty()) continue;
        // Pads each shortcut to eight columns, with at least one space: a six-character shortcut
        // gets two spaces, a twelve-character one gets one.
        out << "  " << item.shortcut << std::string(item.shortcut.size() < 8 ? 8 - item.shortcut.size() : 1, ' ')
            << item.caption << '\n';
    }
    out << "  Enter, Esc and the arrow keys go to the command in progress (choosing objects, moving a point);\n"
           "  the right mouse button acts as Esc.\n"
           "\nMouse in the window:\n"
           "  the wheel zooms in and out about the cursor, as \"* 2\" and \"/ 2\" do;\n"
           "  dragging with the middle button, or with Shift and the left button where no\n"
           "  point lies, moves the view; \"標準に戻す\" brings the origin back to the centre.\n"
           "\nMenu items of the window beside the constructions:\n"
           "  \"画像として保存\" writes the figure as shown as SVG, PNG or PDF (by the extension);\n"
           "  \"画像としてコピー\" puts it on the clipboard; \"全体を表示\" fits the figure into the window;\n"
           "  \"直線上\" and \"円上\" add a point bound to a line or circle where you click;\n"
           "  \"数式\" defines a number by a formula over the numbers (x1+x2*x3);\n"
           "  \"使い方\" shows a short guide.\n";
    out.flush();
    return out ? kExitOk : kExitFailed;
}

int printVersion(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (!noArguments(arguments, "--version", err)) return kExitUsage;
    out << kAppTitle << ' ' << kAppVersion << '\n';
    out.flush();
    return out ? kExitOk : kExitFailed;
}

// "--dump f" is a request; "--platform=offscreen" starts with "--" but is a toolkit option, so the
// whole line is read as the window's form.
std::optional<int> runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                                  std::span<const ToolkitRun> toolkitRuns) {
    const bool request = !arguments.empty() && arguments.front().rfind("--", 0) == 0 &&
                         toolkitOption(arguments.front()) == nullptr;
    if (!request) {
        const WindowArguments w = readWindowArguments(arguments);
        // No status means the arguments are for the window, and the caller goes on to open it.
        if (w.problem.empty()) return std::nullopt;
        err << "zylen: " << visibleText(w.problem) << " (zylen --help lists the forms)\n";
        return kExitUsage;
    }
    const std::string& option = arguments.front();
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    // Checked before kRequests, so a ToolkitRun with the same option as a row replaces that row.
    for (const ToolkitRun& run : toolkitRuns)
        if (run.option == option) return run.run(rest, out, err);
    if (const CommandLineRequest* found = findRequest(option)) return found->run(rest, out, err);
    // A "--" option that is neither a toolkit option nor a request ends here with status 2.
    err << "zylen: unknown option " << visibleText(option) << " (zylen --help lists the forms)\n";
    return kExitUsage;
}

std::optional<int> runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                  std::span<const ToolkitRun> toolkitRuns) {
    return runCommandLine(argumentList(argc, argv), out, err, toolkitRuns);
}

// Keeps no problem: on arguments that runCommandLine rejects, this still returns the FILE read
// before the parse stopped.
std::optional<std::string> fileToOpen(const std::vector<std::string>& arguments) {
    return readWindowArguments(arguments).file;
}

std::optional<std::string> fileToOpen(int argc, const char* const* argv) {
    return fileToOpen(argumentList(argc, argv));
}

}  // namespace zylen
