/*
 * Implements the JsSurface and JsPlatform operations by calling methods of the page's JavaScript
 * platform object, found by the number `id_`. Each C++ method forwards to one named JavaScript
 * method through a few EM_JS bridges sorted by argument shape: no arguments with an int or double
 * back, six numbers, a text with a number, or a text with a flag. Calls that wait for the user use
 * EM_ASYNC_JS, so the C++ caller stays inside the call until the page's promise settles. Texts
 * sent back by those calls pass through takeText, which frees them. JsPlatform also keeps its own
 * map of menu states so that menuEnabled can answer without calling JavaScript.
 */
#include "web/js_platform.hpp"

#include "render/platform_operations.hpp"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// Texts cross as pointer and length of UTF-8 bytes (a NUL byte is a
// character like any other); texts coming back are malloc'ed by JavaScript
// as a 4-byte length and the bytes (0 for "cancelled") and freed here. Method names
// are string literals: each is decoded once (Module.zylenMethod), as a drag
// step makes hundreds of calls.

EM_JS(int, zylen_js_number, (int id, const char* method), {
    return Module.zylenPlatform(id)[Module.zylenMethod(method)]();
});
// The one bridge for every void call that takes only numbers. Unused slots are passed as 0 and
// JavaScript receives all six, so each JavaScript method reads only the leading arguments it
// needs. Colours, flags and enum values travel in these double slots.
EM_JS(void, zylen_js_numbers, (int id, const char* method, double a, double b, double c, double d, double e, double f), {
    Module.zylenPlatform(id)[Module.zylenMethod(method)](a, b, c, d, e, f);
});
// Same as zylen_js_number but returns a double, for values that can be fractional, such as text
// positions and clock seconds.
EM_JS(double, zylen_js_real, (int id, const char* method), {
    return Module.zylenPlatform(id)[Module.zylenMethod(method)]();
});
// A text plus one number. setCaption sends 0 in the number slot, and the panel calls send the
// panel number there.
EM_JS(void, zylen_js_text, (int id, const char* method, const char* text, int length, double a), {
    Module.zylenPlatform(id)[Module.zylenMethod(method)](Module.zylenText(text, length), a);
});
// The flag crosses as an int and is turned into a JavaScript boolean by `flag != 0`.
EM_JS(void, zylen_js_text_flag, (int id, const char* method, const char* text, int length, int flag), {
    Module.zylenPlatform(id)[Module.zylenMethod(method)](Module.zylenText(text, length), flag != 0);
});

// The calls that wait for the user: JavaScript awaits the dialog's promise.
EM_ASYNC_JS(void, zylen_js_message_box, (int id, const char* text, int length), {
    await Module.zylenPlatform(id).messageBox(Module.zylenText(text, length));
});
// The answer comes back as a malloc'ed block that takeText must free, or 0 when the user
// cancelled.
EM_ASYNC_JS(char*, zylen_js_input_box, (int id, const char* prompt, int promptLength, const char* title,
                                        int titleLength, const char* defaultText, int defaultLength), {
    const answer = await Module.zylenPlatform(id).inputBox(Module.zylenText(prompt, promptLength),
        Module.zylenText(title, titleLength), Module.zylenText(defaultText, defaultLength));
    return Module.zylenNewText(answer);
});
// The buttons cross as one text, a line per button: its accelerator letter, then its caption.
EM_ASYNC_JS(int, zylen_js_question, (int id, const char* title, int titleLength, const char* text, int textLength,
                                     const char* buttons, int buttonsLength, int defaultButton, int escapeButton), {
    const list = UTF8ToString(buttons, buttonsLength).split('\n').map((line) => ({ accelerator: line.slice(0, 1), caption: line.slice(1) }));
    return await Module.zylenPlatform(id).askQuestion(UTF8ToString(title, titleLength), UTF8ToString(text, textLength),
        list, defaultButton, escapeButton);
});
// A single bridge serves both file dialogs: a non-zero `save` picks saveFileDialog, and 0 picks
// openFileDialog.
EM_ASYNC_JS(char*, zylen_js_file_dialog, (int id, int save), {
    const platform = Module.zylenPlatform(id);
    const path = await (save ? platform.saveFileDialog() : platform.openFileDialog());
    return Module.zylenNewText(path);
});
// The proposed name goes to the page, and the chosen path comes back in the same form as the file
// dialog's answer.
EM_ASYNC_JS(char*, zylen_js_picture_dialog, (int id, const char* proposed, int length), {
    return Module.zylenNewText(await Module.zylenPlatform(id).savePictureDialog(Module.zylenText(proposed, length)));
});
// A surface of its own for a picture: the platform registers it and answers its number.
EM_JS(int, zylen_js_picture_surface, (int id, int width, int height), {
    return Module.zylenPlatform(id).pictureSurface(width, height);
});
// The picture drawn on that surface written to PATH (PNG or PDF) or copied;
// 1 when done. The page forgets the surface afterwards.
EM_ASYNC_JS(int, zylen_js_write_picture, (int id, int surfaceId, const char* path, int length, int pdf), {
    return (await Module.zylenPlatform(id).writeRasterPicture(surfaceId, Module.zylenText(path, length), pdf !== 0)) ? 1 : 0;
});
// Awaits the page's copy of the picture and maps its truthy or falsy result to 1 or 0.
EM_ASYNC_JS(int, zylen_js_copy_picture, (int id, int surfaceId), {
    return (await Module.zylenPlatform(id).copyPicture(surfaceId)) ? 1 : 0;
});

namespace zylen::web {

namespace {

// The bridges take lengths as int, so every text's size is narrowed through this helper.
int size(std::string_view text) { return static_cast<int>(text.size()); }

// A text JavaScript allocated (length, then bytes), or nothing for 0.
std::optional<std::string> takeText(char* text) {
    // A null pointer is the page's "cancelled" answer, and it becomes nullopt.
    if (text == nullptr) return std::nullopt;
    // Frees the block with std::free on every return path, including after the bytes have been
    // copied into the std::string.
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    std::uint32_t length = 0;
    // The length is copied out with memcpy because the block's start has no guaranteed alignment
    // for uint32_t. For example, bytes 05 00 00 00 followed by "hello" give "hello" on the
    // little-endian wasm heap.
    std::memcpy(&length, text, sizeof length);
    return std::string(text + sizeof length, length);
}

}  // namespace

// Each surface method passes its own id_ and the name of the matching JavaScript method. Sizes and
// text positions are read back on every call; none of them are cached here.
int JsSurface::clientWidth() const { return zylen_js_number(id_, "clientWidth"); }
int JsSurface::clientHeight() const { return zylen_js_number(id_, "clientHeight"); }
void JsSurface::setMapping(double left, double top, double width, double height) {
    zylen_js_numbers(id_, "setMapping", left, top, width, height, 0, 0);
}
void JsSurface::cls() { zylen_js_numbers(id_, "cls", 0, 0, 0, 0, 0, 0); }
void JsSurface::line(double x1, double y1, double x2, double y2, Rgb colour) {
    // The colour goes in the fifth slot and the sixth is unused.
    zylen_js_numbers(id_, "line", x1, y1, x2, y2, colour, 0);
}
void JsSurface::box(double x1, double y1, double x2, double y2, Rgb colour, bool filled) {
    // `filled` goes as 1 or 0 in the sixth slot, after the colour.
    zylen_js_numbers(id_, "box", x1, y1, x2, y2, colour, filled ? 1 : 0);
}
void JsSurface::circle(double cx, double cy, double radius, Rgb colour) {
    zylen_js_numbers(id_, "circle", cx, cy, radius, colour, 0, 0);
}
void JsSurface::pset(double x, double y, Rgb colour) { zylen_js_numbers(id_, "pset", x, y, colour, 0, 0, 0); }
void JsSurface::setTextPosition(double x, double y) { zylen_js_numbers(id_, "setTextPosition", x, y, 0, 0, 0, 0); }
double JsSurface::textX() const { return zylen_js_real(id_, "textX"); }
double JsSurface::textY() const { return zylen_js_real(id_, "textY"); }
void JsSurface::print(std::string_view text, bool continueLine) {
    // `continueLine` crosses as the flag, and the text keeps any NUL bytes because its length is
    // passed explicitly.
    zylen_js_text_flag(id_, "print", text.data(), size(text), continueLine ? 1 : 0);
}
void JsSurface::setForeColor(Rgb colour) {
    // The colour is kept in fore_ as well as being sent to the page.
    fore_ = colour;
    zylen_js_numbers(id_, "setForeColor", colour, 0, 0, 0, 0, 0);
}
void JsSurface::setBackColor(Rgb colour) { zylen_js_numbers(id_, "setBackColor", colour, 0, 0, 0, 0, 0); }
void JsSurface::setDrawWidth(int pixels) {
    // As with fore_, the width is stored in drawWidth_ before the page is told.
    drawWidth_ = pixels;
    zylen_js_numbers(id_, "setDrawWidth", pixels, 0, 0, 0, 0, 0);
}
void JsSurface::setDrawStyle(LineStyle style) {
    style_ = style;
    // Only LineStyle::Dotted is sent as 1, and every other style is sent as 0. The full style
    // value is still kept in style_.
    zylen_js_numbers(id_, "setDrawStyle", style == LineStyle::Dotted ? 1 : 0, 0, 0, 0, 0, 0);
}
void JsSurface::setFontSize(double points) {
    // The point size is stored in fontSize_ and is sent as a double, so fractional sizes reach the
    // page unchanged.
    fontSize_ = points;
    zylen_js_numbers(id_, "setFontSize", points, 0, 0, 0, 0, 0);
}

void JsSurface::beginBackground() { zylen_js_numbers(id_, "beginBackground", 0, 0, 0, 0, 0, 0); }
void JsSurface::beginFrame() { zylen_js_numbers(id_, "beginFrame", 0, 0, 0, 0, 0, 0); }

void JsPlatform::beep() { zylen_js_numbers(id_, "beep", 0, 0, 0, 0, 0, 0); }
// Blocks until the page's message box promise resolves, so the core continues only after the user
// has dismissed it.
void JsPlatform::messageBox(std::string_view text) { zylen_js_message_box(id_, text.data(), size(text)); }
// The page has no mark of its own: the title carries the core's.
void JsPlatform::setCaption(std::string_view text, bool) {
    // The bool argument is ignored, and 0 fills the unused number slot.
    zylen_js_text(id_, "setCaption", text.data(), size(text), 0);
}
void JsPlatform::setMenuEnabled(std::string_view item, bool enabled) {
    // Records the latest state locally before telling the page, so that menuEnabled answers from
    // this map. A second call for the same item replaces the earlier value.
    menuEnabled_.insert_or_assign(std::string(item), enabled);
    zylen_js_text_flag(id_, "setMenuEnabled", item.data(), size(item), enabled ? 1 : 0);
}
void JsPlatform::finishFrame() { zylen_js_numbers(id_, "finishFrame", 0, 0, 0, 0, 0, 0); }
bool JsPlatform::menuEnabled(std::string_view item) const {
    const auto found = menuEnabled_.find(item);
    // An item that was never set counts as enabled. It reads false only after setMenuEnabled(item,
    // false) and before any later call that sets it back to true.
    return found == menuEnabled_.end() || found->second;
}
void JsPlatform::setMenuChecked(std::string_view item, bool checked) {
    zylen_js_text_flag(id_, "setMenuChecked", item.data(), size(item), checked ? 1 : 0);
}
// The panel's number goes second, after its text (the tooltip's too).
void JsPlatform::setPanelText(int panel, std::string_view text) {
    // The panel number is sent as the double in the text bridge.
    zylen_js_text(id_, "setPanelText", text.data(), size(text), panel);
}
void JsPlatform::setPanelToolTip(int panel, std::string_view text) {
    zylen_js_text(id_, "setPanelToolTip", text.data(), size(text), panel);
}
void JsPlatform::setPanelBevel(int panel, Bevel bevel) {
    // The Bevel value crosses as its integer value.
    zylen_js_numbers(id_, "setPanelBevel", panel, static_cast<int>(bevel), 0, 0, 0, 0);
}

int JsPlatform::askQuestion(std::string_view title, std::string_view text, std::span<const QuestionButton> buttons,
                            int defaultButton, int escapeButton) {
    // Builds one line per button, joined by "\n" with no trailing newline. The JavaScript side
    // takes the first character of each line as the accelerator, so an accelerator 'Y' with
    // caption "Yes" is sent as the line "YYes".
    std::string list;
    for (const QuestionButton& b : buttons) {
        if (!list.empty()) list += '\n';
        list += b.accelerator;
        list += b.caption;
    }
    return zylen_js_question(id_, title.data(), size(title), text.data(), size(text), list.data(), size(list),
                             defaultButton, escapeButton);
}

std::string JsPlatform::inputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    // A cancelled input box and an empty answer both come back to the caller as an empty string.
    return takeText(zylen_js_input_box(id_, prompt.data(), size(prompt), title.data(), size(title), defaultText.data(),
                                       size(defaultText)))
        .value_or(std::string());
}
// The page offers its own places (the examples, this computer), not folders.
std::optional<std::string> JsPlatform::openFileDialog(const FileDialogRequest&) {
    // The FileDialogRequest is not used, and a cancelled dialog gives nullopt.
    return takeText(zylen_js_file_dialog(id_, 0));
}
std::optional<std::string> JsPlatform::saveFileDialog(const FileDialogRequest&) {
    return takeText(zylen_js_file_dialog(id_, 1));
}

std::optional<std::string> JsPlatform::savePictureDialog(const FileDialogRequest& request) {
    // The page has no folders to start in: the name is offered.
    return takeText(zylen_js_picture_dialog(id_, request.name.data(), size(request.name)));
}
// The page creates a surface of the given size and answers with its number. The figure is then
// drawn onto it through a JsSurface wrapper, and only after drawing does the page write it to
// `path`.
bool JsPlatform::writeRasterPicture(const std::string& path, bool pdf, int width, int height, const FigureDrawer& draw) {
    const int surfaceId = zylen_js_picture_surface(id_, width, height);
    // The wrapper holds only the surface number, so every drawing call made by `draw` goes to that
    // picture surface and not to the window's surface.
    JsSurface picture(surfaceId);
    draw(picture);
    return zylen_js_write_picture(id_, surfaceId, path.data(), size(path), pdf ? 1 : 0) == 1;
}
bool JsPlatform::copyPicture(int width, int height, const FigureDrawer& draw) {
    // Uses the same steps as writeRasterPicture, but the finished surface is copied instead of
    // written to a path.
    const int surfaceId = zylen_js_picture_surface(id_, width, height);
    JsSurface picture(surfaceId);
    draw(picture);
    return zylen_js_copy_picture(id_, surfaceId) == 1;
}

// Seconds come from the page's clock, and frame ticks start and stop on the page's side.
double JsPlatform::clockSeconds() { return zylen_js_real(id_, "clockSeconds"); }
void JsPlatform::startFrameClock() { zylen_js_numbers(id_, "startFrameClock", 0, 0, 0, 0, 0, 0); }
void JsPlatform::stopFrameClock() { zylen_js_numbers(id_, "stopFrameClock", 0, 0, 0, 0, 0, 0); }
void JsPlatform::endProgram() { zylen_js_numbers(id_, "endProgram", 0, 0, 0, 0, 0, 0); }
// The WindowId crosses as its integer value, which is the same number the page passes back to
// zylen_window_state and zylen_window_action.
void JsPlatform::showWindow(WindowId id) { zylen_js_numbers(id_, "showWindow", static_cast<int>(id), 0, 0, 0, 0, 0); }
void JsPlatform::hideWindow(WindowId id) { zylen_js_numbers(id_, "hideWindow", static_cast<int>(id), 0, 0, 0, 0, 0); }

// Expands every entry of the platform and surface operation lists through ZYLEN_DECLARED_IN, once
// for JsPlatform and once for JsSurface.
#define ZYLEN_CHECK(name) ZYLEN_DECLARED_IN(JsPlatform, name)
ZYLEN_PLATFORM_OPERATIONS(ZYLEN_CHECK)
#undef ZYLEN_CHECK
#define ZYLEN_CHECK(name) ZYLEN_DECLARED_IN(JsSurface, name)
ZYLEN_SURFACE_OPERATIONS(ZYLEN_CHECK)
#undef ZYLEN_CHECK

}  // namespace zylen::web
