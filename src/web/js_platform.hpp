#pragma once
// The platform of the browser: every operation goes to a JavaScript object
// (registered by the page under a number, see browser_api.js) that draws on
// a canvas in world coordinates, shows the caption, menus and panels, and
// opens HTML dialogs. The boxes and file dialogs wait for the user without
// blocking the page: the module is built with Asyncify, which unwinds the
// WebAssembly stack while JavaScript awaits the dialog's promise.
#include <map>
#include <string>

#include "render/platform.hpp"

namespace zylen::web {

class JsSurface : public DrawingSurface {
public:
    explicit JsSurface(int platformId) : id_(platformId) {}

    int clientWidth() const override;
    int clientHeight() const override;
    void setMapping(double left, double top, double width, double height) override;

    void cls() override;
    void line(double x1, double y1, double x2, double y2, Rgb colour) override;
    void box(double x1, double y1, double x2, double y2, Rgb colour, bool filled) override;
    void circle(double cx, double cy, double radius, Rgb colour) override;
    void pset(double x, double y, Rgb colour) override;

    // The text position lives in JavaScript: only it knows how far a text reaches.
    void setTextPosition(double x, double y) override;
    double textX() const override;
    double textY() const override;
    void print(std::string_view text, bool continueLine) override;

    // Pens are kept here as well, so that reading them costs no call.
    void setForeColor(Rgb colour) override;
    Rgb foreColor() const override { return fore_; }
    void setBackColor(Rgb colour) override;
    void setDrawWidth(int pixels) override;
    int drawWidth() const override { return drawWidth_; }
    void setDrawStyle(LineStyle style) override;
    LineStyle drawStyle() const override { return style_; }
    void setFontSize(double points) override;
    double fontSize() const override { return fontSize_; }
    void beginBackground() override;
    void beginFrame() override;

private:
    int id_;
    Rgb fore_ = 0;
    int drawWidth_ = 1;
    LineStyle style_ = LineStyle::Solid;
    double fontSize_ = 9;
};

// The operations JsSurface and JsPlatform answer in C++ without asking the
// page: the page's platform object has every other one (the page's tests check it).
inline constexpr std::string_view kAnsweredWithoutThePage[] = {"surface", "foreColor", "drawWidth", "drawStyle",
                                                              "fontSize", "keepsFilesInPlace"};

class JsPlatform : public Platform {
public:
    explicit JsPlatform(int platformId) : id_(platformId), surface_(platformId) {}

    DrawingSurface& surface() override { return surface_; }
    void beep() override;
    void messageBox(std::string_view text) override;

    void setCaption(std::string_view text, bool changed) override;
    void setMenuEnabled(std::string_view item, bool enabled) override;
    void setMenuChecked(std::string_view item, bool checked) override;
    void setPanelText(int panel, std::string_view text) override;
    void setPanelBevel(int panel, Bevel bevel) override;
    void setPanelToolTip(int panel, std::string_view text) override;

    int askQuestion(std::string_view title, std::string_view text, std::span<const QuestionButton> buttons,
                    int defaultButton, int escapeButton) override;
    std::string inputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) override;
    std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
    // The page's files live in the module's memory: a save lets them leave through its save dialog.
    bool keepsFilesInPlace() const override { return false; }

    std::optional<std::string> savePictureDialog(const FileDialogRequest& request) override;
    bool writeRasterPicture(const std::string& path, bool pdf, int width, int height, const FigureDrawer& draw) override;
    bool copyPicture(int width, int height, const FigureDrawer& draw) override;

    double clockSeconds() override;
    // The page's animation frames (requestAnimationFrame) hand in the ticks.
    void startFrameClock() override;
    void stopFrameClock() override;
    void endProgram() override;
    void showWindow(WindowId id) override;
    void hideWindow(WindowId id) override;

    // Waits until the canvas has drawn what was queued (the benchmark's frame end).
    void finishFrame();
    // The enabled state last set for a menu or item (enabled until set).
    bool menuEnabled(std::string_view item) const;

private:
    int id_;
    JsSurface surface_;
    std::map<std::string, bool, std::less<>> menuEnabled_;
};

}  // namespace zylen::web
