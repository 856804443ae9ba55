#pragma once
// The windowing platform as the core sees it. src/qt implements it on Qt 6,
// src/web in the browser; tests use the recording fake in tests/support;
// headless commands use their own surfaces. No operation of Platform has a
// default: a platform that lacks one does not build (and
// render/platform_operations.hpp lists them all for the platforms' checks). All positions, lengths and radii are world coordinates: the
// surface maps them to pixels with the mapping that setScreen gives it.
#include <cstdint>
#include <iterator>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/alerts.hpp"

namespace zylen {

using Rgb = std::uint32_t;  // 0xRRGGBB
constexpr Rgb rgb(int r, int g, int b) {
    return (static_cast<Rgb>(r) << 16) | (static_cast<Rgb>(g) << 8) | static_cast<Rgb>(b);
}

enum class LineStyle { Solid, Dotted };
enum class Bevel { Flat, Inset, Raised };

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual int clientWidth() const = 0;   // pixels
    virtual int clientHeight() const = 0;  // pixels
    // World rectangle shown: left edge, top edge, width, height (height < 0: y grows upward).
    virtual void setMapping(double left, double top, double width, double height) = 0;

    virtual void cls() = 0;  // fill with the back colour
    virtual void line(double x1, double y1, double x2, double y2, Rgb colour) = 0;
    virtual void box(double x1, double y1, double x2, double y2, Rgb colour, bool filled) = 0;
    virtual void circle(double cx, double cy, double radius, Rgb colour) = 0;
    virtual void pset(double x, double y, Rgb colour) = 0;

    virtual void setTextPosition(double x, double y) = 0;
    virtual double textX() const = 0;
    virtual double textY() const = 0;
    // Prints with the text's top-left corner at the text position, background
    // untouched. continueLine leaves the position behind the text; otherwise
    // the position moves to the start of the next line (x of the left edge).
    virtual void print(std::string_view text, bool continueLine) = 0;

    virtual void setForeColor(Rgb colour) = 0;
    virtual Rgb foreColor() const = 0;
    virtual void setBackColor(Rgb colour) = 0;
    virtual void setDrawWidth(int pixels) = 0;
    virtual int drawWidth() const = 0;
    virtual void setDrawStyle(LineStyle style) = 0;
    virtual LineStyle drawStyle() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual double fontSize() const = 0;

    // Layers of a window. The background (back colour, grid, traces) is kept
    // from frame to frame and only grows until it is cleared; each frame
    // starts as a copy of it, and the objects are drawn over that copy, so
    // nothing ever has to be erased. A surface without layers (a picture, a
    // log) draws everything in the order it comes.
    virtual void beginBackground() {}  // what follows is drawn into the background
    virtual void beginFrame() {}       // the frame becomes the background; what follows is drawn over it
};

// Secondary windows whose logic lives in the core (shell/); the platform only
// shows them, hides them and re-reads their state.
enum class WindowId {
    NumberDialog, PointAttribute, LineAttribute, CircleAttribute, BindKind, TextViewer, NewConstruction,
    FormulaDialog,  // "数式"
    UsageGuide,     // "使い方"
    NumberAttribute,  // "変数の属性の設定"
    RelationDialog,   // "関係を調べる"
};

// Every window by the object name both platforms give it, in WindowId order:
// the platforms' tests show each one from this list.
struct WindowName {
    WindowId id;
    std::string_view objectName;
};
inline constexpr WindowName kWindowNames[] = {
    {WindowId::NumberDialog, "ZYSelNum"},         {WindowId::PointAttribute, "PtAttribute"},
    {WindowId::LineAttribute, "LineAttribute"},   {WindowId::CircleAttribute, "CircleAttribute"},
    {WindowId::BindKind, "SelGeoKindBounded"},    {WindowId::TextViewer, "TextViewer"},
    {WindowId::NewConstruction, "NewConstchk"},   {WindowId::FormulaDialog, "FormulaDialog"},
    {WindowId::UsageGuide, "UsageGuide"},         {WindowId::NumberAttribute, "NumAttribute"},
    {WindowId::RelationDialog, "RelationDialog"},
};
constexpr bool windowNamesInOrder() {
    for (std::size_t i = 0; i < std::size(kWindowNames); ++i)
        if (static_cast<std::size_t>(kWindowNames[i].id) != i) return false;
    return true;
}
// A new window goes last in WindowId and in this list.
static_assert(windowNamesInOrder() && std::size(kWindowNames) == static_cast<std::size_t>(WindowId::RelationDialog) + 1,
              "every WindowId has its name, in order");

// Where a file dialog starts: a folder (empty: the platform's choice) and,
// for saving, the name proposed.
struct FileDialogRequest {
    std::string folder;
    std::string name;
};
// The filters of both file dialogs, the first one chosen at the start.
inline constexpr std::string_view kConstructionFileFilters[] = {"作図ファイル (*.zyl)", "すべてのファイル (*)"};
inline constexpr std::string_view kConstructionFileExtension = ".zyl";

// A button of a question box: its caption and the letter that presses it
// with Alt.
struct QuestionButton {
    std::string_view caption;
    char accelerator;
};

// What a window title marks a changed figure with.
inline constexpr std::string_view kChangedMark = "*";

class Platform : public Alerts {
public:
    virtual DrawingSurface& surface() = 0;

    // The window's title; when `changed`, it begins with kChangedMark (a
    // platform with a mark of its own shows that one instead).
    virtual void setCaption(std::string_view text, bool changed) = 0;
    virtual void setMenuEnabled(std::string_view item, bool enabled) = 0;
    virtual void setMenuChecked(std::string_view item, bool checked) = 0;
    virtual void setPanelText(int panel, std::string_view text) = 0;   // panels 1..4
    virtual void setPanelBevel(int panel, Bevel bevel) = 0;
    // The text shown when the pointer rests on a panel ("" for none).
    virtual void setPanelToolTip(int panel, std::string_view text) = 0;

    // Modal question box with plain text: the index of the button chosen, or
    // `escapeButton` when the box is closed. Enter presses the focused
    // button, which is `defaultButton` at first.
    virtual int askQuestion(std::string_view title, std::string_view text, std::span<const QuestionButton> buttons,
                            int defaultButton, int escapeButton) = 0;
    // Modal input box: the entered text, or "" when cancelled.
    virtual std::string inputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) = 0;
    // File dialogs: the full path, or nothing when cancelled. Open: the file must
    // exist. Save: asks before overwriting. Both offer construction files
    // (kConstructionFileFilters) and start where the request says.
    virtual std::optional<std::string> openFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFileDialog(const FileDialogRequest& request) = 0;
    // Whether a file that was loaded or saved can be written again where it
    // is, without a dialog ("保存"); a platform whose files live only while
    // it runs lets them leave through its save dialog every time.
    virtual bool keepsFilesInPlace() const = 0;

    virtual double clockSeconds() = 0;  // seconds since midnight, with fractions
    // The frame clock of an animation: while it runs, the platform hands the
    // application one frame tick per frame it shows (a timer on the desktop,
    // the browser's animation frames in the page), between events, never
    // inside one and never as a busy loop.
    virtual void startFrameClock() = 0;
    virtual void stopFrameClock() = 0;
    virtual void endProgram() = 0;

    // Pictures of the figure from the window ("画像として保存", copying). `draw`
    // draws the figure on a surface of width × height pixels.
    using FigureDrawer = std::function<void(DrawingSurface&)>;
    // The picture's file name, the request's folder and name offered first;
    // nothing when cancelled. Offers PNG, SVG and PDF pictures; a name without
    // an extension gets that of the chosen kind.
    virtual std::optional<std::string> savePictureDialog(const FileDialogRequest& request) = 0;
    // Writes a PNG (or, with `pdf`, a PDF) picture; false when it cannot.
    virtual bool writeRasterPicture(const std::string& path, bool pdf, int width, int height,
                                    const FigureDrawer& draw) = 0;
    // Puts the picture on the clipboard; false when it cannot.
    virtual bool copyPicture(int width, int height, const FigureDrawer& draw) = 0;

    virtual void showWindow(WindowId id) = 0;  // (re)reads the window's state from the core and shows it
    virtual void hideWindow(WindowId id) = 0;
};

}  // namespace zylen
