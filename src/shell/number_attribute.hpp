#pragma once
// "変数の属性の設定" (編集 → 基本的なことの設定 → 変数): a number's name. Numbers
// are not drawn where a click could pick them, so the dialog lists them and
// the user chooses one there, as the number dialog offers them.
#include <string>
#include <string_view>
#include <vector>

namespace zylen {

struct App;

constexpr int kNumberNameMaxLength = 40;  // characters the name box accepts (a number's name holds 40)

struct NumberAttributeState {
    bool visible = false;
    std::vector<std::string> entries;  // NumList, as the number dialog lists the numbers
    int selected = -1;                 // the number chosen (0-based), -1 none
    std::string textName;              // TextName
};

// Opens the dialog on the figure's numbers, the last one chosen; with no
// number a message says so and nothing opens.
void numberAttributeOpen(App& app);
void numberAttributeChoose(App& app, int entry);
void numberAttributeSetName(App& app, std::string_view text);  // cut to 40 characters
void numberAttributeOk(App& app);      // "設定": stores the name, closes, redraws
void numberAttributeCancel(App& app);  // "キャンセル"
// Closes the dialog when its number is gone (undone, another figure).
void numberAttributeCloseVanished(App& app);

}  // namespace zylen
