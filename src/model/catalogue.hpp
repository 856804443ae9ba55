#pragma once
// The operation catalogue: one table that describes every operation code.
// The menu, the command flow, the evaluators' dispatch, the file loader and the
// data view all read this table; nobody keeps a second list of codes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/records.hpp"

namespace zylen {

enum class OpCode : std::uint8_t {
    Unknown,  // a code no evaluator knows: kept, saved, never evaluated
    P1, P2, P3, P4, P5, P6,
    PC1, PC2, PC3,
    PN, PNEQ, PEXT,
    PT1, PT2, PT3, PT4,
    POAdd, POSubtract, POMultiply, PODivide, POPower, POInverse,
    PXY, PNEW, PBND,
    L1, L2, L3, L4, L5, L6, L7, L8,
    LH1, LH2Composite, LH2, LPGN, LPGVertex, LRGN,
    C1, C2, C3, C4, C5, C6, C7,
    ND2P, NDPL, NDPC, ND2L, NDLC, ND2C,
    NA3P, NA3Signed, NA3Full, NA3M, NA2L,
    NAR3, NARSigned, NLC, NRC,
    NSIN, NCOS, NTAN,
    CALC,
};

// Which evaluator recomputes a step; follows the code's first letter
// ("CALC" is a formula step).
enum class Family : std::uint8_t { None, Point, Line, Circle, Number, Formula };

// Template slot kinds: kPoint, kLine, kCircle, kNumberToChoose (a number input,
// or a number output that becomes kind 0), kParameterToGive; 0 = empty slot.
struct OperationInfo {
    OpCode op;
    std::string_view code;
    std::string_view caption;  // empty for codes without caption
    std::array<std::string_view, 3> menuItems;
    std::array<int16, 5> inputs;
    std::array<int16, 5> outputs;
    std::array<int16, 5> requiredLineKind;  // -1 any line
    std::array<int16, 5> outputForm;        // marker or lineKind given to the output, -1 keeps the default
    Family family;
    bool composite;                         // PNEQ, LH2+, LRGN, LPGN: expanded by the command flow
};

// All rows, in catalogue order.
const std::array<OperationInfo, 66>& operationCatalogue();

// The row of a code; blanks are removed and case is ignored. Unknown codes give
// the row of OpCode::Unknown (empty code, empty caption, empty template).
const OperationInfo& findOperation(std::string_view code);
const OperationInfo& operationInfo(OpCode op);

// Upper-case code without blanks, as stored in a step.
std::string normalizeCode(std::string_view code);

// Caption of a code ("" for a code without caption).
std::string_view captionOf(std::string_view code);

}  // namespace zylen
