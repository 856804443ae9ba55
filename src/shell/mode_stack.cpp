/*
 * Keeps the nested interaction modes in a fixed array, with top_ at the current entry, and maps
 * each mode code to the text the status bar shows for it. The constructor seeds entry 0 and then
 * pushes the standard mode once, so after construction top_ is 1 and both entries hold 2. Because
 * pop stops at entry 0, that entry always holds 2.
 */
#include "shell/mode_stack.hpp"

namespace zylen {

ModeStack::ModeStack() {
    entries_[0] = mode::kStandard;
    top_ = 0;
    push(mode::kStandard);
}

bool ModeStack::push(ModeCode code) {
    // Indices run from 0 to kTopmost, so at most kTopmost modes sit above the base entry. A full
    // stack is left as it is.
    if (top_ >= kTopmost) return false;
    ++top_;
    entries_[static_cast<std::size_t>(top_)] = code;
    return true;
}

void ModeStack::pop() {
    if (top_ < 1) return;
    // The vacated entry is zeroed. Since the array also starts zeroed, entry() above top() reads
    // 0.
    entries_[static_cast<std::size_t>(top_)] = 0;
    --top_;
}

std::string_view modeStatusText(ModeCode code, bool* known) {
    // known starts true and only the default branch clears it, so a caller can tell a listed code
    // from the placeholder text.
    if (known) *known = true;
    switch (code) {
        case 1: return "スタート";
        case 2: return "標準";
        case 3: return "ｵﾌﾟｼｮﾝ";
        case 4: return "補助";
        case 5: return "ヘルプ";
        case 6: return "変形";
        case 7: return "ズーム";
        case 8: return "例__読込";
        case 9: return "保存中";
        case 10: return "編集";
        case 11: return "軌跡";
        case 12: return "関数選択";
        case 13: return "選択";
        case 14: return "複数選択";
        case 15: return "選択(作図中)";
        case 16: return "計算中";
        case 17: return "作図構成";
        case 18: return "作図開始";
        case 19: return "測定";
        case 20: return "ﾌｧｲﾙ消去";
        case 21: return "数式入力";
        case 22: return "数値変化";
        case 23: return "ｻﾌﾞﾒﾆｭｰ";
        case 24: return "マクロ";
        case 25: return "図形追加";
        case 26: return "回転";
        case 27: return "ﾌｧｲﾙ改名";
        case 28: return "点の追加";
        case 40: return "選択(編集)";
        case 42:
        case 43:
        case 44: return "編集";
        case 51: return "点の動きの束縛)";
        case 52: return "選択(束縛する点)";
        case 53: return "選択(どこに束縛)";
        case 60: return "アニメーション";
        case 61: return "選択(アニメーション)";
        case 62: return "関係を調べる";
        case 63: return "選択(調べる対象)";
        default:
            if (known) *known = false;
            return "________";
    }
}

}  // namespace zylen
