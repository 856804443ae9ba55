/*
 * Lets the program run without a display. NullSurface draws nothing but keeps the state a caller
 * can read back: the mapping, text position, colour, line width and style, and font size. Its
 * print moves the text position down one row, as a line feed would. HeadlessPlatform hands out
 * either the caller's surface or its own NullSurface and records message boxes and beeps. It
 * answers dialogs with nothing or with their escape button, and reports picture output as failed.
 */
#pragma once
// A platform for runs without a display (command line, scripts): the surface
// keeps its state and draws nothing, boxes are collected instead of shown,
// dialogs are cancelled. A headless command that needs pixels passes its own
// surface.
#include <string>
#include <vector>

#include "render/platform.hpp"

namespace zylen {

class NullSurface : public DrawingSurface {
public:
    // The default 800 by 600 matches the drag benchmark's default image size.
    NullSurface(int width = 800, int height = 600) : width_(width), height_(height) {}

    int clientWidth() const override { return width_; }
    int clientHeight() const override { return height_; }
    void setMapping(double left, double top, double width, double height) override;

    void cls() override {}
    void line(double, double, double, double, Rgb) override {}
    void box(double, double, double, double, Rgb, bool) override {}
    void circle(double, double, double, Rgb) override {}
    void pset(double, double, Rgb) override {}

    void setTextPosition(double x, double y) override { textX_ = x; textY_ = y; }
    double textX() const override { return textX_; }
    double textY() const override { return textY_; }
    void print(std::string_view text, bool continueLine) override;

    void setForeColor(Rgb colour) override { fore_ = colour; }
    Rgb foreColor() const override { return fore_; }
    void setBackColor(Rgb) override {}
    void setDrawWidth(int pixels) override { drawWidth_ = pixels; }
    int drawWidth() const override { return drawWidth_; }
    void setDrawStyle(LineStyle style) override { style_ = style; }
    LineStyle drawStyle() const override { return style_; }
    void setFontSize(double points) override { fontSize_ = points; }
    double fontSize() const override { return fontSize_; }

private:
    int width_, height_;
    // The mapping is kept only for print, which divides mapHeight_ by the client height to size a
    // row.
    double left_ = 0, top_ = 0, mapWidth_ = 0, mapHeight_ = 0;
    double textX_ = 0, textY_ = 0;
    Rgb fore_ = 0;
    int drawWidth_ = 1;
    LineStyle style_ = LineStyle::Solid;
    // With mapHeight_ 600, height_ 600 and this size of 9, print moves textY_ by 600/600*9*1.5 =
    // 13.5 per new line; a negative map height moves it up.
    double fontSize_ = 9;
};

class HeadlessPlatform : public Platform {
public:
    // Draws on `surface` when given, otherwise on its own NullSurface.
    explicit HeadlessPlatform(DrawingSurface* surface = nullptr) : surface_(surface ? surface : &nullSurface_) {}

    // Kept in order, so a run's messages and its beep count can be read afterwards.
    std::vector<std::string> messages;  // message boxes, in order
    int beeps = 0;
    bool ended = false;

    DrawingSurface& surface() override { return *surface_; }
    void beep() override { ++beeps; }
    void messageBox(std::string_view text) override { messages.emplace_back(text); }

    void setCaption(std::string_view, bool) override {}
    void setMenuEnabled(std::string_view, bool) override {}
    void setMenuChecked(std::string_view, bool) override {}
    void setPanelText(int, std::string_view) override {}
    void setPanelBevel(int, Bevel) override {}
    void setPanelToolTip(int, std::string_view) override {}

    std::string inputBox(std::string_view, std::string_view, std::string_view) override { return {}; }
    // Nobody to ask: the box is closed at once.
    int askQuestion(std::string_view, std::string_view, std::span<const QuestionButton>, int,
                    int escapeButton) override {
        // Returns the escape button's index: askAboutChangedFile passes 2, which it reads as
        // Cancel, so a headless save over a changed file writes nothing.
        return escapeButton;
    }
    // No path is chosen, so menuLoad and menuSave see an empty path and neither read nor write.
    std::optional<std::string> openFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    // Returns true, so menuSaveOver on a named file overwrites it in place instead of asking
    // through menuSave.
    bool keepsFilesInPlace() const override { return true; }

    std::optional<std::string> savePictureDialog(const FileDialogRequest&) override { return std::nullopt; }
    bool writeRasterPicture(const std::string&, bool, int, int, const FigureDrawer&) override { return false; }
    bool copyPicture(int, int, const FigureDrawer&) override { return false; }

    double clockSeconds() override;
    // Nothing shows frames here: the clock is only marked as running.
    void startFrameClock() override { frameClockRunning = true; }
    void stopFrameClock() override { frameClockRunning = false; }
    bool frameClockRunning = false;
    // The end is only recorded here, not carried out.
    void endProgram() override { ended = true; }
    void showWindow(WindowId) override {}
    void hideWindow(WindowId) override {}

private:
    NullSurface nullSurface_;
    DrawingSurface* surface_;
};

}  // namespace zylen
