// pow(x, y) = exp(y·log x), both halves by table and a short polynomial, in
// double-double where the rounding matters: within one unit in the last
// place and nearly always correctly rounded. The tables are filled by the
// compiler from slow but exact series, so no build depends on a library's log
// or exp, and each build's tables hold the same bits.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "geometry/double_double.hpp"
#include "geometry/elementary_functions.hpp"

namespace zylen::math {

namespace {

using dd::Twin;

constexpr Twin kLn2 = {6.93147180559945286227e-01, 2.31904681384629955842e-17};

// ---- The series the tables are made from (compile time only).

// log m for m in [0.5, 2]: m brought into [√½, √2), then 2·atanh(s),
// s = (m-1)/(m+1), |s| < 0.172, by its series.
constexpr Twin seriesLog(double m) {
    int e = 0;
    if (m < std::numbers::sqrt2 / 2) {
        m *= 2;
        e = -1;
    } else if (m > std::numbers::sqrt2) {
        m /= 2;
        e = 1;
    }
    const Twin s = dd::divide({m - 1, 0}, dd::exactSum(m, 1));  // m - 1 is exact here
    const Twin s2 = dd::multiply(s, s);
    Twin sum{0, 0};
    for (int k = 27; k >= 1; k -= 2) sum = dd::add(dd::multiply(sum, s2), dd::divide({1, 0}, {static_cast<double>(k), 0}));
    return dd::add(dd::multiply(kLn2, {static_cast<double>(e), 0}), dd::multiply(dd::multiply(sum, s), {2, 0}));
}

// exp t for |t| < 1: t/256 by its Taylor series, squared 8 times.
constexpr Twin seriesExp(Twin t) {
    const Twin r = dd::multiply(t, {1.0 / 256, 0});
    Twin sum{1, 0};
    for (int n = 14; n >= 1; --n) sum = dd::add({1, 0}, dd::divide(dd::multiply(sum, r), {static_cast<double>(n), 0}));
    for (int i = 0; i < 8; ++i) sum = dd::multiply(sum, sum);
    return sum;
}

// ---- log: x = 2^k·z, z in [1, 2) falls into one of 128 intervals of width
// 1/128; with c near its middle, log x = k·log 2 - log(1/c) + log(z/c), and
// z/c - 1 is within 2^-8 of 0.

constexpr int kLogTableBits = 7;
constexpr int kLogTableSize = 1 << kLogTableBits;
// 1/c has 21 bits and the head of z 32, so their product is exact.
constexpr int kInverseBits = 21;
constexpr int kHeadDroppedBits = 21;  // of z's 52 fraction bits

struct LogEntry {
    double inverse = 0;  // 1/c, 21 bits
    Twin logOfC;         // log c = -log(1/c), exactly for the rounded 1/c
};

constexpr std::array<LogEntry, kLogTableSize> makeLogTable() {
    std::array<LogEntry, kLogTableSize> table{};
    for (int i = 0; i < kLogTableSize; ++i) {
        const double c = 1 + (i + 0.5) / kLogTableSize;
        const double unit = dd::powerOfTwo(dd::binaryExponent(1 / c) - (kInverseBits - 1));
        const double inverse = dd::roundToInteger((1 / c) / unit) * unit;
        const Twin log = seriesLog(inverse);
        table[static_cast<std::size_t>(i)] = {inverse, {-log.hi, -log.lo}};
    }
    return table;
}
constexpr std::array<LogEntry, kLogTableSize> kLogTable = makeLogTable();

// log 2 split so that k·kLn2Head is exact for every exponent k (11 bits).
constexpr double kLn2Head = dd::leadingBits(kLn2.hi, 11);
constexpr double kLn2Tail = (kLn2.hi - kLn2Head) + kLn2.lo;

// log x as a double-double for a finite x > 0.
Twin logOf(double x) {
    int k = 0;
    if (x < std::numeric_limits<double>::min()) {
        x *= dd::powerOfTwo(dd::kMantissaBits);
        k = -dd::kMantissaBits;
    }
    const auto bits = dd::bitCast<std::uint64_t>(x);
    k += static_cast<int>(bits >> dd::kMantissaBits) - dd::kExponentBias;
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << dd::kMantissaBits) - 1;
    const double z = dd::bitCast<double>((bits & kFraction) | (std::uint64_t{dd::kExponentBias} << dd::kMantissaBits));
    const LogEntry& entry = kLogTable[(bits >> (dd::kMantissaBits - kLogTableBits)) & (kLogTableSize - 1)];

    // r = z/c - 1 as a double-double: the head's product is exact, and so is
    // its difference from 1, which is near.
    const double zHead = dd::leadingBits(z, kHeadDroppedBits);
    const Twin r = dd::exactSum(zHead * entry.inverse - 1, (z - zHead) * entry.inverse);
    // log(1 + r) = r - r²/2 + r³·(1/3 - r/4 + …); the cube's part needs no double-double.
    Twin square = dd::exactProduct(r.hi, r.hi);
    square.lo += 2 * r.hi * r.lo;
    const double h = r.hi;
    const double cubePart =
        square.hi * h *
        (1.0 / 3 + h * (-1.0 / 4 + h * (1.0 / 5 + h * (-1.0 / 6 + h * (1.0 / 7 + h * (-1.0 / 8 + h * (1.0 / 9)))))));
    const Twin head = dd::quickSum(r.hi, -0.5 * square.hi);
    const double tail = head.lo + r.lo - 0.5 * square.lo + cubePart;

    const Twin exponentAndTable = dd::exactSum(k * kLn2Head, entry.logOfC.hi);
    const Twin sum = dd::exactSum(exponentAndTable.hi, head.hi);
    return dd::exactSum(sum.hi, sum.lo + exponentAndTable.lo + entry.logOfC.lo + k * kLn2Tail + tail);
}

// ---- exp: t = (128m + j)·log 2/128 + r with |r| <= log 2/256, so
// exp t = 2^m · 2^(j/128) · exp r.

constexpr int kExpTableBits = 7;
constexpr int kExpTableSize = 1 << kExpTableBits;

constexpr std::array<Twin, kExpTableSize> makeExpTable() {
    std::array<Twin, kExpTableSize> table{};
    for (int j = 0; j < kExpTableSize; ++j)
        table[static_cast<std::size_t>(j)] = seriesExp(dd::multiply(kLn2, {static_cast<double>(j) / kExpTableSize, 0}));
    return table;
}
constexpr std::array<Twin, kExpTableSize> kExpTable = makeExpTable();

// log 2/128 split so that n·kStepHead is exact for every |n| < 2^18.
constexpr double kStepHead = dd::leadingBits(kLn2.hi / kExpTableSize, 18);
constexpr double kStepTail = (kLn2.hi / kExpTableSize - kStepHead) + kLn2.lo / kExpTableSize;

// exp t for |t.hi| <= 746, rounded once (twice for a subnormal result).
double expOf(Twin t) {
    const double n = dd::roundToInteger(t.hi * (kExpTableSize / kLn2.hi));
    // t.hi and n·kStepHead are within a factor of two: their difference is exact.
    const Twin r = dd::exactSum(t.hi - n * kStepHead, t.lo - n * kStepTail);
    const double h = r.hi;
    // exp r - 1 - r, to r⁶/720.
    const double rest = h * h * (0.5 + h * (1.0 / 6 + h * (1.0 / 24 + h * (1.0 / 120 + h * (1.0 / 720)))));
    const auto steps = static_cast<std::int64_t>(n);
    const Twin& power = kExpTable[static_cast<std::size_t>(steps & (kExpTableSize - 1))];
    // power · (1 + h + low): the large product exactly, the small ones plain.
    const double low = r.lo + rest + h * r.lo;
    const Twin product = dd::exactProduct(power.hi, h);
    const Twin sum = dd::quickSum(power.hi, product.hi);
    const double value = sum.hi + (sum.lo + product.lo + power.hi * low + power.lo * (1 + h));
    const auto m = static_cast<int>(steps >> kExpTableBits);  // floor
    constexpr int kLowestNormal = 1 - dd::kExponentBias;
    constexpr int kSubnormalShift = 64;
    if (m < kLowestNormal) return (value * dd::powerOfTwo(m + kSubnormalShift)) * dd::powerOfTwo(-kSubnormalShift);
    return dd::scaleByPowerOfTwo(value, m);
}

bool isOddInteger(double y) { return std::fabs(y) < 9007199254740992.0 && std::fmod(y, 2.0) != 0 && y == std::trunc(y); }

// Beyond these exp t overflows or rounds to 0.
constexpr double kOverflow = 709.8;
constexpr double kUnderflow = -745.2;

}  // namespace

double pow(double x, double y) {
    if (y == 0) return 1;
    if (x == 1) return 1;
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    if (std::isinf(x) || std::isinf(y) || x == 0) return std::pow(x, y);  // exact special values
    double sign = 1;
    if (x < 0) {
        if (y != std::trunc(y)) return std::numeric_limits<double>::quiet_NaN();
        if (isOddInteger(y)) sign = -1;
        x = -x;
    }
    const Twin log = logOf(x);
    // Decided on the plain product first: a huge exponent makes the exact
    // product's parts overflow into NaN, which must never reach expOf's
    // conversion to an integer.
    const double estimate = log.hi * y;
    if (estimate > 710) return sign * std::numeric_limits<double>::infinity();
    if (estimate < -746) return sign * 0.0;
    Twin t = dd::exactProduct(y, log.hi);
    t = dd::quickSum(t.hi, t.lo + y * log.lo);
    if (t.hi > kOverflow) return sign * std::numeric_limits<double>::infinity();
    if (t.hi < kUnderflow) return sign * 0.0;
    return sign * expOf(t);
}

}  // namespace zylen::math
