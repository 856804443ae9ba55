#pragma once
// Double-double arithmetic and exact power-of-two scaling, the tools of our
// elementary functions. A `Twin` is a value hi + lo with |lo| <= ulp(hi)/2:
// about 106 bits. Everything is plain + - * / on doubles, so every build
// rounds alike, and constexpr, so that tables are computed by the compiler.
#include <cstdint>

namespace zylen::math::dd {

struct Twin {
    double hi = 0, lo = 0;
};

constexpr Twin quickSum(double a, double b) {  // |a| >= |b| (or a = 0)
    const double s = a + b;
    return {s, b - (s - a)};
}

constexpr Twin exactSum(double a, double b) {  // Knuth
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Veltkamp's split: a = hi + lo, each with 26 bits, so their products are exact.
constexpr Twin split(double a) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double t = kSplitter * a;
    const double hi = t - (t - a);
    return {hi, a - hi};
}

constexpr Twin exactProduct(double a, double b) {  // Dekker
    const double p = a * b;
    const Twin sa = split(a), sb = split(b);
    return {p, ((sa.hi * sb.hi - p) + sa.hi * sb.lo + sa.lo * sb.hi) + sa.lo * sb.lo};
}

constexpr Twin add(Twin a, Twin b) {
    Twin s = exactSum(a.hi, b.hi);
    const Twin t = exactSum(a.lo, b.lo);
    s.lo += t.hi;
    s = quickSum(s.hi, s.lo);
    s.lo += t.lo;
    return quickSum(s.hi, s.lo);
}

constexpr Twin multiply(Twin a, Twin b) {
    Twin p = exactProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return quickSum(p.hi, p.lo);
}

constexpr Twin divide(Twin a, Twin b) {
    const double q1 = a.hi / b.hi;
    Twin r = add(a, multiply(b, {-q1, 0}));
    const double q2 = r.hi / b.hi;
    r = add(r, multiply(b, {-q2, 0}));
    const double q3 = r.hi / b.hi;
    return add(quickSum(q1, q2), {q3, 0});
}

// ---- Bits of a double.

// std::bit_cast, which the WebAssembly build's library lacks.
template <typename To, typename From>
constexpr To bitCast(From from) {
    return __builtin_bit_cast(To, from);
}

constexpr int kExponentBias = 1023;
constexpr int kMantissaBits = 52;

// 2^e for -1074 <= e <= 1023, exactly (below -1022 a subnormal).
constexpr double powerOfTwo(int e) {
    constexpr int kLowestNormal = 1 - kExponentBias;
    if (e < kLowestNormal) return bitCast<double>(std::uint64_t{1} << (e - kLowestNormal + kMantissaBits));
    return bitCast<double>(static_cast<std::uint64_t>(e + kExponentBias) << kMantissaBits);
}

// v·2^k rounded once, for -1074 <= k <= 2046 (beyond 1023 v·2^(k-1023) must
// be exact, as it is for a v that is small enough or a power of two).
constexpr double scaleByPowerOfTwo(double v, int k) {
    constexpr int kHighest = kExponentBias;
    if (k > kHighest) return v * powerOfTwo(k - kHighest) * powerOfTwo(kHighest);
    return v * powerOfTwo(k);
}

// floor(log2 x) for a finite x > 0, subnormals included.
constexpr int binaryExponent(double x) {
    constexpr double kTwo54 = 18014398509481984.0;
    const auto field = static_cast<int>(bitCast<std::uint64_t>(x) >> kMantissaBits);
    if (field == 0) return binaryExponent(x * kTwo54) - 54;
    return field - kExponentBias;
}

// x with its `bits` lowest mantissa bits cleared: the leading bits, exactly.
constexpr double leadingBits(double x, int bits) {
    return bitCast<double>(bitCast<std::uint64_t>(x) & ~((std::uint64_t{1} << bits) - 1));
}

// x rounded to the nearest integer, ties to even, for |x| < 2^51, without
// the library's call: adding 1.5·2^52 leaves no fraction bits to round.
constexpr double roundToInteger(double x) {
    constexpr double kShifter = 6755399441055744.0;  // 1.5 · 2^52
    return (x + kShifter) - kShifter;
}

}  // namespace zylen::math::dd
