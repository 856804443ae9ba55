/*
 * Reads the current display settings into a RememberedDisplay and writes one back, converting
 * between the int16 flags and bools through kTrue and kFalse. Before storing, each value read back
 * is clamped to the range its menu command allows.
 */
#include "shell/display_memory.hpp"

#include <algorithm>
#include <cmath>

#include "shell/app.hpp"
#include "shell/status.hpp"

namespace zylen {

RememberedDisplay rememberedDisplay(App& app) {
    RememberedDisplay d;
    d.labelsHidden = app.settings.labelsHidden != 0;
    d.lineWidth = app.surface().drawWidth();
    d.fontSize = app.surface().fontSize();
    d.digits = app.settings.digits;
    d.axesShown = app.view.axesShown != 0;
    d.movablePointsShown = app.settings.movablePointsShown != 0;
    return d;
}

void applyRememberedDisplay(App& app, const RememberedDisplay& d) {
    app.settings.labelsHidden = d.labelsHidden ? kTrue : kFalse;
    // Clamps to 1..10: a width of 0 becomes 1, and 25 becomes 10.
    app.surface().setDrawWidth(std::clamp(d.lineWidth, 1, 10));
    // As "字の大きさ" takes it: within 6..100, a whole number.
    const double size = std::isfinite(d.fontSize) ? std::clamp(d.fontSize, 6.0, 100.0) : 9.0;
    app.surface().setFontSize(std::floor(size));
    // The digits clamp to 0..20 before the narrowing to int16.
    app.settings.digits = static_cast<int16>(std::clamp(d.digits, 0, 20));
    app.view.axesShown = d.axesShown ? kTrue : kFalse;
    app.settings.movablePointsShown = d.movablePointsShown ? kTrue : kFalse;
    refreshStatus(app);
}

}  // namespace zylen
