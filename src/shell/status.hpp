#pragma once
// Caption, status panels, check marks and enabled top-level menus by mode.
#include <string>
#include <string_view>

namespace zylen {

struct App;

constexpr std::string_view kAppTitle = "Zylen / Win";
constexpr std::string_view kAppVersion = "0.2.8";

// "[name] Zylen / Win 0.2.8", with the mark of a changed figure before it.
std::string captionText(std::string_view file, bool changed);
void refreshStatus(App& app);
void menuEnabledSet(App& app);

}  // namespace zylen
