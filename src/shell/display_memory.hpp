#pragma once
// The display settings a window keeps between runs (the desktop in its
// settings file; a browser could keep them in its storage): labels, line
// width, font size, digits, axes, the points that can be dragged. Values read back are clamped to what the
// menu commands allow, so a damaged settings file cannot break the figure.
namespace zylen {

struct App;

struct RememberedDisplay {
    bool labelsHidden = false;
    int lineWidth = 1;     // 1..10
    double fontSize = 9;   // 6..100
    int digits = 0;        // 0..20
    bool axesShown = false;
    bool movablePointsShown = true;
    bool operator==(const RememberedDisplay&) const = default;
};

RememberedDisplay rememberedDisplay(App& app);
// Applies remembered settings (clamped); the caller redraws.
void applyRememberedDisplay(App& app, const RememberedDisplay& display);

}  // namespace zylen
