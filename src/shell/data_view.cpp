#include "shell/data_view.hpp"

#include "shell/app.hpp"

// STUB: replaced by the data views.
namespace zylen {
std::string constructionText(const Construction&, std::string_view) { return {}; }
std::string modeListText(const ModeStack&) { return {}; }
void showConstructionData(App&) {}
void showCallHistory(App&) {}
}  // namespace zylen
