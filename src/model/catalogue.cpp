/*
 * Holds the table of operations, one row per OpCode, and looks rows up either by OpCode or by code
 * text. operationInfo indexes the table by the enum's numeric value, so each row must sit at the
 * position of its OpCode, with Unknown first. findOperation compares every row's code with the
 * text after normalizeCode has removed spaces and uppercased it, and answers the Unknown row when
 * nothing matches. captionOf reads the caption of that row, so an unknown code yields the Unknown
 * row's caption.
 */
#include "model/catalogue.hpp"

#include <cctype>

namespace zylen {

namespace {

constexpr int16 P = kPoint, L = kLine, C = kCircle, N = kNumberToChoose, I = kParameterToGive;
using Slots = std::array<int16, 5>;
// Five entries, one for each slot from 1 to 5. A braced list shorter than five, such as {P, P, P},
// fills its remaining entries with 0, the value that every entry of none holds.
constexpr Slots none{0, 0, 0, 0, 0};
constexpr Slots keep{-1, -1, -1, -1, -1};
// marker1 and segmentInput hold the same entries; they are kept apart by the column each one
// fills.
constexpr Slots marker1{1, -1, -1, -1, -1};
constexpr Slots markers11{1, 1, -1, -1, -1};
// ray differs from marker1 only in its first entry, 2 instead of 1, and fills that same column for
// LH1 and LH2.
constexpr Slots ray{2, -1, -1, -1, -1};
constexpr Slots segmentInput{1, -1, -1, -1, -1};
using F = Family;
using Menus = std::array<std::string_view, 3>;

constexpr std::array<OperationInfo, 66> kCatalogue{{
    {OpCode::Unknown, "", "", {}, none, none, keep, keep, F::None, false},
    {OpCode::P1, "P1", "三角形の外心", Menus{"mnuPgaishin"}, {P, P, P}, {P}, keep, marker1, F::Point, false},
    {OpCode::P2, "P2", "三角形の内心", Menus{"mnuPnaishin"}, {P, P, P}, {P}, keep, marker1, F::Point, false},
    {OpCode::P3, "P3", "三角形の垂心", Menus{"mnuPsuishin"}, {P, P, P}, {P}, keep, marker1, F::Point, false},
    {OpCode::P4, "P4", "三角形の重心", Menus{"mnuPjushin"}, {P, P, P}, {P}, keep, marker1, F::Point, false},
    {OpCode::P5, "P5", "三角形の一傍心", Menus{"mnuPboushin"}, {P, P, P}, {P}, keep, marker1, F::Point, false},
    {OpCode::P6, "P6", "三角形の九点円の中心", Menus{"mnuP9ptcCenter"}, {P, P, P}, {P}, keep, marker1, F::Point, false},
    {OpCode::PC1, "PC1", "交点（２直線）", Menus{"mnuPcrossLL"}, {L, L}, {P}, keep, marker1, F::Point, false},
    {OpCode::PC2, "PC2", "交点（直線と円）", Menus{"mnuPcrossLC"}, {L, C}, {P, P}, keep, markers11, F::Point, false},
    {OpCode::PC3, "PC3", "交点（２円）", Menus{"mnuPcrossCC"}, {C, C}, {P, P}, keep, markers11, F::Point, false},
    {OpCode::PN, "PN", "内分・外分", Menus{"mnuPnaibun"}, {P, P, N, N}, {P}, keep, marker1, F::Point, false},
    {OpCode::PNEQ, "PNEQ", "ｎ等分", Menus{"mnuPtoubun"}, {P, P, N, I}, none, keep, keep, F::Point, true},
    {OpCode::PEXT, "PEXT", "２点からの延長", Menus{"mnuPextension"}, {P, P, N}, {P}, keep, marker1, F::Point, false},
    {OpCode::PT1, "PT1", "点の回転", Menus{"mnuProtate"}, {P, P, N}, {P}, keep, marker1, F::Point, false},
    {OpCode::PT2, "PT2", "点の線対称移動", Menus{"mnuPlinesym"}, {P, L}, {P}, keep, marker1, F::Point, false},
    {OpCode::PT3, "PT3", "点の点対称移動", Menus{"mnuPPsym"}, {P, P}, {P}, keep, marker1, F::Point, false},
    {OpCode::PT4, "PT4", "点の円に関する反転", Menus{"mnuPinversion"}, {P, C}, {P}, keep, marker1, F::Point, false},
    {OpCode::POAdd, "PO+", "(複素数としての)和", Menus{"mnuCMPplus"}, {P, P}, {P}, keep, marker1, F::Point, false},
    {OpCode::POSubtract, "PO-", "(複素数としての)差", Menus{"mnuCMPminus"}, {P, P}, {P}, keep, marker1, F::Point, false},
    {OpCode::POMultiply, "PO*", "(複素数としての)積", Menus{"mnuCMPmulti"}, {P, P}, {P}, keep, marker1, F::Point, false},
    {OpCode::PODivide, "PO/", "(複素数としての)商", Menus{"mnuCMPdiv"}, {P, P}, {P}, keep, marker1, F::Point, false},
    {OpCode::POPower, "PO^", "(複素数としての)巾(べき)", Menus{"mnuCMPpower"}, {P, N}, {P}, keep, marker1, F::Point, false},
    {OpCode::POInverse, "PO-1", "(複素数としての)逆数", Menus{"mnuCMPinv"}, {P}, {P}, keep, marker1, F::Point, false},
    {OpCode::PXY, "PXY", "x,y座標から点を作る", Menus{"mnuPxy"}, {N, N}, {P}, keep, marker1, F::Point, false},
    {OpCode::PNEW, "PNEW", "新しい点を取る", Menus{"mnuPnewFreeP"}, none, {P}, keep, keep, F::Point, false},
    {OpCode::PBND, "PBND", "図形上に点を取る", {}, none, none, keep, keep, F::Point, false},
    {OpCode::L1, "L1", "２点を結ぶ", Menus{"mnlL2P", "mnuS2P", "mnuH2P"}, {P, P}, {L}, keep, keep, F::Line, false},
    {OpCode::L2, "L2", "平行線", Menus{"mnuLLP1"}, {L, P}, {L}, keep, keep, F::Line, false},
    {OpCode::L3, "L3", "垂線（とその足）", Menus{"mnuLLP2", "mnuSPLperpendicular"}, {L, P}, {L, P}, keep, keep, F::Line, false},
    {OpCode::L4, "L4", "垂直二等分線", Menus{"mnuLperpendicular"}, {L}, {L}, segmentInput, keep, F::Line, false},
    {OpCode::L5, "L5", "円の接線（１点を通る）", Menus{"mnuLPCtangent"}, {P, C}, {L, L}, keep, keep, F::Line, false},
    {OpCode::L6, "L6", "２円の共通外接線", Menus{"mnuL2Ctangent1"}, {C, C}, {L, L}, keep, keep, F::Line, false},
    {OpCode::L7, "L7", "２円の共通内接線", Menus{"mnuL2Ctangent2"}, {C, C}, {L, L}, keep, keep, F::Line, false},
    {OpCode::L8, "L8", "極線", Menus{"mnuLPCpole"}, {P, C}, {L}, keep, keep, F::Line, false},
    {OpCode::LH1, "LH1", "角の２等分線(3点)", Menus{"mnuHbisector"}, {P, P, P}, {L}, keep, ray, F::Line, false},
    {OpCode::LH2Composite, "LH2+", "", Menus{"mnuHNsector"}, {P, P, P, N, I}, none, keep, keep, F::Line, true},
    {OpCode::LH2, "LH2", "角のｎ等分線(3点と n(等分)の中の m 番目[0->すべて]を入力)", {}, {P, P, P, N, N}, {L}, keep, ray, F::Line, false},
    {OpCode::LPGN, "LPGN", "多角形", Menus{"mnuSpolygon"}, {N, I}, none, keep, keep, F::Line, true},
    {OpCode::LPGVertex, "LPG+", "", {}, none, none, keep, keep, F::Line, false},
    {OpCode::LRGN, "LRGN", "正多角形(一辺とする2点)", Menus{"mnuSRegularPolygon"}, {N, P, P, I}, none, keep, keep, F::Line, true},
    {OpCode::C1, "C1", "円（中心と半径）", Menus{"mnuCPN"}, {P, N}, {C}, keep, keep, F::Circle, false},
    {OpCode::C2, "C2", "円（中心と一点）", Menus{"mnuC2P"}, {P, P}, {C}, keep, keep, F::Circle, false},
    {OpCode::C3, "C3", "円（３点）", Menus{"mnuCgaisetsu"}, {P, P, P}, {C}, keep, keep, F::Circle, false},
    {OpCode::C4, "C4", "円（直径）", Menus{"mnuCdiameter"}, {L}, {C}, keep, keep, F::Circle, false},
    {OpCode::C5, "C5", "内接円", Menus{"mnuCnaisetsu"}, {P, P, P}, {C}, keep, keep, F::Circle, false},
    {OpCode::C6, "C6", "一傍接円", Menus{"mnuCbousetsu"}, {P, P, P}, {C}, keep, keep, F::Circle, false},
    {OpCode::C7, "C7", "九点円", Menus{"mnuC9pt"}, {P, P, P}, {C}, keep, keep, F::Circle, false},
    {OpCode::ND2P, "ND2P", "距離(2点)", Menus{"mnuMdis2P"}, {P, P}, {N}, keep, keep, F::Number, false},
    {OpCode::NDPL, "NDPL", "距離(点,直線)", Menus{"mnuMdisPL"}, {P, L}, {N}, keep, keep, F::Number, false},
    {OpCode::NDPC, "NDPC", "距離(点,円)", Menus{"mnuMdisPC"}, {P, C}, {N}, keep, keep, F::Number, false},
    {OpCode::ND2L, "ND2L", "距離(2直線)", Menus{"mnuMdis2L"}, {L, L}, {N}, keep, keep, F::Number, false},
    {OpCode::NDLC, "NDLC", "距離(直線,円)", Menus{"mnuMdisLC"}, {L, C}, {N}, keep, keep, F::Number, false},
    {OpCode::ND2C, "ND2C", "距離(2円)", Menus{"mnuMdis2C"}, {C, C}, {N}, keep, keep, F::Number, false},
    {OpCode::NA3P, "NA3P", "角度(3点/0-180)", Menus{"mnuMangle1"}, {P, P, P}, {N}, keep, keep, F::Number, false},
    {OpCode::NA3Signed, "NA3+", "角度(3点/+-180)", Menus{"mnuMangle3"}, {P, P, P}, {N}, keep, keep, F::Number, false},
    {OpCode::NA3Full, "NA3*", "角度(3点/1-360)", Menus{"mnuMangle2"}, {P, P, P}, {N}, keep, keep, F::Number, false},
    {OpCode::NA3M, "NA3M", "", {}, {P, P, P}, {N}, keep, keep, F::Number, false},
    {OpCode::NA2L, "NA2L", "角度(2直線)", Menus{"mnuMangle2L"}, {L, L}, {N}, keep, keep, F::Number, false},
    {OpCode::NAR3, "NAR3", "面積(3角形)", Menus{"mnuMarea3P1"}, {P, P, P}, {N}, keep, keep, F::Number, false},
    {OpCode::NARSigned, "NAR+", "面積(3角形,+/-)", Menus{"mnuMarea3P2"}, {P, P, P}, {N}, keep, keep, F::Number, false},
    {OpCode::NLC, "NLC", "円周", Menus{"mnuMlengthCenshu"}, {C}, {N}, keep, keep, F::Number, false},
    {OpCode::NRC, "NRC", "円の半径", Menus{"mnuMlengthCradius"}, {C}, {N}, keep, keep, F::Number, false},
    {OpCode::NSIN, "NSIN", "SIN", Menus{"mnuMFsin"}, {N}, {N}, keep, keep, F::Number, false},
    {OpCode::NCOS, "NCOS", "COS", Menus{"mnuMFcos"}, {N}, {N}, keep, keep, F::Number, false},
    {OpCode::NTAN, "NTAN", "TAN", Menus{"mnuMFtan"}, {N}, {N}, keep, keep, F::Number, false},
    {OpCode::CALC, "CALC", "数式計算", {}, none, {N}, keep, keep, F::Formula, false},
}};

}  // namespace

// A reference to the one static table, valid for the whole program.
const std::array<OperationInfo, 66>& operationCatalogue() { return kCatalogue; }

std::string normalizeCode(std::string_view code) {
    std::string out;
    out.reserve(code.size());
    // Only the ASCII space is dropped: " pc 1" becomes "PC1", while a tab or any other blank is
    // kept.
    for (char c : code) {
        if (c == ' ') continue;
        // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative
        // values, which it does not accept.
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

const OperationInfo& findOperation(std::string_view code) {
    const std::string key = normalizeCode(code);
    // Text made of nothing but spaces normalizes to empty and answers the Unknown row without
    // scanning.
    if (key.empty()) return kCatalogue[0];
    // A linear scan in table order; the first row whose code equals the key wins.
    for (const OperationInfo& row : kCatalogue)
        if (row.code == key) return row;
    return kCatalogue[0];
}

// A direct index by the enum value, with no search; it is correct only while the rows keep OpCode
// order.
const OperationInfo& operationInfo(OpCode op) { return kCatalogue[static_cast<std::size_t>(op)]; }

// The lookup goes by text, so "pc1" and "PC1" give the same caption.
std::string_view captionOf(std::string_view code) { return findOperation(code).caption; }

}  // namespace zylen
