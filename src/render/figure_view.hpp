#pragma once
// What drawing works with: the surface, the view, the settings, the figure and
// its traces. The application object makes one for each thing it draws; the
// drawing and redraw functions need nothing else.
#include "model/alerts.hpp"
#include "model/construction.hpp"
#include <string_view>

#include "render/display_settings.hpp"
#include "render/frame_marks.hpp"
#include "render/locus_traces.hpp"
#include "render/platform.hpp"
#include "render/viewport.hpp"

namespace zylen {

struct FigureView {
    DrawingSurface& surface;
    Alerts& alerts;  // a colour code outside the palette is shown in a message box
    const Viewport& view;
    const DisplaySettings& settings;
    Construction& doc;
    LocusState& traces;
    // Marks of a choice in progress over the objects, and whether point names
    // are left out.
    FrameMarks marks;
    // A text the frame shows over everything (the benchmark's time).
    std::string_view readout;
};

}  // namespace zylen
