#pragma once
// Texts of the "作図データの分析" and "call history" views (lines end in CR LF).
#include <string>
#include <string_view>

#include "model/construction.hpp"
#include "shell/mode_stack.hpp"

namespace zylen {

struct App;

// Control characters of names, formulas and the path are written as visible escapes (visibleText).
// An undefined object's lines end with "未定義   : " and why it is undefined.
std::string constructionText(const Construction& doc, std::string_view filePath);
std::string modeListText(const ModeStack& modes);

struct TextViewerState {
    bool visible = false;
    std::string text;
};

void showConstructionData(App& app);  // mnuEditFigDataView
void showCallHistory(App& app);       // mnuEcallHis

}  // namespace zylen
