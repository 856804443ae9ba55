#pragma once
// `zylen --export FILE OUT [--size WxH] [--scale UNITS_PER_PIXEL] [--axes]`:
// the figure of FILE drawn as a full redraw draws it, written as a picture.
// The core writes SVG through its own surface; PNG needs the window toolkit's
// raster surface, which the window program hands in.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "render/platform.hpp"
#include "render/viewport.hpp"

namespace zylen {

class DrawingSurface;

enum class PictureType { Svg, Png };

struct ExportRequest {
    std::string file;  // the construction file
    std::string out;   // the picture written
    PictureType type = PictureType::Svg;
    int width = 800;   // pixels
    int height = 600;
    double unitsPerPixel = kStandardUnitsPerPixel;
    bool axes = false;  // the grid and the axes, as "座標軸の表示" shows them
};

constexpr std::string_view kExportOperands = "FILE OUT [--size WxH] [--scale UNITS_PER_PIXEL] [--axes]";
constexpr int kLargestPictureSide = 8192;

// The arguments after "--export"; nothing (and the problem with the usage
// line on `err`) when they are wrong. The picture type comes from OUT's
// extension, .svg or .png in any case.
std::optional<ExportRequest> parseExportArguments(const std::vector<std::string>& arguments, std::ostream& err);

// Loads the request's file as "例の読み込み" does and draws it on `surface`
// (already of the picture's size) with the request's scale and grid: the
// surface then holds the picture. False, with one line on `err`, when the
// file does not load.
bool drawExportedFigure(DrawingSurface& surface, const ExportRequest& request, std::ostream& err);

// Writes a PNG picture for the request; returns the exit status.
using RasterPictureWriter = int (*)(const ExportRequest& request, std::ostream& err);

// The whole request: parses, draws and writes; returns the exit status. A PNG
// goes to `png`; without one, a PNG request fails.
int exportPicture(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  RasterPictureWriter png);
// The same with SVG only (the core's own row of the command line).
int exportPictureCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

struct App;

// The figure of the window drawn on `target` (of the window's size) as
// `--export` draws a file: the window's scale, centre, grid and display
// settings, no traces and nothing of a command in progress.
void drawWindowFigure(DrawingSurface& target, App& source);
// Where "画像として保存" starts: the folder it last wrote to (else the
// figure's, else the one last used) and the figure's name with ".png".
FileDialogRequest pictureDialogRequest(const App& app);
// "画像として保存": asks for a file and writes the picture by its extension
// (.svg by the core, .png and .pdf by the platform); a message when it cannot.
void saveWindowPicture(App& app);
// Copies the picture to the clipboard (Ctrl+C).
void copyWindowPicture(App& app);

// Writes `bytes` to `path` as a save writes a construction (writeFileDurably),
// so that a failed write never leaves half a picture; false with one line on `err`.
bool writePictureFile(const std::string& path, std::string_view bytes, std::ostream& err);

}  // namespace zylen
