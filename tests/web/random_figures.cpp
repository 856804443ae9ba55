// Writes the figures of seeded random sessions as construction files, for the
// cross-build comparison: zylen_random_figures FIRST_SEED COUNT EVENTS DIR
// writes DIR/random-<seed>.zyl for COUNT seeds, each the figure left after a
// session of EVENTS events (the random-session generator of the robustness
// tests) and an Esc that ends any command left open.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "../robustness/session_events.hpp"
#include "persistence/construction_file.hpp"

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::cerr << "usage: zylen_random_figures FIRST_SEED COUNT EVENTS DIR\n";
        return 2;
    }
    const std::uint64_t first = std::strtoull(argv[1], nullptr, 10);
    const std::uint64_t count = std::strtoull(argv[2], nullptr, 10);
    const std::size_t events = std::strtoull(argv[3], nullptr, 10);
    const std::filesystem::path dir = argv[4];
    std::filesystem::create_directories(dir);
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        zylen::robustness::Driver driver;
        zylen::robustness::Generator generator(seed);
        for (std::size_t i = 0; i < events; ++i) driver.run(generator.next(driver));
        // A command still waiting for input holds a step the file must not keep.
        zylen::robustness::Event escape;
        escape.kind = zylen::robustness::EventKind::Escape;
        driver.run(escape);
        std::ofstream out(dir / ("random-" + std::to_string(seed) + ".zyl"), std::ios::binary);
        out << zylen::constructionFileText(driver.app().doc);
        if (!out) {
            std::cerr << "zylen_random_figures: cannot write into " << dir << '\n';
            return 1;
        }
    }
    return 0;
}
