#pragma once
// A second evaluator of the formula grammar, written the plain way, to compare
// the evaluator with: the text is cut at its operators, and each operator
// character is one level of a recursive descent, loosest first ("+", "-",
// "*", "/", "^"), each level grouping from the left. It reads its operands by
// itself too: blanks, one name character, blanks, a decimal number rounded to
// a whole number, halves to even.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/elementary_functions.hpp"

namespace zylen::testing {

class SimpleFormula {
public:
    // `numbers[i]` is the value of number i.
    explicit SimpleFormula(std::vector<double> numbers) : numbers_(std::move(numbers)) {}

    std::optional<double> value(std::string_view text) const {
        std::vector<std::string_view> operands;
        std::vector<char> operators;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && std::string_view(kLevels).find(text[i]) == std::string_view::npos) continue;
            operands.push_back(text.substr(start, i - start));
            if (i < text.size()) operators.push_back(text[i]);
            start = i + 1;
        }
        // The working storage holds 25 operands with their intermediate results.
        if (operands.size() > kMostOperands) return std::nullopt;
        std::vector<double> values;
        for (std::string_view operand : operands) {
            const std::optional<long> index = operandIndex(operand);
            if (!index || *index >= static_cast<long>(numbers_.size())) return std::nullopt;
            values.push_back(numbers_[static_cast<std::size_t>(*index)]);
        }
        const double v = level(0, 0, operands.size() - 1, values, operators);
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    }

private:
    static constexpr const char* kLevels = "+-*/^";
    static constexpr std::size_t kMostOperands = 25;
    std::vector<double> numbers_;

    // Operands first..last joined by their operators, at operator level `depth`
    // and above: split at the last operator of this level, so that the left
    // part takes the earlier ones first.
    static double level(std::size_t depth, std::size_t first, std::size_t last, const std::vector<double>& values,
                        const std::vector<char>& operators) {
        if (depth == std::string_view(kLevels).size()) return values[first];
        const char op = kLevels[depth];
        for (std::size_t k = last; k > first; --k) {
            if (operators[k - 1] != op) continue;
            return apply(op, level(depth, first, k - 1, values, operators), level(depth + 1, k, last, values, operators));
        }
        return level(depth + 1, first, last, values, operators);
    }

    static double apply(char op, double a, double b) {
        switch (op) {
            case '+': return a + b;
            case '-': return a - b;
            case '*': return a * b;
            case '/': return std::fabs(b) < 0.01 ? 0 : a / b;  // a divisor below 0.01 gives 0
            default: return math::pow(a, b);
        }
    }

    static std::optional<long> operandIndex(std::string_view operand) {
        std::size_t i = operand.find_first_not_of(' ');
        if (i == std::string_view::npos) return std::nullopt;
        ++i;  // the name, and the continuation bytes of a longer character
        while (i < operand.size() && (static_cast<unsigned char>(operand[i]) & 0xC0) == 0x80) ++i;
        while (i < operand.size() && operand[i] == ' ') ++i;
        std::string number;
        while (i < operand.size() && std::isdigit(static_cast<unsigned char>(operand[i]))) number += operand[i++];
        if (i < operand.size() && operand[i] == '.') {
            number += operand[i++];
            while (i < operand.size() && std::isdigit(static_cast<unsigned char>(operand[i]))) number += operand[i++];
        }
        if (number.find_first_of("0123456789") == std::string::npos) return std::nullopt;
        const double value = std::strtod(number.c_str(), nullptr);
        if (value > 1e9) return std::nullopt;
        return static_cast<long>(std::nearbyint(value));
    }
};

}  // namespace zylen::testing
