/*
 * Converts between doubles and decimal text, reading with fast_float and writing with {fmt};
 * readDecimal builds on readDecimalPrefix, and significantDigits splits {fmt}'s scientific form
 * into digits and exponent.
 */
#include "model/decimal_conversion.hpp"

#include <cmath>

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace zylen {

std::size_t readDecimalPrefix(std::string_view text, double& value) {
    // fast_float would also read "inf" and "nan"; a number here starts with a
    // digit, a point or a minus sign.
    const std::size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
    // The first-character check keeps texts such as "inf", "nan" or "+1" from being read; they
    // give 0 characters.
    if (first >= text.size() || !((text[first] >= '0' && text[first] <= '9') || text[first] == '.')) return 0;
    double v = 0;
    const auto result = fast_float::from_chars(text.data(), text.data() + text.size(), v);
    if (result.ec != std::errc()) return 0;
    value = v;
    return static_cast<std::size_t>(result.ptr - text.data());
}

std::optional<double> readDecimal(std::string_view text) {
    double value = 0;
    // An empty text, or any character left after the number, such as the trailing blank in "1.5 ",
    // gives nothing.
    if (text.empty() || readDecimalPrefix(text, value) != text.size()) return std::nullopt;
    return value;
}

SignificantDigits significantDigits(double magnitude, int significant) {
    SignificantDigits out;
    if (!std::isfinite(magnitude) || magnitude <= 0) {
        out.digits[0] = '0';
        out.count = 1;
        return out;
    }
    // "d.ddddde+xx": the first digit, the point, the others, the exponent.
    char text[40];
    // Scientific form with significant - 1 decimals: 1234.5 at 3 digits prints "1.23e+03", giving
    // digits "123" and exponent 3; 1200 at 4 prints "1.200e+03", which the zero stripping reduces
    // to "12".
    const auto written = fmt::format_to_n(text, sizeof text, "{:.{}e}", magnitude, significant - 1);
    const std::string_view printed(text, written.size);
    const std::size_t e = printed.find('e');
    for (std::size_t i = 0; i < e && out.count < out.digits.size(); ++i)
        if (printed[i] != '.') out.digits[out.count++] = printed[i];
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
    const std::string_view exponent = printed.substr(e + 1);
    int magnitudeOfExponent = 0;
    // The first exponent character is its sign, so only the characters after it are read as
    // digits.
    for (char c : exponent.substr(1)) magnitudeOfExponent = magnitudeOfExponent * 10 + (c - '0');
    out.exponent = exponent.front() == '-' ? -magnitudeOfExponent : magnitudeOfExponent;
    return out;
}

std::string fixedDecimal(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    return fmt::format("{:.{}f}", value, decimals);
}

}  // namespace zylen
