#pragma once
// `zylen --bench FILE` in the window program: the drag benchmark of
// shell/drag_bench.hpp drawn into an offscreen antialiased image, as the
// window draws.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/drag_bench.hpp"

namespace zylen::qt {

// Runs the benchmark on the window's image; needs a QGuiApplication.
std::optional<DragBenchReport> runDragBench(const DragBenchOptions& options, std::ostream& err);

// The command-line request: creates an offscreen application when there is
// none yet (no display needed), runs, prints the JSON line; exit status.
int dragBenchCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace zylen::qt
