#pragma once
// `zylen --export` in the window program: SVG as the core writes it, PNG drawn
// antialiased on the window's image surface by an offscreen application, so
// that no display is needed.
#include <ostream>
#include <string>
#include <vector>

#include "shell/picture_export.hpp"

namespace zylen::qt {

// The PNG picture of the request; creates an offscreen application when there
// is none yet. Returns the exit status.
int writePngPicture(const ExportRequest& request, std::ostream& err);

// The command-line request (arguments after "--export"); returns the exit status.
int exportCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace zylen::qt
