/*
 * Reads and rewrites the number that an operand of a formula names. numberStart skips leading
 * blanks, one name character with its UTF-8 continuation bytes, and further blanks. From there,
 * formulaOperandIndex parses digits with an optional fraction and rounds the result.
 * withOperandIndex replaces that same run of digits and points with a new index and keeps the rest
 * of the operand.
 */
#include "model/formula_operands.hpp"

namespace zylen {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the operand's number begins (after blanks, the name and blanks).
std::size_t numberStart(std::string_view operand) {
    std::size_t i = 0;
    while (i < operand.size() && operand[i] == ' ') ++i;
    // An operand of blanks only stops here, so no digits follow and its index is -1.
    if (i == operand.size()) return i;
    ++i;  // the name character, which may take several bytes
    while (i < operand.size() && isContinuationByte(operand[i])) ++i;
    while (i < operand.size() && operand[i] == ' ') ++i;
    return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isFormulaOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }

long formulaOperandIndex(std::string_view operand) {
    std::size_t i = numberStart(operand);
    double value = 0;
    bool digits = false;
    for (; i < operand.size() && isDigit(operand[i]); ++i) {
        value = value * 10 + (operand[i] - '0');
        digits = true;
    }
    if (i < operand.size() && operand[i] == '.') {
        double scale = 0.1;
        for (++i; i < operand.size() && isDigit(operand[i]); ++i) {
            value += (operand[i] - '0') * scale;
            scale /= 10;
            digits = true;
        }
    }
    // The 1e9 limit keeps the cast to long below within range.
    if (!digits || value > 1e9) return -1;
    // Rounded to the nearest whole number, halves to even.
    long whole = static_cast<long>(value);
    const double fraction = value - static_cast<double>(whole);
    // Worked example: "x2.5" gives whole 2 and fraction 0.5, and 2 is even, so the index stays 2;
    // "x3.5" rounds up to 4.
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

std::string withOperandIndex(std::string_view operand, long index) {
    const std::size_t start = numberStart(operand);
    std::size_t end = start;
    while (end < operand.size() && (isDigit(operand[end]) || operand[end] == '.')) ++end;
    return std::string(operand.substr(0, start)) + std::to_string(index) + std::string(operand.substr(end));
}

}  // namespace zylen
