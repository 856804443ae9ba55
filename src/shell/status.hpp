#pragma once
// Caption, status panels, check marks and enabled top-level menus by mode.
#include <string>
#include <string_view>

#include "render/platform.hpp"

namespace zylen {

struct App;

constexpr std::string_view kAppTitle = "Zylen / Win";
constexpr std::string_view kAppVersion = "0.2.8";

// "[name] Zylen / Win 0.2.8", with the mark of a changed figure before it.
std::string captionText(std::string_view file, bool changed);
void refreshStatus(App& app);
void menuEnabledSet(App& app);
// What the pointer shows over the drawing: an open hand where a press would
// drag a point (or anywhere while a chosen point is dragged by presses), a
// closed hand while the button drags it.
PointerShape pointerShapeFor(const App& app);
// After anything that moves the pointer or changes what it is over: the
// pointer's shape, and a frame when the marks on the screen (what the pointer
// is over, the preview, the prompt) are not those of the state any more.
void showPointerFeedback(App& app);

}  // namespace zylen
