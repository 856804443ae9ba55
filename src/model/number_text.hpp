#pragma once
// Decimal texts of numbers, as the derived names, the data view, the number
// list and the construction file write them, and the reading of typed numbers.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zylen {

// A leading blank for zero and positive values and "-" for negative ones, "."
// as separator, no 0 before the point below 1, at most 15 significant digits,
// exponent form ("1E+20", "1.5E-05") for very large and very small magnitudes.
// Non-finite values never reach here from the tables; they are written as " 0".
std::string numberText(double value);
std::string numberText(int value);

// The same texts in a fixed buffer, for drawing that runs at every drag step
// and must not allocate.
struct NumberChars {
    std::array<char, 32> bytes{};
    std::size_t size = 0;
    std::string_view view() const { return {bytes.data(), size}; }
};
NumberChars numberChars(double value);
NumberChars numberChars(int value);

// The value of the longest leading part of `text` that reads as a decimal
// number (sign, digits, point, exponent), blanks skipped; 0 when there is none.
// "2.5cm" -> 2.5, "abc" -> 0, "" -> 0.
double leadingNumber(std::string_view text);

}  // namespace zylen
