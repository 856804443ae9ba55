/*
 * Builds the usage guide text: the fixed guide, then a keyboard section generated from every menu
 * item that has a shortcut, then two fixed lines for the keys handled outside the menus.
 */
#include "shell/usage_guide.hpp"

#include "shell/menu_table.hpp"

namespace zylen {

namespace {

constexpr std::string_view kGuide =
    "Zylen の使い方\n"
    "\n"
    "■ 点を置く\n"
    "「作図(継続)」→「点」→「新しい点の追加」→「自由な新しい点」を選び,\n"
    "図の上をクリックすると,そこに点ができます。続けてクリックすると次の点,\n"
    "Esc(または右ボタン)で終わります。矢印キーで動かし Enter で置くこともできます。\n"
    "「図形上の新しい点」の「直線上」「円上」では,まず直線(円)を選び,\n"
    "次にクリックした所にいちばん近いその上の点ができます。\n"
    "\n"
    "■ 作図する\n"
    "「作図(継続)」や「測定」の項目を選ぶと,元にする点・直線・円を順に選びます。\n"
    "クリックで候補(赤)が移り,同じものをもう一度クリックするか Enter で決まります。\n"
    "↑↓キーでも候補を選べます。数値は「数値の選択」の窓で選ぶか入力します。\n"
    "「測定」→「数式」では,x1+x2*x3 のように数値を組み合わせた数を作れます。\n"
    "\n"
    "■ 動かす\n"
    "「変形」→「1点を動かす」(または図の上でクリック)で動かす点を選び,\n"
    "ドラッグするか矢印キーで動かします。図全体がそれに従って描き直されます。\n"
    "Esc で終わります。\n"
    "\n"
    "■ 束縛する\n"
    "「編集」→「点の束縛条件の設定」で点を選び,他の点・直線・円の上に\n"
    "乗せると,その点はその上だけを動きます。\n"
    "\n"
    "■ 軌跡\n"
    "「軌跡」→「設定」で点・直線・円に軌跡の色を付け,「On」にして動かすと\n"
    "跡が残ります。「消去」で消えます。\n"
    "\n"
    "■ 表示\n"
    "マウスのホイールでカーソルの位置を中心に拡大・縮小,中ボタン(または Shift と\n"
    "左ボタン)のドラッグで図を動かせます。「ｽﾞｰﾑ」→「全体を表示」で図全体が\n"
    "窓に収まり,「標準に戻す」で元の表示に戻ります。\n"
    "\n"
    "■ 保存\n"
    "「ﾌｧｲﾙ」→「保存」で作図を .zyl ファイルに保存し,「例の読み込み」で開きます。\n"
    "「画像として保存」では SVG・PNG・PDF の画像にできます(拡張子で選びます)。\n"
    "\n"
    "■ キーボード\n";

}  // namespace

std::string usageGuideText() {
    std::string text(kGuide);
    for (const MenuItem& item : menuTable()) {
        if (item.shortcut.empty()) continue;
        text += "  ";
        text += item.shortcut;
        // Captions start at column 14 after the indent: a 6-character shortcut gets 8 spaces, and
        // one of 14 or more gets a single space.
        text.append(item.shortcut.size() < 14 ? 14 - item.shortcut.size() : 1, ' ');
        text += item.caption;
        text += "\n";
    }
    text +=
        "  Enter, Esc, 矢印  作図中の選択,点の配置,点の移動\n"
        "  右ボタン          Esc と同じ\n";
    return text;
}

}  // namespace zylen
