#pragma once
// Drawing single objects: markers, lines, circles, point names and the list of
// measured numbers, in the colours of the palette.
#include <string>
#include <string_view>

#include "model/records.hpp"
#include "render/platform.hpp"

namespace zylen {

struct FigureView;

constexpr int kMarkerPixels = 5;
// Marker codes the program gives points itself.
constexpr int kMarkerDot = 0;
constexpr int kMarkerCross = 1;
constexpr int kMarkerCircle = 2;
// Markers from here on show only while dragging.
constexpr int kMarkerOnlyWhileDragging = 10;
// The disc of a point that can be dragged, across, with lines one pixel wide
// (it grows with the line width).
constexpr int kMovablePointPixels = 7;
// Points further out than this, and circles of a larger radius, are not drawn.
constexpr double kFarthestDrawn = 1000;

// Palette of the 16 colour codes (0 = the background colour 192,192,192).
// A code outside 0..15 shows a message box with the code and gives black.
Rgb paletteColour(const FigureView& figure, int code);
// Without the message: for callers that only need the table (tests, export).
Rgb paletteEntry(int code);

void drawPointRecord(const FigureView& figure, const PointRecord& point);
void drawLineRecord(const FigureView& figure, const LineRecord& line);
void drawCircleRecord(const FigureView& figure, const CircleRecord& circle);
// The object in its own colour, a point with its name.
void drawObject(const FigureView& figure, ObjectRef ref);
// A copy of the object's record with its marker (points; -1 keeps it) and its
// colour code (-1 keeps it) replaced.
void drawObjectAs(const FigureView& figure, ObjectRef ref, int marker, int colour);
void drawPointLabel(const FigureView& figure, ObjectRef ref, int textColour);
// A point that can be dragged shows it: a small filled disc in its colour
// under its marker (a dot as wide as the disc).
void drawMovablePointDisc(const FigureView& figure, ObjectRef ref);
void drawNumberList(const FigureView& figure);

// Shown text of a number's decimal text with `digits` decimals (cut, filled with blanks).
std::string formatMeasure(std::string_view text, int digits);

}  // namespace zylen
