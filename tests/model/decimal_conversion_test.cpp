// Decimal conversion: the texts every build must write byte for byte, and the
// numbers it must read bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "model/decimal_conversion.hpp"
#include "model/number_text.hpp"

namespace zylen {
namespace {

// The expected digits carry no trailing zeros. The exponent is that of the first digit, so 0.1 is
// "1" with exponent -1.
struct DigitsCase {
    const char* name;
    double value;
    const char* digits;
    int exponent;
};

// Makes gtest print a case by its name instead of dumping its bytes.
void PrintTo(const DigitsCase& c, std::ostream* os) { *os << c.name; }

class SignificantDigitsAt15 : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(SignificantDigitsAt15, RoundExactlyAndDropTrailingZeros) {
    const DigitsCase& c = GetParam();
    const SignificantDigits d = significantDigits(c.value, 15);
    EXPECT_EQ(d.view(), c.digits);
    EXPECT_EQ(d.exponent, c.exponent);
}

// Worked carry: 999999999999999.6 rounds its fifteenth nine up, and the carry runs through every
// digit to "1" with exponent 15.
INSTANTIATE_TEST_SUITE_P(
    HardCases, SignificantDigitsAt15,
    ::testing::Values(
        DigitsCase{"zero", 0.0, "0", 0},
        DigitsCase{"one tenth, not exact in binary", 0.1, "1", -1},
        DigitsCase{"0.1 plus 0.2", 0.30000000000000004, "3", -1},
        DigitsCase{"ten to the minus five", 1e-5, "1", -5},
        DigitsCase{"just below 1E+15 stays below", 999999999999999.4, "999999999999999", 14},
        DigitsCase{"just below 1E+15 rounds up to it", 999999999999999.6, "1", 15},
        DigitsCase{"1E+15", 1e15, "1", 15},
        DigitsCase{"exact tie rounds to the even 4", 123456789012344.5, "123456789012344", 14},
        DigitsCase{"exact tie rounds to the even 6", 123456789012345.5, "123456789012346", 14},
        DigitsCase{"sixteenth digit rounds down", 1.0000000000000049, "1", 0},
        DigitsCase{"smallest subnormal", 5e-324, "494065645841247", -324},
        DigitsCase{"smallest normal", 2.2250738585072014e-308, "22250738585072", -308},
        DigitsCase{"largest double", 1.7976931348623157e308, "179769313486232", 308}),
    [](const auto& info) {
        std::string name;
        // gtest accepts only letters, digits and underscores in parameter names, so every other
        // character becomes '_'.
        for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

struct TextCase {
    double value;
    const char* text;
};

TEST(NumberText, WritesTheHardCasesAtFifteenDigits) {
    // The first column is the sign: a blank for non-negative values, including -0.0. A leading
    // zero is dropped (" .0001"), and the exponent has at least two digits ("E-05").
    const TextCase cases[] = {
        {-0.0, " 0"},
        {1e-5, " 1E-05"},
        {1e-4, " .0001"},
        {999999999999999.4, " 999999999999999"},
        {999999999999999.6, " 1E+15"},
        {-1e15, "-1E+15"},
        {5e-324, " 4.94065645841247E-324"},
        {1.7976931348623157e308, " 1.79769313486232E+308"},
        {0.1 + 0.2, " .3"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberText(c.value), c.text);
    }
}

TEST(FixedDecimal, RoundsTheExactBinaryValue) {
    // fixedDecimal works from the exact binary value: 0.125 is an exact tie and goes to the even
    // "0.12", while 2.675 is stored slightly below and gives "2.67". NaN and infinity give "0".
    const TextCase cases[] = {
        {0.125, "0.12"},   // an exact tie: to the even digit
        {0.375, "0.38"},
        {2.675, "2.67"},   // below 2.675 in binary
        {-0.001, "-0.00"},
        {1e6, "1000000.00"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fixedDecimal(c.value, 2), c.text);
    }
    EXPECT_EQ(fixedDecimal(1.0 / 3.0, 3), "0.333");
}

struct ReadCase {
    const char* text;
    double value;
};

TEST(ReadDecimal, ReadsEveryDecimalFormToTheNearestDouble) {
    const ReadCase cases[] = {
        {"1", 1},
        {"-1", -1},
        {".5", 0.5},
        {"1.", 1},
        {"1.5E-05", 1.5e-5},
        {"1e20", 1e20},
        {"0.1", 0.1},
        {"4.9406564584124654e-324", 5e-324},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"1e-400", 0},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-0", -0.0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> read = readDecimal(c.text);
        ASSERT_TRUE(read.has_value());
        // Bit patterns are compared so that -0 is told apart from 0 and the nearest double is
        // checked exactly. Underflow still reads as +0, and overflow reads as infinity.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(c.value));
    }
}

TEST(ReadDecimal, RefusesWhatIsNotEntirelyOneNumber) {
    // Only text that is wholly one number is accepted: no sign '+', no blanks, no words, no hex,
    // no commas, no exponent without digits.
    for (const char* text : {"", "+1", " 1", "1 ", "inf", "-inf", "nan", "0x10", "1e", "-", ".", "e5", "1,5", "--1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readDecimal(text).has_value());
    }
}

TEST(ReadDecimalPrefix, CountsTheCharactersOfTheLeadingNumber) {
    const struct {
        const char* text;
        std::size_t length;
        double value;
    } cases[] = {
        {"2.5cm", 3, 2.5}, {"abc", 0, 7}, {"1e", 1, 1}, {"-.5x", 3, -0.5}, {"nan", 0, 7}, {"12", 2, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A prefix of zero length must leave the value as it was, so it starts at 7 and the
        // no-number cases expect 7.
        double value = 7;  // left alone when nothing is read
        // "1e" consumes only "1", because an exponent with no digits is not part of the number.
        EXPECT_EQ(readDecimalPrefix(c.text, value), c.length);
        EXPECT_EQ(value, c.value);
    }
}

// Random bit patterns: 17 digits read back to the same double, and 15 digits
// agree with the host's own exact formatting.
TEST(DecimalConversion, SeventeenDigitsReadBackAndFifteenAgreeWithTheHost) {
    // A fixed seed keeps the 200000 cases the same on every run.
    std::mt19937_64 rng(20261213);
    for (int i = 0; i < 200000; ++i) {
        const double v = std::fabs(std::bit_cast<double>(rng()));
        if (!std::isfinite(v) || v == 0) continue;
        const SignificantDigits d17 = significantDigits(v, 17);
        std::string text(d17.view());
        text += 'e';
        // The 'e' form needs the exponent of the last digit, so count - 1 is subtracted. For
        // example, digits "15" with first-digit exponent 0 give "15e-1".
        text += std::to_string(d17.exponent - static_cast<int>(d17.count) + 1);
        const std::optional<double> back = readDecimal(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(v)) << text;

        char host[40];
        // Scientific form with precision 14 gives 15 significant digits and an exponent of at
        // least two digits, the format rebuilt below.
        const auto end = std::to_chars(host, host + sizeof host, v, std::chars_format::scientific, 14).ptr;
        const SignificantDigits d15 = significantDigits(v, 15);
        std::string ours(1, d15.digits[0]);
        ours += '.';
        // significantDigits drops trailing zeros, so they are padded back to 15 digits before
        // comparing with the host's text.
        ours += std::string(d15.view().substr(1)) + std::string(15 - d15.count, '0');
        const int e = d15.exponent;
        ours += e < 0 ? "e-" : "e+";
        if (std::abs(e) < 10) ours += '0';
        ours += std::to_string(std::abs(e));
        ASSERT_EQ(ours, std::string(host, end));
    }
}

}  // namespace
}  // namespace zylen
