/*
 * Writes numbers as decimal text into the fixed 32-byte NumberChars buffer through CharsWriter,
 * which drops any byte past capacity. numberText copies that buffer into a string. For doubles,
 * the value is rounded to 15 significant digits by significantDigits, and its decimal exponent
 * chooses one of three forms: exponent form, a leading-point fraction, or plain digits with an
 * optional point. leadingNumber collects the number characters of typed text and reads them
 * independently of the locale.
 */
#include "model/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "model/decimal_conversion.hpp"

namespace zylen {

namespace {

// Appends to the fixed buffer; the texts written here never exceed it.
class CharsWriter {
public:
    explicit CharsWriter(NumberChars& out) : out_(out) {}
    void put(char c) {
        // A byte beyond the 32-byte buffer is dropped silently rather than written.
        if (out_.size < out_.bytes.size()) out_.bytes[out_.size++] = c;
    }
    void put(std::string_view text) {
        for (char c : text) put(c);
    }
    void repeat(char c, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) put(c);
    }

private:
    NumberChars& out_;
};

}  // namespace

NumberChars numberChars(int value) {
    NumberChars out;
    CharsWriter w(out);
    w.put(value < 0 ? '-' : ' ');
    char digits[16];
    // Widening to long before negating lets the most negative int keep its full magnitude.
    const long magnitude = value < 0 ? -static_cast<long>(value) : static_cast<long>(value);
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
    w.put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
    return out;
}

NumberChars numberChars(double value) {
    NumberChars out;
    CharsWriter w(out);
    if (!std::isfinite(value) || value == 0) {
        w.put(" 0");
        return out;
    }
    // 15 significant digits, trailing zeros dropped.
    const SignificantDigits rounded = significantDigits(std::fabs(value), 15);
    const int exponent = rounded.exponent;
    const std::string_view m = rounded.view();

    w.put(value < 0 ? '-' : ' ');
    // Worked example: 1.5e-5 has digits "15" and exponent -5, so it becomes "1.5E-05"; 1e20
    // becomes " 1E+20".
    if (exponent >= 15 || exponent < -4) {
        w.put(m[0]);
        if (m.size() > 1) {
            w.put('.');
            w.put(m.substr(1));
        }
        w.put('E');
        w.put(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        // The exponent always gets at least two digits.
        if (magnitude < 10) w.put('0');
        char exp[8];
        const auto result = std::to_chars(exp, exp + sizeof exp, magnitude);
        w.put(std::string_view(exp, static_cast<std::size_t>(result.ptr - exp)));
    } else if (exponent < 0) {
        w.put('.');
        // Worked example: 0.0012 has exponent -3 and digits "12", so one zero is written after the
        // point before the digits, giving ".0012".
        w.repeat('0', static_cast<std::size_t>(-exponent - 1));
        w.put(m);
    } else {
        const auto intDigits = static_cast<std::size_t>(exponent + 1);
        // Worked example: 1200 has digits "12" and exponent 3, so it is padded to "1200"; 12.5 has
        // digits "125" and 2 integer digits, giving "12.5".
        if (m.size() <= intDigits) {
            w.put(m);
            w.repeat('0', intDigits - m.size());
        } else {
            w.put(m.substr(0, intDigits));
            w.put('.');
            w.put(m.substr(intDigits));
        }
    }
    return out;
}

std::string numberText(int value) { return std::string(numberChars(value).view()); }

std::string numberText(double value) { return std::string(numberChars(value).view()); }

double leadingNumber(std::string_view text) {
    // Collect the characters of the number, skipping blanks, then read the
    // longest valid prefix of what was collected.
    std::string collected;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        // Blanks inside are skipped too, so "1 000" is collected as "1000"; collection stops at
        // the first other character.
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E') {
            collected.push_back(c);
        } else {
            break;
        }
    }
    // Read the longest valid prefix whatever the process locale (a decimal
    // comma locale must not change what "2.5" means).
    std::string_view digits = collected;
    bool negative = false;
    // The sign is taken off here and applied to the value read from the remaining digits.
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    double v = 0;
    // When nothing can be read, or the value is not finite, the result is 0.
    if (readDecimalPrefix(digits, v) == 0 || !std::isfinite(v)) return 0;
    return negative ? -v : v;
}

}  // namespace zylen
