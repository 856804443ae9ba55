#include "shell/attribute_dialogs.hpp"

#include "shell/app.hpp"

// STUB: replaced by the attribute dialogs.
namespace zylen {
const std::array<std::string_view, 8>& colourEntries() {
    static constexpr std::array<std::string_view, 8> k{"書かない", "青", "緑", "水色", "赤", "紫", "黄", "黒"};
    return k;
}
const std::array<std::string_view, 6>& markerEntries() {
    static constexpr std::array<std::string_view, 6> k{"・", "×", "○", "□", "■", "Δ"};
    return k;
}
const std::array<std::string_view, 4>& lineKindEntries() {
    static constexpr std::array<std::string_view, 4> k{"直線", "線分", "半直線", "半直線(逆)"};
    return k;
}
const std::array<std::string_view, 2>& independenceEntries() {
    static constexpr std::array<std::string_view, 2> k{"可能", "不可能"};
    return k;
}
void editStart(App&, int) {}
void attributeEditOpen(App&) {}
AttributeDialogState& attributeDialog(App& app, int kind) {
    if (kind == kLine) return app.attributes.line;
    if (kind == kCircle) return app.attributes.circle;
    return app.attributes.point;
}
void attributeOk(App&, int) {}
void attributeCancel(App&, int) {}
}  // namespace zylen
