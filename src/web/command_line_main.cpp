// The core's command line as a Node program (build-web/zylen-cli.js): the
// headless requests read and write the real file system. There is no window
// to open, so a FILE alone is a usage error.
#include <iostream>

#include "shell/cli.hpp"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = zylen::runCommandLine(argc, argv, std::cout, std::cerr)) return *status;
    std::cerr << "zylen: this build has no window; give a request (zylen --help lists them)\n";
    return zylen::kExitUsage;
}
