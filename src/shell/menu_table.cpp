/*
 * Holds the whole menu as one constant table and offers it by name. Each entry gives an item's
 * name, its caption and its parent's name, optionally followed by a flag and shortcut text. A
 * top-level menu has an empty parent, and submenus nest through parent names: mnuPboundL sits
 * under mnuPnewBounded, mnuPnew, mnuConstPoint and mnuConstruction. Lookups are linear scans, and
 * menuItemReachable walks up through these same parent names, so a wrong parent name cuts an item
 * off from the menus above it.
 */
#include "shell/menu_table.hpp"

#include <array>

namespace zylen {

namespace {

// Entries are grouped by top-level menu, and each submenu entry comes before the items that name
// it as parent. A parent is written as the exact name of another entry, odd spellings included:
// mnuH2P and its siblings name mnuCOnstHalfLine, so renaming an entry means renaming every parent
// field that names it. Trailing fields may be left out. A shortcut string may hold several
// shortcuts separated by "; ", as mnuEredo's "Ctrl+Shift+Z; Ctrl+Y" does.
constexpr MenuItem kMenu[] = {
    {"mnuFile", "ﾌｧｲﾙ", ""},
    {"mnuNew", "新規作成", "mnuFile", false, "Ctrl+N; Alt+N", "Alt+N"},
    {"mnuLoad", "例の読み込み", "mnuFile", false, "Ctrl+O"},
    {"mnuSave", "保存", "mnuFile", false, "Ctrl+S"},
    {"mnuSaveAs", "名前を付けて保存", "mnuFile", false, "Ctrl+Shift+S"},
    {"mnuSavePicture", "画像として保存", "mnuFile"},
    {"mnuCopyPicture", "画像としてコピー", "mnuFile", false, "Ctrl+C"},
    {"mnuExit", "終了", "mnuFile", false, "Ctrl+Q"},

    {"mnuDeform", "変形", ""},
    {"mnuDeform1Pt", "1点を動かす", "mnuDeform", false, "Ctrl+D"},
    {"mnuDeformPts", "複数の点を動かす", "mnuDeform", true},
    {"mnuVar", "変数の値を変える", "mnuDeform", true},

    {"mnuConstruction", "作図(継続)", ""},
    {"mnuConstPoint", "点", "mnuConstruction"},
    {"mnuPcross", "交点", "mnuConstPoint"},
    {"mnuPcrossLL", "2直線の交点", "mnuPcross"},
    {"mnuPcrossLC", "直線と円", "mnuPcross"},
    {"mnuPcrossCC", "2円", "mnuPcross"},
    {"mnuPbunten", "分点", "mnuConstPoint"},
    {"mnuPtoubun", "n等分", "mnuPbunten"},
    {"mnuPnaibun", "内分・外分", "mnuPbunten"},
    {"mnuPextension", "2点からの延長", "mnuPbunten"},
    {"mnuPcenter", "5心など", "mnuConstPoint"},
    {"mnuPgaishin", "外心", "mnuPcenter"},
    {"mnuPnaishin", "内心", "mnuPcenter"},
    {"mnuPsuishin", "垂心", "mnuPcenter"},
    {"mnuPjushin", "重心", "mnuPcenter"},
    {"mnuPboushin", "傍心(1つ)", "mnuPcenter"},
    {"mnuP9ptcCenter", "九点円の中心", "mnuPcenter"},
    {"mnuPtransform", "移動・変換", "mnuConstPoint"},
    {"mnuProtate", "点の回転", "mnuPtransform"},
    {"mnuPlinesym", "線対称移動", "mnuPtransform"},
    {"mnuPPsym", "点対称移動", "mnuPtransform"},
    {"mnuPinversion", "円に関する反転", "mnuPtransform"},
    {"mnuPnew", "新しい点の追加", "mnuConstPoint"},
    {"mnuPnewFreeP", "自由な新しい点", "mnuPnew"},
    {"mnuPnewBounded", "図形上の新しい点", "mnuPnew"},
    {"mnuPboundL", "直線上", "mnuPnewBounded"},
    {"mnuPboundC", "円上", "mnuPnewBounded"},
    {"mnuPextra", "その他", "mnuConstPoint"},
    {"mnuPxy", "xy座標を与える", "mnuPextra"},
    {"mnuConstLine", "直線", "mnuConstruction"},
    {"mnlL2P", "2点を結ぶ", "mnuConstLine"},
    {"mnuLLP1", "直線に平行,1点を通る", "mnuConstLine"},
    {"mnuLLP2", "直線に垂直,1点を通る", "mnuConstLine"},
    {"mnuLperpendicular", "線分の垂直二等分線", "mnuConstLine"},
    {"mnuLPCtangent", "1点を通る,円の接線", "mnuConstLine"},
    {"mnuL2Ctangent1", "2円の共通外接線", "mnuConstLine"},
    {"mnuL2Ctangent2", "2円の共通内接線", "mnuConstLine"},
    {"mnuLPCpole", "点の円に関する極線", "mnuConstLine"},
    {"mnuConst", "線分,多角形", "mnuConstruction"},
    {"mnuS2P", "2点を結ぶ線分", "mnuConst"},
    {"mnuSPLperpendicular", "垂線の足(1点から直線へ)", "mnuConst"},
    {"mnuSpolygon", "多角形", "mnuConst"},
    {"mnuSRegularPolygon", "正多角形", "mnuConst"},
    {"mnuCOnstHalfLine", "半直線", "mnuConstruction"},
    {"mnuH2P", "2点を結ぶ", "mnuCOnstHalfLine"},
    {"mnuHbisector", "角の2等分線", "mnuCOnstHalfLine"},
    {"mnuHNsector", "角のn等分", "mnuCOnstHalfLine"},
    {"mnuConstCircle", "円", "mnuConstruction"},
    {"mnuCPN", "中心と半径", "mnuConstCircle"},
    {"mnuC2P", "中心と1点", "mnuConstCircle"},
    {"mnuCgaisetsu", "3点(外接円)", "mnuConstCircle"},
    {"mnuCdiameter", "直径", "mnuConstCircle"},
    {"mnuCnaisetsu", "内接円", "mnuConstCircle"},
    {"mnuCbousetsu", "傍接円(1つ)", "mnuConstCircle"},
    {"mnuC9pt", "九点円", "mnuConstCircle"},
    {"mnuConstImaginary", "複素数", "mnuConstruction"},
    {"mnuCMPplus", "＋", "mnuConstImaginary"},
    {"mnuCMPminus", "－", "mnuConstImaginary"},
    {"mnuCMPmulti", "×", "mnuConstImaginary"},
    {"mnuCMPdiv", "÷", "mnuConstImaginary"},
    {"mnuCMPpower", "  ＾  （べき）", "mnuConstImaginary"},
    {"mnuCMPinv", "逆数(1/Z)", "mnuConstImaginary"},
    {"mnuCredo", "繰り返し(Redo)", "mnuConstruction", false, "F4"},
    {"mnuCundo", "最後抹消(undo)", "mnuConstruction"},

    {"mnuMeasure", "測定", ""},
    {"mnuMdis", "距離", "mnuMeasure"},
    {"mnuMdis2P", "2点", "mnuMdis"},
    {"mnuMdisPL", "点と直線", "mnuMdis"},
    {"mnuMdisPC", "点と円", "mnuMdis"},
    {"mnuMdis2L", "2直線", "mnuMdis"},
    {"mnuMdisLC", "直線と円", "mnuMdis"},
    {"mnuMdis2C", "2円", "mnuMdis"},
    {"mnuMangle", "角度", "mnuMeasure"},
    {"mnuMangle1", "3点(0 - 180)", "mnuMangle"},
    {"mnuMangle2", "3点(0 - 360)", "mnuMangle"},
    {"mnuMangle3", "3点(-180 - 180)", "mnuMangle"},
    {"mnuMangle2L", "2直線 (0 - 90)", "mnuMangle"},
    {"mnuMarea", "面積", "mnuMeasure"},
    {"mnuMarea3P1", "3角形", "mnuMarea"},
    {"mnuMarea3P2", "3角形(+/-)", "mnuMarea"},
    {"mnuMlength", "長さ", "mnuMeasure"},
    {"mnuMlengthCenshu", "円周", "mnuMlength"},
    {"mnuMlengthCradius", "円の半径", "mnuMlength"},
    {"mnuMcalc", "数式", "mnuMeasure"},
    {"mnuMfunc", "関数", "mnuMeasure"},
    {"mnuMFsin", "SIN", "mnuMfunc"},
    {"mnuMFcos", "COS", "mnuMfunc"},
    {"mnuMFtan", "TAN", "mnuMfunc"},
    {"mnuMredo", "繰り返し(Redo)", "mnuMeasure"},
    {"mnuMundo", "最後抹消(Undo)", "mnuMeasure"},

    {"mnuZom", "ｽﾞｰﾑ", ""},
    {"mnuZoomDefault", "標準に戻す", "mnuZom"},
    {"mnuZoomIn", "* 2", "mnuZom"},
    {"mnuZoomOut", "/ 2", "mnuZom"},
    {"mnuZoomFit", "全体を表示", "mnuZom", false, "Ctrl+0"},

    {"mnuLocus", "軌跡", ""},
    {"mnuLocusOn", "On", "mnuLocus"},
    {"mnuLocusOff", "Off", "mnuLocus"},
    {"mnuLocusReset", "消去", "mnuLocus"},
    {"mnuLocusSet", "設定", "mnuLocus"},
    {"mnuLocusSetP", "点", "mnuLocusSet"},
    {"mnuLocusSetL", "直線", "mnuLocusSet"},
    {"mnuLocusSetC", "円", "mnuLocusSet"},
    {"mnuLocusSetN", "変数", "mnuLocusSet", true},  // numbers leave no trace

    {"mnuOption", "ｵﾌﾟｼｮﾝ", ""},
    {"mnuOchrDisp", "文字表示", "mnuOption"},
    {"mnuOAxis", "座標軸の表示", "mnuOption"},
    {"mnuWidth", "線の幅", "mnuOption"},
    {"mnuFont", "字の大きさ", "mnuOption"},
    {"mnuKeta", "測定値の桁数", "mnuOption"},

    {"mnuEdit", "編集", ""},
    {"mnuEundo", "元に戻す", "mnuEdit", false, "Ctrl+Z"},
    {"mnuEredo", "やり直し", "mnuEdit", false, "Ctrl+Shift+Z; Ctrl+Y"},
    {"mnuEbasic", "基本的なことの設定", "mnuEdit"},
    {"mnuEbasicPt", "点", "mnuEbasic"},
    {"mnuEbasicLine", "直線", "mnuEbasic"},
    {"mnuEbasicCircle", "円", "mnuEbasic"},
    {"mnuEbasicNum", "変数", "mnuEbasic"},
    {"mnuEboundedPt", "点の束縛条件の設定", "mnuEdit"},
    {"mnuEditFigDataView", "作図データの分析", "mnuEdit", false, "Ctrl+L"},
    {"mnuEcallHis", "call history", "mnuEdit"},
    {"mnuBench", "ベンチマーク(100回変形)", "mnuEdit"},

    {"mnuHelp", "ﾍﾙﾌﾟ", ""},
    {"mnuHelpGuide", "使い方", "mnuHelp", false, "F1"},
    {"mnuVersion", "ﾊﾞｰｼﾞｮﾝ", "mnuHelp"},
};

}  // namespace

// Returns a span over the static table, so it stays valid for the whole run and callers see the
// entries in table order.
std::span<const MenuItem> menuTable() { return kMenu; }

// Scans from the start and returns the first entry whose name matches, so a duplicated name would
// hide the later entry. An unknown name gives nullptr, which menuItemReachable treats as allowed.
// A name must match exactly: "mnuConstHalfLine" finds nothing, since the table spells it
// mnuCOnstHalfLine.
const MenuItem* findMenuItem(std::string_view name) {
    for (const MenuItem& item : kMenu)
        if (item.name == name) return &item;
    return nullptr;
}

// An entry is top level when its parent field is empty, as for mnuFile or mnuHelp; every other
// entry sits under the menu its parent names.
bool isTopLevel(const MenuItem& item) { return item.parent.empty(); }

}  // namespace zylen
