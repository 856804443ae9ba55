#include "model/number_text.hpp"

#include <cmath>
#include <cstdio>
#include <charconv>
#include <cstdlib>

namespace zylen {

std::string numberText(int value) {
    std::string out(1, value < 0 ? '-' : ' ');
    out += std::to_string(value < 0 ? -static_cast<long>(value) : static_cast<long>(value));
    return out;
}

std::string numberText(double value) {
    if (!std::isfinite(value) || value == 0) return " 0";
    const bool negative = value < 0;
    char buffer[64];
    // 15 significant digits: one before the point, fourteen after.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string text(buffer);
    const std::size_t e = text.find('e');
    std::string mantissa(1, text[0]);  // 15 digits, no point
    mantissa.append(text, 2, e - 2);
    const int exponent = std::atoi(text.c_str() + e + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + string&&.
    std::string body(1, negative ? '-' : ' ');
    if (exponent >= 15 || exponent < -4) {
        body += mantissa[0];
        if (mantissa.size() > 1) {
            body += '.';
            body.append(mantissa, 1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        body += exp;
    } else if (exponent < 0) {
        body += '.';
        body.append(static_cast<std::size_t>(-exponent - 1), '0');
        body += mantissa;
    } else {
        const auto intDigits = static_cast<std::size_t>(exponent + 1);
        if (mantissa.size() <= intDigits) {
            body += mantissa;
            body.append(intDigits - mantissa.size(), '0');
        } else {
            body.append(mantissa, 0, intDigits);
            body += '.';
            body.append(mantissa, intDigits);
        }
    }
    return body;
}

double leadingNumber(std::string_view text) {
    // Collect the characters of the number, skipping blanks, then let strtod
    // read the longest valid prefix of what was collected.
    std::string collected;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E') {
            collected.push_back(c);
        } else {
            break;
        }
    }
    // from_chars reads the longest valid prefix and, unlike strtod, ignores the
    // process locale (a decimal comma locale must not change what "2.5" means).
    std::string_view digits = collected;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    double v = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (result.ec != std::errc() || !std::isfinite(v)) return 0;
    return negative ? -v : v;
}

}  // namespace zylen
