#pragma once
// Decimal texts of doubles, read and written the same way on every build (the
// desktop's and the WebAssembly one, whose standard library has no floating
// point <charconv>) and in every locale: "." always, exact rounding always.
// Reading is fast_float's, writing {fmt}'s; both are header-only.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zylen {

// The number at the start of `text`: digits with an optional "-", point and
// exponent ("-1.5E-05", ".5", "1."); no "+", blank, hex, inf or nan. Too large
// reads as infinity, too small as zero. Returns how many characters were read
// (0 when `text` does not start with a number) and leaves `value` alone then.
std::size_t readDecimalPrefix(std::string_view text, double& value);

// The whole of `text` as one number, or nothing.
std::optional<double> readDecimal(std::string_view text);

// A finite, non-negative value rounded to `significant` digits (1 to 17), as
// d.ddd x 10^exponent: the digits with trailing zeros dropped (at least one
// digit), and the exponent of the first one. 0 gives "0" and exponent 0.
struct SignificantDigits {
    std::array<char, 17> digits{};
    std::size_t count = 0;
    int exponent = 0;
    std::string_view view() const { return {digits.data(), count}; }
};
SignificantDigits significantDigits(double magnitude, int significant);

// Fixed notation with exactly `decimals` digits after the point ("-0.50",
// "3.000"); non-finite values give "0".
std::string fixedDecimal(double value, int decimals);

}  // namespace zylen
