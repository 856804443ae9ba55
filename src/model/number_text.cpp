#include "model/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zylen {

namespace {

// Appends to the fixed buffer; the texts written here never exceed it.
class CharsWriter {
public:
    explicit CharsWriter(NumberChars& out) : out_(out) {}
    void put(char c) {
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
    // 15 significant digits: one before the point, fourteen after, as "d.ddddde+xx".
    char scientific[40];
    const auto printed =
        std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view text(scientific, static_cast<std::size_t>(printed.ptr - scientific));
    const std::size_t e = text.find('e');
    char mantissa[16];  // the 15 digits without the point
    std::size_t digits = 0;
    mantissa[digits++] = text[0];
    for (std::size_t i = 2; i < e && digits < sizeof mantissa; ++i) mantissa[digits++] = text[i];
    int exponent = 0;
    const std::string_view exponentText = text.substr(e + 1);
    const std::size_t skip = exponentText.front() == '+' ? 1 : 0;
    std::from_chars(exponentText.data() + skip, exponentText.data() + exponentText.size(), exponent);
    while (digits > 1 && mantissa[digits - 1] == '0') --digits;
    const std::string_view m(mantissa, digits);

    w.put(value < 0 ? '-' : ' ');
    if (exponent >= 15 || exponent < -4) {
        w.put(m[0]);
        if (m.size() > 1) {
            w.put('.');
            w.put(m.substr(1));
        }
        w.put('E');
        w.put(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) w.put('0');
        char exp[8];
        const auto result = std::to_chars(exp, exp + sizeof exp, magnitude);
        w.put(std::string_view(exp, static_cast<std::size_t>(result.ptr - exp)));
    } else if (exponent < 0) {
        w.put('.');
        w.repeat('0', static_cast<std::size_t>(-exponent - 1));
        w.put(m);
    } else {
        const auto intDigits = static_cast<std::size_t>(exponent + 1);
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
