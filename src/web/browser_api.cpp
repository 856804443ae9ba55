// The C functions the browser calls (wrapped for pages by browser_api.js):
// an application object per session on a JavaScript platform, the events a
// window delivers, the menu table, and construction text in and out.
#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>

#include "model/decimal_conversion.hpp"
#include "persistence/construction_file.hpp"
#include "shell/app.hpp"
#include "shell/data_view.hpp"
#include "shell/drag_bench.hpp"
#include "shell/file_commands.hpp"
#include "shell/json_text.hpp"
#include "shell/menu_reachable.hpp"
#include "shell/menu_table.hpp"
#include "render/platform_operations.hpp"
#include "shell/relation_bench.hpp"
#include "web/browser_session.hpp"

namespace zylen::web {
namespace {

// Files the page hands over, and those its file dialogs name, live in the
// module's memory file system here.
constexpr const char* kDocuments = "/documents";

// Texts from the page come as pointer and length in the module's heap
// (browser_api.js puts them there): any length, NUL bytes included.
std::string_view textOf(const char* text, int length) {
    return length <= 0 ? std::string_view() : std::string_view(text, static_cast<std::size_t>(length));
}

// A text handed back: the page reads s->text's bytes up to its length (zylen_text_length).
const char* handOut(Session* s, std::string text) {
    s->text = std::move(text);
    return s->text.data();
}

// Appends the texts to a JSON list being written, but those of `leaveOut`.
void appendJsonTexts(std::string& out, std::span<const std::string_view> texts, std::span<const std::string_view> leaveOut) {
    for (std::string_view t : texts) {
        bool left = false;
        for (std::string_view l : leaveOut) left = left || l == t;
        if (left) continue;
        if (out.size() > 1) out += ',';
        zylen::appendJsonText(out, t);
    }
}

// A benchmark's construction text written as file NAME among the documents; its path.
std::string benchInput(std::string_view name, std::string_view text) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(kDocuments) / fs::path(std::string(name)).filename();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return path.string();
}

}  // namespace
}  // namespace zylen::web

using zylen::web::Session;
using zylen::web::handOut;
using zylen::web::benchInput;
using zylen::web::textOf;

extern "C" {

EMSCRIPTEN_KEEPALIVE Session* zylen_create(int platformId) {
    std::error_code ignored;
    std::filesystem::create_directories(zylen::web::kDocuments, ignored);
    auto* s = new Session(platformId);
    s->app->start();
    return s;
}

EMSCRIPTEN_KEEPALIVE void zylen_destroy(Session* s) { delete s; }

EMSCRIPTEN_KEEPALIVE void zylen_resize(Session* s) { s->app->resize(); }
EMSCRIPTEN_KEEPALIVE void zylen_mouse_down(Session* s, int button, int shift, double x, double y) {
    s->app->mouseDown(button, shift, x, y);
}
EMSCRIPTEN_KEEPALIVE void zylen_mouse_move(Session* s, int button, int shift, double x, double y) {
    s->app->mouseMove(button, shift, x, y);
}
// The wheel, STEPS notches (> 0 zooms in) about the world point (x, y).
EMSCRIPTEN_KEEPALIVE void zylen_wheel(Session* s, int steps, double x, double y) { s->app->wheelZoom(steps, x, y); }
// Whether a press moves the view instead of going to the figure (1).
EMSCRIPTEN_KEEPALIVE int zylen_starts_pan(Session* s, int button, int shift, double x, double y) {
    return s->app->startsPan(button, shift, x, y) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void zylen_pan_by(Session* s, double dxPixels, double dyPixels) { s->app->panBy(dxPixels, dyPixels); }
EMSCRIPTEN_KEEPALIVE void zylen_key_down(Session* s, int key, int shift) { s->app->keyDown(key, shift); }
EMSCRIPTEN_KEEPALIVE void zylen_menu(Session* s, const char* item, int length) { s->app->menu(textOf(item, length)); }
// A menu item chosen from the menu bar or by its shortcut: run only where the
// menus let it be chosen (a shortcut of a switched-off menu does nothing).
EMSCRIPTEN_KEEPALIVE void zylen_menu_chosen(Session* s, const char* text, int length) {
    const std::string_view item = textOf(text, length);
    const zylen::web::JsPlatform& platform = s->platform;
    if (zylen::menuItemReachable(item, [&platform](std::string_view name) { return platform.menuEnabled(name); }))
        s->app->menu(item);
}
EMSCRIPTEN_KEEPALIVE void zylen_panel_click(Session* s, int panel) { s->app->panelClick(panel); }
EMSCRIPTEN_KEEPALIVE void zylen_frame_tick(Session* s, double seconds) { s->app->frameTick(seconds); }

// The length in bytes of the text the last call handed out.
EMSCRIPTEN_KEEPALIVE int zylen_text_length(Session* s) { return static_cast<int>(s->text.size()); }

// The construction as its file holds it.
EMSCRIPTEN_KEEPALIVE const char* zylen_construction_text(Session* s) {
    return handOut(s, zylen::constructionFileText(s->app->doc));
}

// A save the core wrote that the page could not deliver (see saveNotDelivered).
EMSCRIPTEN_KEEPALIVE void zylen_save_not_delivered(Session* s, const char* reason, int length) {
    zylen::saveNotDelivered(*s->app, textOf(reason, length));
}

// Whether the figure differs from the one last loaded, saved or started (1).
EMSCRIPTEN_KEEPALIVE int zylen_figure_changed(Session* s) { return s->app->figureChangedSinceSaved() ? 1 : 0; }

// The view: {"unitsPerPixel", "centreX", "centreY"} (exact decimal text of each).
EMSCRIPTEN_KEEPALIVE const char* zylen_view(Session* s) {
    const zylen::Viewport& v = s->app->view;
    return handOut(s, "{\"unitsPerPixel\":" + zylen::fixedDecimal(v.unitsPerPixel, 15) + ",\"centreX\":" +
                          zylen::fixedDecimal(v.centreX, 15) + ",\"centreY\":" + zylen::fixedDecimal(v.centreY, 15) + "}");
}

// The current mode (what the command in progress is doing).
EMSCRIPTEN_KEEPALIVE int zylen_mode(Session* s) { return s->app->currentMode(); }

// The core's own lists, for the page's tests: every platform operation the
// page must implement, every window with its object name and WindowId.
EMSCRIPTEN_KEEPALIVE const char* zylen_page_operations(Session* s) {
    std::string out = "[";
    zylen::web::appendJsonTexts(out, zylen::kSurfaceOperations, zylen::web::kAnsweredWithoutThePage);
    zylen::web::appendJsonTexts(out, zylen::kPlatformOperations, zylen::web::kAnsweredWithoutThePage);
    return handOut(s, out + "]");
}
EMSCRIPTEN_KEEPALIVE const char* zylen_window_names(Session* s) {
    std::string out = "[";
    for (const zylen::WindowName& w : zylen::kWindowNames) {
        if (out.size() > 1) out += ',';
        out += "{\"id\":" + std::to_string(static_cast<int>(w.id)) + ",\"name\":";
        zylen::appendJsonText(out, w.objectName);
        out += '}';
    }
    return handOut(s, out + "]");
}
// Whether choosing a menu item runs a command (1).
EMSCRIPTEN_KEEPALIVE int zylen_menu_has_command(Session*, const char* item, int length) {
    return zylen::menuItemHasCommand(textOf(item, length)) ? 1 : 0;
}

// Loads construction text as the file NAME, as "例の読み込み" loads a file
// (a refused file is reported by message box); 1 when it loaded.
EMSCRIPTEN_KEEPALIVE int zylen_load_construction_text(Session* s, const char* name, int nameLength, const char* text,
                                                      int textLength) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(zylen::web::kDocuments) / fs::path(std::string(textOf(name, nameLength))).filename();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string_view bytes = textOf(text, textLength);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return 0;
    }
    return zylen::loadPath(*s->app, path.string()) ? 1 : 0;
}

// The current file's path ("untitled" before any load or save).
EMSCRIPTEN_KEEPALIVE const char* zylen_current_file(Session* s) { return handOut(s, s->app->currentFile); }

// The text of "作図データの分析" for the figure as it is: the page's text alternative of the drawing.
EMSCRIPTEN_KEEPALIVE const char* zylen_figure_description(Session* s) {
    return handOut(s, zylen::constructionText(s->app->doc, s->app->currentFile));
}

// The drag benchmark of `zylen --bench` on the page's own canvas (sized by
// the page to WIDTH x HEIGHT): FILE a construction text, the JSON line back,
// or a line starting "zylen:" when it cannot run.
EMSCRIPTEN_KEEPALIVE const char* zylen_bench(Session* s, const char* name, int nameLength, const char* text,
                                             int textLength, int steps, int point, int width, int height, int runs) {
    zylen::DragBenchOptions options;
    options.file = benchInput(textOf(name, nameLength), textOf(text, textLength));
    options.steps = steps;
    options.point = point;
    options.width = width;
    options.height = height;
    options.runs = runs;
    std::ostringstream err;
    zylen::web::JsPlatform& platform = s->platform;
    const std::optional<zylen::DragBenchReport> report =
        zylen::runDragBench(options, platform.surface(), [&platform] { platform.finishFrame(); }, err);
    return handOut(s, report ? zylen::dragBenchJson(*report) : err.str());
}

// The relation benchmark (shell/relation_bench.hpp) on construction text
// FILE: `figures` random figures, `runs` timed runs; its JSON line back, or a
// line starting "zylen:" when it cannot run.
EMSCRIPTEN_KEEPALIVE const char* zylen_relation_bench(Session* s, const char* name, int nameLength, const char* text,
                                                      int textLength, int figures, int runs) {
    std::ostringstream err;
    const std::optional<zylen::RelationBenchReport> report =
        zylen::runRelationBench(benchInput(textOf(name, nameLength), textOf(text, textLength)), figures, runs, err);
    return handOut(s, report ? zylen::relationBenchJson(*report) : err.str());
}

// The menu table as JSON: [{"name", "caption", "parent", "alwaysDisabled", "shortcut"}, ...].
EMSCRIPTEN_KEEPALIVE const char* zylen_menu_table(Session* s) {
    std::string out = "[";
    for (const zylen::MenuItem& item : zylen::menuTable()) {
        if (out.size() > 1) out += ',';
        out += "{\"name\":";
        zylen::appendJsonText(out, item.name);
        out += ",\"caption\":";
        zylen::appendJsonText(out, item.caption);
        out += ",\"parent\":";
        zylen::appendJsonText(out, item.parent);
        out += ",\"alwaysDisabled\":";
        out += item.alwaysDisabled ? "true" : "false";
        out += ",\"shortcut\":";
        zylen::appendJsonText(out, item.pageShortcut.empty() ? item.shortcut : item.pageShortcut);
        out += '}';
    }
    out += ']';
    return handOut(s, std::move(out));
}

}  // extern "C"
