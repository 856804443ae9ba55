/*
 * Builds display names for step outputs from the names of their inputs, and turns a CALC formula
 * into readable text by replacing each operand with a number's name or value. refreshDerivedNames
 * walks the record from step 1 in order and reads names from the current tables, so a name it
 * derives for an earlier step already feeds the names derived for later steps.
 */
#include "model/derived_names.hpp"

#include <cmath>

#include "model/formula_operands.hpp"
#include "model/number_text.hpp"

namespace zylen {

namespace {

// An operand: its first character is a letter standing for "number", then the index.
std::string operandName(const Construction& doc, std::string_view operand) {
    const std::string_view body = trimLeft(operand);
    // An all-blank operand is returned unchanged, blanks included.
    if (body.empty()) return std::string(operand);
    const long index = formulaOperandIndex(body);
    // An index outside 1..count of numbers leaves the operand text as written.
    if (index < 1 || index > doc.count(kNumber)) return std::string(body);
    const NumberRecord& n = doc.number(static_cast<int>(index));
    if (!n.name.empty()) return n.name.str();
    return numberText(n.value);
}

}  // namespace

std::string formulaDisplayName(const Construction& doc, std::string_view formula) {
    std::string out;
    forEachFormulaOperand(formula, [&](std::string_view operand, char op) {
        out += operandName(doc, operand);
        if (op != '\0') out.push_back(op);
    });
    // Only leading blanks of the joined text are trimmed.
    return std::string(trimLeft(out));
}

void refreshDerivedNames(Construction& doc) {
    for (int s = 1; s <= doc.stepCount; ++s) {
        const ConstructionStep& step = doc.step(s);
        const ObjectRef out = step.outputs[1];
        // Only the first output is named; a step whose slot-1 output is not a table reference, or
        // has index 0, is skipped.
        if (!isTableRef(out) || out.index == 0) continue;
        const std::string n1 = getName(doc, step.inputs[1]);
        const std::string n2 = getName(doc, step.inputs[2]);
        const std::string n3 = getName(doc, step.inputs[3]);
        std::string name;
        bool derived = true;
        switch (step.op) {
            case OpCode::L1:
            // A segment or distance from points A and B is named "AB".
            case OpCode::ND2P: name = n1 + n2; break;
            case OpCode::ND2L: name = "距離(直線" + n1 + ", 直線" + n2 + ")"; break;
            case OpCode::ND2C: name = "距離(円" + n1 + ", 円" + n2 + ")"; break;
            case OpCode::NDLC: name = "距離(直線" + n1 + ", 円" + n2 + ")"; break;
            case OpCode::NDPC: name = "距離(" + n1 + ", 円" + n2 + ")"; break;
            case OpCode::NDPL: name = "距離(" + n1 + ", 直線" + n2 + ")"; break;
            case OpCode::NA3P:
            case OpCode::NA3Signed:
            case OpCode::NA3M:
            case OpCode::NA3Full: name = "∠" + n1 + n2 + n3; break;
            case OpCode::NAR3:
            case OpCode::NARSigned: name = "Δ" + n1 + n2 + n3; break;
            case OpCode::NA2L: name = "角度(直線" + n1 + ", 直線" + n2 + ")"; break;
            case OpCode::NLC: name = "円" + n1 + "の円周"; break;
            case OpCode::NRC: name = "円" + n1 + "の半径"; break;
            case OpCode::NSIN: name = "SIN(" + n1 + ")"; break;
            case OpCode::NCOS: name = "COS(" + n1 + ")"; break;
            case OpCode::NTAN: name = "TAN(" + n1 + ")"; break;
            case OpCode::CALC:
                // A CALC step whose output is not a number keeps its name; the formula is read at
                // its full padded width.
                if (out.kind != kNumber) { derived = false; break; }
                name = formulaDisplayName(doc, doc.number(out.index).formula.padded());
                break;
            default: derived = false; break;
        }
        // Codes without a naming rule leave the output's existing name untouched.
        if (derived) setName(doc, out, name);
    }
}

}  // namespace zylen
