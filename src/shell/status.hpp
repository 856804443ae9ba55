#pragma once
// Caption, status panels, check marks and enabled top-level menus by mode.
#include <string_view>

namespace zylen {

struct App;

constexpr std::string_view kAppTitle = "Zylen / Win";
constexpr std::string_view kAppVersion = "0.2.8";

void refreshStatus(App& app);
void menuEnabledSet(App& app);

}  // namespace zylen
