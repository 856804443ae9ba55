#pragma once
// Binding a point to another point, a line or a circle, or freeing it.
#include <array>
#include <string_view>

#include "model/records.hpp"

namespace zylen {

struct App;

struct BindState {
    ObjectRef bindPoint{};
    ObjectRef bindTarget{};
    bool visible = false;          // SelGeoKindBounded shown
    int comboKind = 0;             // position in ComboKind
    int16 previousKind = 0;        // binding before the command, restored when the target pick is cancelled
    int16 previousTarget = 0;
};

const std::array<std::string_view, 4>& bindingKindEntries();

void bindStart(App& app);
void bindDialogOpen(App& app);
void bindKindChosen(App& app);  // its OK button
void bindCancel(App& app);      // its cancel button
void bindTargetChosen(App& app);
void bindTargetCancelled(App& app);
// A position chosen in ComboKind (ignored outside the list).
void bindChooseKind(App& app, int position);

}  // namespace zylen
