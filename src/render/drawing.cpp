#include "render/drawing.hpp"

#include "shell/app.hpp"

// STUB: replaced by object drawing.
namespace zylen {
Rgb paletteColour(App&, int) { return 0; }
Rgb paletteEntry(int) { return 0; }
void drawPointRecord(App&, const PointRecord&) {}
void drawLineRecord(App&, const LineRecord&) {}
void drawCircleRecord(App&, const CircleRecord&) {}
void drawObject(App&, ObjectRef, int) {}
void drawPointLabel(App&, ObjectRef, int, bool) {}
void drawNumberList(App&) {}
std::string formatMeasure(std::string_view text, int) { return std::string(text); }
}  // namespace zylen
