#include "shell/cli.hpp"

#include <memory>

#include "persistence/construction_file.hpp"
#include "shell/app.hpp"
#include "shell/data_view.hpp"
#include "shell/headless_platform.hpp"

namespace zylen {

namespace {

// One row per request; the help text lists them in this order.
constexpr CommandLineRequest kRequests[] = {
    {"--dump", "FILE", "print the construction data of FILE as the data view shows it", dumpConstruction},
};

// Options of the window toolkit, which also takes them with two dashes; they
// go to the window untouched.
constexpr std::string_view kToolkitOptions[] = {
    "--platform", "--platformpluginpath", "--platformtheme", "--plugin", "--qwindowgeometry", "--qwindowicon",
    "--qwindowtitle", "--reverse", "--session", "--display", "--geometry", "--style", "--stylesheet",
    "--widgetcount", "--nograb", "--dograb", "--sync", "--qmljsdebugger",
};

bool isToolkitOption(std::string_view argument) {
    const std::string_view name = argument.substr(0, argument.find('='));
    for (std::string_view option : kToolkitOptions)
        if (name == option) return true;
    return false;
}

}  // namespace

std::span<const CommandLineRequest> commandLineRequests() { return kRequests; }

int dumpConstruction(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 1) {
        err << "zylen: usage: zylen --dump FILE\n";
        return kExitUsage;
    }
    HeadlessPlatform platform;
    auto app = std::make_unique<App>(platform);
    app->start();
    if (!loadPath(*app, arguments[0])) {
        const std::string reason = platform.messages.empty() ? std::string("ファイルを読み込めませんでした。")
                                                             : platform.messages.back();
        err << "zylen: " << arguments[0] << ": " << reason << '\n';
        return kExitFailed;
    }
    const std::string text = constructionText(app->doc, app->currentFile);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
        err << "zylen: cannot write the output\n";
        return kExitFailed;
    }
    return kExitOk;
}

std::optional<int> runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.empty() || arguments.front().rfind("--", 0) != 0 || isToolkitOption(arguments.front()))
        return std::nullopt;
    const std::string& option = arguments.front();
    for (const CommandLineRequest& request : kRequests) {
        if (request.option == option) {
            const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
            return request.run(rest, out, err);
        }
    }
    err << "zylen: unknown option " << option << '\n';
    return kExitUsage;
}

std::optional<int> runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return runCommandLine(arguments, out, err);
}

}  // namespace zylen
