#pragma once
// A platform for tests: logs every drawing call in world coordinates, answers
// message boxes, input boxes and file dialogs from a script, counts beeps.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "render/platform.hpp"

namespace zylen::testing {

struct DrawCall {
    std::string op;  // "cls", "line", "box", "fillbox", "circle", "pset", "print"
    double a = 0, b = 0, c = 0, d = 0;
    Rgb colour = 0;
    std::string text;  // print
    int width = 1;
    LineStyle style = LineStyle::Solid;
};

class RecordingSurface : public DrawingSurface {
public:
    int width = 401, height = 301;
    std::vector<DrawCall> calls;
    bool nonFiniteSeen = false;  // any drawing call with a NaN or infinite coordinate

    int clientWidth() const override { return width; }
    int clientHeight() const override { return height; }
    void setMapping(double left, double top, double w, double h) override;
    void cls() override;
    void line(double x1, double y1, double x2, double y2, Rgb colour) override;
    void box(double x1, double y1, double x2, double y2, Rgb colour, bool filled) override;
    void circle(double cx, double cy, double radius, Rgb colour) override;
    void pset(double x, double y, Rgb colour) override;
    void setTextPosition(double x, double y) override { tx_ = x; ty_ = y; }
    double textX() const override { return tx_; }
    double textY() const override { return ty_; }
    void print(std::string_view text, bool continueLine) override;
    void setForeColor(Rgb colour) override { fore_ = colour; }
    Rgb foreColor() const override { return fore_; }
    void setBackColor(Rgb colour) override { back_ = colour; }
    void setDrawWidth(int pixels) override { width_ = pixels; }
    int drawWidth() const override { return width_; }
    void setDrawStyle(LineStyle style) override { style_ = style; }
    LineStyle drawStyle() const override { return style_; }
    void setFontSize(double points) override { font_ = points; }
    double fontSize() const override { return font_; }
    void beginBackground() override { inBackground_ = true; }
    void beginFrame() override {
        inBackground_ = false;
        frame_.clear();
    }

    // What a window with layers shows now: the background's calls (since its
    // last clearing), then those of the current frame.
    std::vector<DrawCall> shown() const;
    const std::vector<DrawCall>& backgroundCalls() const { return background_; }
    const std::vector<DrawCall>& frameCalls() const { return frame_; }

    double mapLeft = 0, mapTop = 0, mapWidth = 0, mapHeight = 0;
    // Calls of one kind, in order.
    std::vector<DrawCall> callsOf(const std::string& op) const;
    void clearLog() { calls.clear(); }

private:
    void record(DrawCall call, std::initializer_list<double> coords);
    double tx_ = 0, ty_ = 0;
    Rgb fore_ = 0, back_ = 0xC0C0C0;
    int width_ = 1;
    LineStyle style_ = LineStyle::Solid;
    double font_ = 9;
    bool inBackground_ = false;
    std::vector<DrawCall> background_, frame_;
};

class RecordingPlatform : public Platform {
public:
    RecordingSurface surf;
    std::string caption;
    std::map<std::string, bool> menuEnabled;
    std::map<std::string, bool> menuChecked;
    std::string panels[5];
    std::string toolTips[5];  // the last tooltip of each panel
    Bevel bevels[5]{};
    std::vector<std::string> messages;
    int beeps = 0;
    bool ended = false;
    std::vector<std::string> inputPrompts;

    // Scripted answers; when a queue is empty: input "" and cancelled dialogs.
    std::deque<std::string> inputAnswers;
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    double clock = 0;
    double clockStep = 0;  // added after each clock read

    // Pictures handed to the platform: path ("" for the clipboard), PDF or
    // not, size, and what the figure drew on a surface of that size.
    struct Picture {
        std::string path;
        bool pdf = false;
        int width = 0, height = 0;
        std::vector<DrawCall> calls;
    };
    std::vector<Picture> pictures;
    bool rasterPictures = true;  // false: a platform without raster drawing

    bool writeRasterPicture(const std::string& path, bool pdf, int width, int height, const FigureDrawer& draw) override {
        return takePicture(path, pdf, width, height, draw);
    }
    bool copyPicture(int width, int height, const FigureDrawer& draw) override {
        return takePicture("", false, width, height, draw);
    }
    bool takePicture(const std::string& path, bool pdf, int width, int height, const FigureDrawer& draw) {
        if (!rasterPictures) return false;
        RecordingSurface s;
        s.width = width;
        s.height = height;
        draw(s);
        pictures.push_back({path, pdf, width, height, s.calls});
        return true;
    }

    std::map<WindowId, bool> windowsShown;
    std::vector<WindowId> windowLog;  // every showWindow call

    DrawingSurface& surface() override { return surf; }
    void beep() override { ++beeps; }
    void messageBox(std::string_view text) override { messages.emplace_back(text); }
    void setCaption(std::string_view text, bool changed) override {
        caption = text;
        captionChanged = changed;
    }
    bool captionChanged = false;
    // Question boxes asked, and the buttons to answer with (escape when none is left).
    struct Asked {
        std::string title, text;
        std::vector<std::string> buttons;
        std::string accelerators;
        int defaultButton = 0;
    };
    std::vector<Asked> questions;
    std::deque<int> questionAnswers;
    int askQuestion(std::string_view title, std::string_view text, std::span<const QuestionButton> buttons,
                    int defaultButton, int escapeButton) override;
    void setMenuEnabled(std::string_view item, bool enabled) override { menuEnabled[std::string(item)] = enabled; }
    void setMenuChecked(std::string_view item, bool checked) override { menuChecked[std::string(item)] = checked; }
    void setPanelText(int panel, std::string_view text) override { panels[panel] = text; }
    void setPanelBevel(int panel, Bevel bevel) override { bevels[panel] = bevel; }
    void setPanelToolTip(int panel, std::string_view text) override { toolTips[panel] = text; }
    std::string inputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) override;
    std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
    bool keepsFilesInPlace() const override { return true; }
    FileDialogRequest lastFileDialog;  // where the last file dialog started
    std::string proposedPicture;       // the name the last picture dialog offered
    std::optional<std::string> savePictureDialog(const FileDialogRequest& request) override {
        proposedPicture = request.name;
        return saveFileDialog(request);
    }
    double clockSeconds() override {
        const double now = clock;
        clock += clockStep;
        return now;
    }
    // The frame clock runs or not; tests hand the application its ticks.
    void startFrameClock() override {
        frameClockRunning = true;
        ++frameClockStarts;
    }
    void stopFrameClock() override { frameClockRunning = false; }
    bool frameClockRunning = false;
    int frameClockStarts = 0;
    void endProgram() override { ended = true; }
    void showWindow(WindowId id) override {
        windowsShown[id] = true;
        windowLog.push_back(id);
    }
    void hideWindow(WindowId id) override { windowsShown[id] = false; }
    bool shown(WindowId id) const {
        auto it = windowsShown.find(id);
        return it != windowsShown.end() && it->second;
    }
};

}  // namespace zylen::testing
