/*
 * Turns command-line arguments, or the window's own figure, into a picture file.
 * parseExportArguments reads options and two operands into an ExportRequest. drawExportedFigure
 * loads the file into a fresh App whose headless platform draws on the given surface.
 * exportPicture writes SVG itself through SvgSurface and hands PNG to a writer passed in by the
 * window program. For the window, drawWindowFigure copies the construction, view and settings into
 * another fresh App; saveWindowPicture and copyWindowPicture then pass that drawing to SVG or to
 * the platform.
 */
#include "shell/file_commands.hpp"
#include "shell/picture_export.hpp"

#include <charconv>
#include <cmath>
#include <memory>

#include "model/decimal_conversion.hpp"
#include "model/visible_text.hpp"
#include "persistence/construction_file.hpp"
#include "model/record_edits.hpp"
#include "persistence/file_io.hpp"
#include "render/redraw.hpp"
#include "render/svg_surface.hpp"
#include "shell/app.hpp"
#include "shell/cli.hpp"
#include "shell/headless_platform.hpp"

namespace zylen {

namespace {

// Accepts only a whole decimal integer from 1 to kLargestPictureSide: "800" passes, "800px" fails
// because parsing stops early, and "0" or "9000" fail the range. `value` is left untouched on
// failure.
bool readSide(std::string_view text, int& value) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > kLargestPictureSide) return false;
    value = v;
    return true;
}

// Splits at the first 'x' or 'X', so "1024x768" gives 1024 and 768. "1024" has no separator and
// fails, and "10x20x30" fails because "20x30" is not a whole number. Width may already be set when
// height fails, but the caller then drops the request.
bool readSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    return readSide(text.substr(0, x), width) && readSide(text.substr(x + 1), height);
}

// "0.05" reads the same whatever locale the toolkit has set.
bool readScale(std::string_view text, double& value) {
    const std::optional<double> read = readDecimal(text);
    // NaN must be refused here because both range comparisons below are false for it and would let
    // it through.
    if (!read || !std::isfinite(*read)) return false;
    const double v = *read;
    if (v < kSmallestUnitsPerPixel || v > kLargestUnitsPerPixel) return false;
    value = v;
    return true;
}

// Only the last four characters are compared, after lowering ASCII A–Z: "a.PNG" is Png, while
// "x.svgz" and any path under four characters give nothing.
std::optional<PictureType> typeOf(std::string_view path) {
    if (path.size() < 4) return std::nullopt;
    std::string extension(path.substr(path.size() - 4));
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == ".svg") return PictureType::Svg;
    if (extension == ".png") return PictureType::Png;
    return std::nullopt;
}

// The SVG takes the request's own size; when loading fails, drawExportedFigure has already written
// its line to `err`, so only the status is returned.
int writeSvg(const ExportRequest& request, std::ostream& err) {
    SvgSurface svg(request.width, request.height);
    if (!drawExportedFigure(svg, request, err)) return kExitFailed;
    return writePictureFile(request.out, svg.document(), err) ? kExitOk : kExitFailed;
}

}  // namespace

// Options may come before, between or after the two operands. Any other argument starting with
// "--" is refused, while a lone "-" counts as an operand. Every problem goes through `usage`,
// which prints one line and yields nothing.
std::optional<ExportRequest> parseExportArguments(const std::vector<std::string>& arguments, std::ostream& err) {
    ExportRequest r;
    std::vector<std::string> operands;
    const auto usage = [&err](std::string_view problem) {
        err << "zylen: " << visibleText(problem) << " (usage: zylen --export " << kExportOperands << ")\n";
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--size" || a == "--scale") {
            if (i + 1 >= arguments.size()) return usage(a + " needs a value");
            // The value is taken whatever it looks like, so "--size --axes" reports a bad size
            // rather than setting the axes; the increment also keeps the loop from reading it
            // again.
            const std::string& v = arguments[++i];
            const bool ok = a == "--size" ? readSize(v, r.width, r.height) : readScale(v, r.unitsPerPixel);
            if (!ok) return usage("bad value for " + a + ": " + v);
        } else if (a == "--axes") {
            r.axes = true;
        } else if (a.rfind("--", 0) == 0) {
            return usage("unknown option " + a);
        } else {
            operands.push_back(a);
        }
    }
    if (operands.size() != 2) return usage(operands.size() < 2 ? "FILE and OUT are needed" : "too many operands");
    r.file = operands[0];
    r.out = operands[1];
    const std::optional<PictureType> type = typeOf(r.out);
    if (!type) return usage("OUT must end in .svg or .png: " + r.out);
    r.type = *type;
    return r;
}

// The App lives on the heap and is started before the view's scale and axes are set, and setScreen
// comes after both. When loadPath fails, the reason is the last message the platform collected,
// with a fixed line when it collected none.
bool drawExportedFigure(DrawingSurface& surface, const ExportRequest& request, std::ostream& err) {
    HeadlessPlatform platform(&surface);
    auto app = std::make_unique<App>(platform);
    app->start();
    app->view.unitsPerPixel = request.unitsPerPixel;
    app->view.axesShown = request.axes ? kTrue : kFalse;
    setScreen(app->view, surface);
    // Loading ends with the full redraw.
    if (loadPath(*app, request.file)) return true;
    const std::string reason = platform.messages.empty() ? std::string("ファイルを読み込めませんでした。")
                                                         : platform.messages.back();
    err << "zylen: " << visibleText(request.file) << ": " << visibleText(reason) << '\n';
    return false;
}

int exportPicture(const std::vector<std::string>& arguments, std::ostream&, std::ostream& err,
                  RasterPictureWriter png) {
    const std::optional<ExportRequest> request = parseExportArguments(arguments, err);
    if (!request) return kExitUsage;
    if (request->type == PictureType::Svg) return writeSvg(*request, err);
    // A PNG request without a writer fails with kExitFailed rather than the usage status, since
    // its arguments were valid.
    if (png == nullptr) {
        err << "zylen: " << visibleText(request->out) << ": PNG pictures are written by the window program only\n";
        return kExitFailed;
    }
    return png(*request, err);
}

int exportPictureCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    return exportPicture(arguments, out, err, nullptr);
}

// `source` is only read: its construction is replaced into a second App drawing on `target`, along
// with its scale, centre, axes and settings. The target takes the source surface's draw width and
// font size before setScreen and one full redraw.
void drawWindowFigure(DrawingSurface& target, App& source) {
    HeadlessPlatform platform(&target);
    auto app = std::make_unique<App>(platform);
    app->start();
    replaceConstruction(app->doc, source.doc);
    app->view.unitsPerPixel = source.view.unitsPerPixel;
    app->view.centreX = source.view.centreX;
    app->view.centreY = source.view.centreY;
    app->view.axesShown = source.view.axesShown;
    app->settings = source.settings;
    target.setDrawWidth(source.surface().drawWidth());
    target.setFontSize(source.surface().fontSize());
    setScreen(app->view, target);
    redraw(*app);
}

FileDialogRequest pictureDialogRequest(const App& app) {
    FileDialogRequest request;
    // The folder is the last picture folder, else the current file's directory unless the file is
    // "untitled", else the last folder used.
    request.folder = !app.pictureFolder.empty() ? app.pictureFolder
                     : app.currentFile != "untitled" ? directoryPart(app.currentFile)
                                                     : app.lastFolder;
    std::string stem = fileNamePart(app.currentFile);
    const std::size_t dot = stem.rfind('.');
    // Only a dot after the first character ends the stem: "figure.txt" gives "figure.png", but
    // ".hidden" gives ".hidden.png".
    if (dot != std::string::npos && dot > 0) stem.erase(dot);
    request.name = stem + ".png";
    return request;
}

void saveWindowPicture(App& app) {
    const std::optional<std::string> path = app.platform.savePictureDialog(pictureDialogRequest(app));
    if (!path) return;
    // The folder is remembered before the extension is checked, so even a refused name moves the
    // next dialog there.
    app.pictureFolder = directoryPart(*path);
    std::string extension = path->size() >= 4 ? path->substr(path->size() - 4) : std::string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension != ".svg" && extension != ".png" && extension != ".pdf") {
        app.platform.messageBox("画像の種類はファイル名の拡張子 .svg .png .pdf で選んでください。");
        return;
    }
    // Every type is drawn at the window's client size; PNG and PDF both go to writeRasterPicture,
    // with the flag true only for PDF.
    const int w = app.surface().clientWidth(), h = app.surface().clientHeight();
    bool written = false;
    if (extension == ".svg") {
        SvgSurface svg(w, h);
        drawWindowFigure(svg, app);
        written = writeFileDurably(*path, svg.document()).ok;
    } else {
        written = app.platform.writeRasterPicture(*path, extension == ".pdf", w, h,
                                                  [&app](DrawingSurface& s) { drawWindowFigure(s, app); });
    }
    if (!written) app.platform.messageBox("画像を保存できませんでした: " + visibleText(fileNamePart(*path)));
}

void copyWindowPicture(App& app) {
    const int w = app.surface().clientWidth(), h = app.surface().clientHeight();
    // The clipboard picture is also the window's client size, drawn by drawWindowFigure.
    if (!app.platform.copyPicture(w, h, [&app](DrawingSurface& s) { drawWindowFigure(s, app); }))
        app.platform.messageBox("この画面では図を画像としてコピーできません。");
}

bool writePictureFile(const std::string& path, std::string_view bytes, std::ostream& err) {
    const FileWrite written = writeFileDurably(path, bytes);
    if (written.ok) return true;
    // A read-only target gets its own fixed message; any other failure shows the reason the write
    // reported.
    err << "zylen: " << visibleText(path) << ": "
        << (written.readOnly ? std::string("読み取り専用なので上書できません。") : visibleText(written.reason)) << '\n';
    return false;
}

}  // namespace zylen
