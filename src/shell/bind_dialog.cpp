#include "shell/bind_dialog.hpp"

#include "shell/app.hpp"

// STUB: replaced by the binding flow.
namespace zylen {
const std::array<std::string_view, 4>& bindingKindEntries() {
    static constexpr std::array<std::string_view, 4> k{"フリーにする", "他の点と一致させる", "直線上に取る", "円上に取る"};
    return k;
}
void bindStart(App&) {}
void bindDialogOpen(App&) {}
void bindKindChosen(App&) {}
void bindCancel(App&) {}
void bindTargetChosen(App&) {}
void bindTargetCancelled(App&) {}
}  // namespace zylen
