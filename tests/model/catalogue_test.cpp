/*
 * Checks the operation catalogue against a hand-written copy of every row, the lookups that trim
 * blanks and ignore case, and the names that refreshDerivedNames builds for objects from the steps
 * that made them. kRows lists the rows in the catalogue's own order, so each row's OpCode lookup
 * can be checked to return the very same entry. The DerivedNames fixture builds a small
 * construction of three points by appending steps directly to the document. Each step raises the
 * count of its output kind so that the output exists when its name is read back.
 */
#include <gtest/gtest.h>

#include "model/catalogue.hpp"
#include "model/construction.hpp"
#include "model/derived_names.hpp"

namespace zylen {
namespace {

// One row per catalogue line: code, caption, inputs, outputs, display form of output 1.
struct Row {
    const char* code;
    const char* caption;
    // Unused slots are zero-filled by aggregate initialisation. The whole array is compared, so
    // trailing zeros must match the catalogue too.
    std::array<int16, 5> inputs;
    std::array<int16, 5> outputs;
    // Compared with `outputForm[0]` of the catalogue row.
    int16 form1;
};

// Short aliases that keep each row on one line.
constexpr int16 P = kPoint, L = kLine, C = kCircle, N = kNumberToChoose, I = kParameterToGive;

// The order must follow OpCode, which the identity check on `operationInfo(info.op)` relies on.
// Some codes, such as LH2+, LPG+ and NA3M, have an empty caption.
const Row kRows[] = {
    {"P1", "三角形の外心", {P, P, P}, {P}, 1},
    {"P2", "三角形の内心", {P, P, P}, {P}, 1},
    {"P3", "三角形の垂心", {P, P, P}, {P}, 1},
    {"P4", "三角形の重心", {P, P, P}, {P}, 1},
    {"P5", "三角形の一傍心", {P, P, P}, {P}, 1},
    {"P6", "三角形の九点円の中心", {P, P, P}, {P}, 1},
    {"PC1", "交点（２直線）", {L, L}, {P}, 1},
    {"PC2", "交点（直線と円）", {L, C}, {P, P}, 1},
    {"PC3", "交点（２円）", {C, C}, {P, P}, 1},
    {"PN", "内分・外分", {P, P, N, N}, {P}, 1},
    {"PNEQ", "ｎ等分", {P, P, N, I}, {}, -1},
    {"PEXT", "２点からの延長", {P, P, N}, {P}, 1},
    {"PT1", "点の回転", {P, P, N}, {P}, 1},
    {"PT2", "点の線対称移動", {P, L}, {P}, 1},
    {"PT3", "点の点対称移動", {P, P}, {P}, 1},
    {"PT4", "点の円に関する反転", {P, C}, {P}, 1},
    {"PO+", "(複素数としての)和", {P, P}, {P}, 1},
    {"PO-", "(複素数としての)差", {P, P}, {P}, 1},
    {"PO*", "(複素数としての)積", {P, P}, {P}, 1},
    {"PO/", "(複素数としての)商", {P, P}, {P}, 1},
    {"PO^", "(複素数としての)巾(べき)", {P, N}, {P}, 1},
    {"PO-1", "(複素数としての)逆数", {P}, {P}, 1},
    {"PXY", "x,y座標から点を作る", {N, N}, {P}, 1},
    {"PNEW", "新しい点を取る", {}, {P}, -1},
    {"PBND", "図形上に点を取る", {}, {}, -1},
    {"L1", "２点を結ぶ", {P, P}, {L}, -1},
    {"L2", "平行線", {L, P}, {L}, -1},
    {"L3", "垂線（とその足）", {L, P}, {L, P}, -1},
    {"L4", "垂直二等分線", {L}, {L}, -1},
    {"L5", "円の接線（１点を通る）", {P, C}, {L, L}, -1},
    {"L6", "２円の共通外接線", {C, C}, {L, L}, -1},
    {"L7", "２円の共通内接線", {C, C}, {L, L}, -1},
    {"L8", "極線", {P, C}, {L}, -1},
    {"LH1", "角の２等分線(3点)", {P, P, P}, {L}, 2},
    {"LH2+", "", {P, P, P, N, I}, {}, -1},
    {"LH2", "角のｎ等分線(3点と n(等分)の中の m 番目[0->すべて]を入力)", {P, P, P, N, N}, {L}, 2},
    {"LPGN", "多角形", {N, I}, {}, -1},
    {"LPG+", "", {}, {}, -1},
    {"LRGN", "正多角形(一辺とする2点)", {N, P, P, I}, {}, -1},
    {"C1", "円（中心と半径）", {P, N}, {C}, -1},
    {"C2", "円（中心と一点）", {P, P}, {C}, -1},
    {"C3", "円（３点）", {P, P, P}, {C}, -1},
    {"C4", "円（直径）", {L}, {C}, -1},
    {"C5", "内接円", {P, P, P}, {C}, -1},
    {"C6", "一傍接円", {P, P, P}, {C}, -1},
    {"C7", "九点円", {P, P, P}, {C}, -1},
    {"ND2P", "距離(2点)", {P, P}, {N}, -1},
    {"NDPL", "距離(点,直線)", {P, L}, {N}, -1},
    {"NDPC", "距離(点,円)", {P, C}, {N}, -1},
    {"ND2L", "距離(2直線)", {L, L}, {N}, -1},
    {"NDLC", "距離(直線,円)", {L, C}, {N}, -1},
    {"ND2C", "距離(2円)", {C, C}, {N}, -1},
    {"NA3P", "角度(3点/0-180)", {P, P, P}, {N}, -1},
    {"NA3+", "角度(3点/+-180)", {P, P, P}, {N}, -1},
    {"NA3*", "角度(3点/1-360)", {P, P, P}, {N}, -1},
    {"NA3M", "", {P, P, P}, {N}, -1},
    {"NA2L", "角度(2直線)", {L, L}, {N}, -1},
    {"NAR3", "面積(3角形)", {P, P, P}, {N}, -1},
    {"NAR+", "面積(3角形,+/-)", {P, P, P}, {N}, -1},
    {"NLC", "円周", {C}, {N}, -1},
    {"NRC", "円の半径", {C}, {N}, -1},
    {"NSIN", "SIN", {N}, {N}, -1},
    {"NCOS", "COS", {N}, {N}, -1},
    {"NTAN", "TAN", {N}, {N}, -1},
    {"CALC", "数式計算", {}, {N}, -1},
};

TEST(Catalogue, EveryRowMatchesTheTable) {
    // The catalogue holds one extra row for unknown codes, so its size is the table's plus one.
    EXPECT_EQ(std::size(kRows) + 1, operationCatalogue().size());  // + the row of unknown codes
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.code);
        const OperationInfo& info = findOperation(row.code);
        EXPECT_EQ(info.code, row.code);
        EXPECT_EQ(info.caption, row.caption);
        EXPECT_EQ(info.inputs, row.inputs);
        EXPECT_EQ(info.outputs, row.outputs);
        EXPECT_EQ(info.outputForm[0], row.form1);
        // Compares addresses, not values, so the lookup by op must return the same row that the
        // lookup by code returned.
        EXPECT_EQ(&operationInfo(info.op), &info);  // rows are in OpCode order
    }
    // These fields are not in the table, so single rows are checked by hand.
    EXPECT_EQ(findOperation("L4").requiredLineKind[0], kSegment);
    EXPECT_EQ(findOperation("PC2").outputForm[1], 1);
    EXPECT_TRUE(findOperation("LRGN").composite);
}

TEST(Catalogue, CaptionsIgnoreBlanksAndCase) {
    // Blanks are trimmed and case is folded before lookup: " pc1" finds PC1. An unknown code gives
    // an empty caption, and findOperation returns the Unknown row instead of failing.
    EXPECT_EQ(captionOf("P3 "), "三角形の垂心");
    EXPECT_EQ(captionOf(" pc1"), "交点（２直線）");
    EXPECT_EQ(captionOf("XYZ"), "");
    EXPECT_EQ(findOperation("NOPE").op, OpCode::Unknown);
}

TEST(Catalogue, StepCodeIsResolvedOnce) {
    ConstructionStep step;
    // setStepCode stores the normalised code and resolves the op at the same time, so later uses
    // of the step read `step.op` without searching again.
    setStepCode(step, " na3* ");
    EXPECT_EQ(step.code.str(), "NA3*");
    EXPECT_EQ(step.op, OpCode::NA3Full);
    setStepCode(step, "TOOLONG");
    // The code is cut to five characters: "TOOLONG" becomes "TOOLO", which matches no row, so the
    // op is Unknown.
    EXPECT_EQ(step.code.str(), "TOOLO");
    EXPECT_EQ(step.op, OpCode::Unknown);
}

// A small figure: points A, B, C, lines and numbers made by steps.
class DerivedNames : public ::testing::Test {
protected:
    void SetUp() override {
        allocateConstruction(doc);
        // Three points with their default names A, B and C.
        doc.counts[kPoint] = 3;
    }
    void addStep(const char* code, std::array<ObjectRef, 3> in, ObjectRef out) {
        // Steps are numbered from 1, and so are input and output slots; slot 0 of each is left
        // unused.
        ConstructionStep& s = doc.step(++doc.stepCount);
        setStepCode(s, code);
        for (int i = 0; i < 3; ++i) s.inputs[i + 1] = in[i];
        s.outputs[1] = out;
        // Raises the count of the output kind to cover its index, so the object exists when its
        // name is read.
        if (out.index > doc.counts[out.kind]) doc.counts[out.kind] = out.index;
    }
    Construction doc;
};

TEST_F(DerivedNames, NamesFollowTheInputs) {
    const ObjectRef A{kPoint, 1}, B{kPoint, 2}, C{kPoint, 3};
    addStep("L1", {A, B}, {kLine, 1});
    addStep("L1", {B, C}, {kLine, 2});
    addStep("ND2P", {A, B}, {kNumber, 1});
    addStep("NA3*", {B, A, C}, {kNumber, 2});
    // The extra braces are needed because the array nests: one for the std::array, one for its
    // inner array, then the two refs. The third slot stays value-initialised.
    addStep("ND2L", {{{kLine, 1}, {kLine, 2}}}, {kNumber, 3});
    addStep("NAR+", {A, B, C}, {kNumber, 4});
    addStep("NRC", {{{kCircle, 1}}}, {kNumber, 5});
    addStep("NSIN", {{{kNumber, 2}}}, {kNumber, 6});
    // The name "k" is replaced on refresh, because a line made by L1 takes its name from its two
    // points.
    setName(doc, {kLine, 1}, "k");
    refreshDerivedNames(doc);
    EXPECT_EQ(getName(doc, {kLine, 1}), "AB");
    EXPECT_EQ(getName(doc, {kNumber, 1}), "AB");
    EXPECT_EQ(getName(doc, {kNumber, 2}), "∠BAC");
    EXPECT_EQ(getName(doc, {kNumber, 3}), "距離(直線AB, 直線BC)");
    EXPECT_EQ(getName(doc, {kNumber, 4}), "ΔABC");
    // Circle 1 has no step, so it keeps its default name "1", giving "円1の半径".
    EXPECT_EQ(getName(doc, {kNumber, 5}), "円1の半径");
    EXPECT_EQ(getName(doc, {kNumber, 6}), "SIN(∠BAC)");
}

TEST_F(DerivedNames, FormulaOperandsBecomeNamesOrValues) {
    addStep("ND2P", {ObjectRef{kPoint, 1}, ObjectRef{kPoint, 2}}, {kNumber, 1});
    doc.counts[kNumber] = 3;
    // Number 2 has no step and no name, so it appears in the formula by its value.
    doc.number(2).value = 2.5;  // no name: shown by its value
    addStep("CALC", {}, {kNumber, 3});
    doc.number(3).formula = " x1+x2*x1";
    refreshDerivedNames(doc);
    // " x1+x2*x1": x1 becomes AB, and x2 becomes numberText(2.5) = " 2.5", whose leading blank
    // stays. The formula's own leading blank is dropped.
    EXPECT_EQ(getName(doc, {kNumber, 3}), "AB+ 2.5*AB");
}

}  // namespace
}  // namespace zylen
