// The C functions the browser calls (wrapped for pages by browser_api.js):
// an application object per session on a JavaScript platform, the events a
// window delivers, the menu table, and construction text in and out.
#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "persistence/construction_file.hpp"
#include "shell/app.hpp"
#include "shell/display_memory.hpp"
#include "shell/drag_bench.hpp"
#include "shell/file_commands.hpp"
#include "shell/json_text.hpp"
#include "shell/menu_reachable.hpp"
#include "shell/menu_table.hpp"
#include "web/browser_session.hpp"

namespace zylen::web {
namespace {

// Files the page hands over, and those its file dialogs name, live in the
// module's memory file system here.
constexpr const char* kDocuments = "/documents";

}  // namespace
}  // namespace zylen::web

using zylen::web::Session;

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
EMSCRIPTEN_KEEPALIVE void zylen_mouse_up(Session* s, int button, int shift, double x, double y) {
    s->app->mouseUp(button, shift, x, y);
}
EMSCRIPTEN_KEEPALIVE void zylen_mouse_leave(Session* s) { s->app->mouseLeave(); }
EMSCRIPTEN_KEEPALIVE void zylen_key_down(Session* s, int key, int shift) { s->app->keyDown(key, shift); }
EMSCRIPTEN_KEEPALIVE void zylen_menu(Session* s, const char* item) { s->app->menu(item); }
// A menu item chosen from the menu bar or by its shortcut: run only where the
// menus let it be chosen (a shortcut of a switched-off menu does nothing).
EMSCRIPTEN_KEEPALIVE void zylen_menu_chosen(Session* s, const char* item) {
    const zylen::web::JsPlatform& platform = s->platform;
    if (zylen::menuItemReachable(item, [&platform](std::string_view name) { return platform.menuEnabled(name); }))
        s->app->menu(item);
}
EMSCRIPTEN_KEEPALIVE void zylen_panel_click(Session* s, int panel) { s->app->panelClick(panel); }

// The construction as its file holds it.
EMSCRIPTEN_KEEPALIVE const char* zylen_construction_text(Session* s) {
    s->text = zylen::constructionFileText(s->app->doc);
    return s->text.c_str();
}

// Loads construction text as the file NAME, as "例の読み込み" loads a file
// (a refused file is reported by message box); 1 when it loaded.
EMSCRIPTEN_KEEPALIVE int zylen_load_construction_text(Session* s, const char* name, const char* text) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(zylen::web::kDocuments) / fs::path(name).filename();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return 0;
    }
    return zylen::loadPath(*s->app, path.string()) ? 1 : 0;
}

// The display settings a window keeps (the page in the browser's storage, as
// the desktop in its settings file): a JSON object out, its numbers back in
// (clamped as the menus clamp them), then a full redraw.
EMSCRIPTEN_KEEPALIVE const char* zylen_display_settings(Session* s) {
    const zylen::RememberedDisplay d = zylen::rememberedDisplay(*s->app);
    const auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    s->text = "{\"labelsHidden\":" + flag(d.labelsHidden) + ",\"lineWidth\":" + std::to_string(d.lineWidth) +
              ",\"fontSize\":" + std::to_string(static_cast<int>(d.fontSize)) + ",\"digits\":" + std::to_string(d.digits) +
              ",\"axes\":" + flag(d.axesShown) + ",\"movablePoints\":" + flag(d.movablePointsShown) + "}";
    return s->text.c_str();
}
EMSCRIPTEN_KEEPALIVE void zylen_apply_display_settings(Session* s, int labelsHidden, int lineWidth, double fontSize,
                                                       int digits, int axes, int movablePoints) {
    zylen::RememberedDisplay d;
    d.labelsHidden = labelsHidden != 0;
    d.lineWidth = lineWidth;
    d.fontSize = fontSize;
    d.digits = digits;
    d.axesShown = axes != 0;
    d.movablePointsShown = movablePoints != 0;
    zylen::applyRememberedDisplay(*s->app, d);
    zylen::redraw(*s->app);
}

// The current file's path ("untitled" before any load or save).
EMSCRIPTEN_KEEPALIVE const char* zylen_current_file(Session* s) {
    s->text = s->app->currentFile;
    return s->text.c_str();
}

// The drag benchmark of `zylen --bench` on the page's own canvas (sized by
// the page to WIDTH x HEIGHT): FILE a construction text, the JSON line back,
// or a line starting "zylen:" when it cannot run.
EMSCRIPTEN_KEEPALIVE const char* zylen_bench(Session* s, const char* name, const char* text, int steps, int point,
                                             int width, int height, int runs) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(zylen::web::kDocuments) / fs::path(name).filename();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    zylen::DragBenchOptions options;
    options.file = path.string();
    options.steps = steps;
    options.point = point;
    options.width = width;
    options.height = height;
    options.runs = runs;
    std::ostringstream err;
    zylen::web::JsPlatform& platform = s->platform;
    const std::optional<zylen::DragBenchReport> report =
        zylen::runDragBench(options, platform.surface(), [&platform] { platform.finishFrame(); }, err);
    s->text = report ? zylen::dragBenchJson(*report) : err.str();
    return s->text.c_str();
}

// The menu table as JSON: [{"name", "caption", "parent", "alwaysDisabled", "shortcut"}, ...].
EMSCRIPTEN_KEEPALIVE const char* zylen_menu_table(Session* s) {
    std::string& out = s->text;
    out = "[";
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
        zylen::appendJsonText(out, item.shortcut);
        out += '}';
    }
    out += ']';
    return out.c_str();
}

}  // extern "C"
