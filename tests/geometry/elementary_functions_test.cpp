// Our own elementary functions against the host's C library: over random
// arguments in the ranges the figures use and beyond, within the accuracy
// they promise; and the special values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

#include "geometry/elementary_functions.hpp"

namespace zylen {
namespace {

// Distance in units in the last place between two finite doubles of one sign.
std::uint64_t ulps(double a, double b) {
    // Equal values, including +0 against -0, are 0 apart.
    if (a == b) return 0;
    // Opposite signs give the largest count, so every tolerance fails.
    if (std::signbit(a) != std::signbit(b)) return std::numeric_limits<std::uint64_t>::max();
    // Finite doubles of one sign are ordered like their bit patterns read as integers. So the
    // difference of the patterns counts the representable doubles between them: 1.0 and the next
    // double above it are 1 apart.
    const auto ia = std::bit_cast<std::int64_t>(std::fabs(a)), ib = std::bit_cast<std::int64_t>(std::fabs(b));
    return static_cast<std::uint64_t>(ia > ib ? ia - ib : ib - ia);
}

// One function with its host counterpart, the uniform range its arguments are drawn from, and the
// distance in ulps it may miss by.
struct UnaryCase {
    const char* name;
    double (*ours)(double);
    double (*host)(double);
    double lowest, highest;
    std::uint64_t allowedUlps;
};

// The host functions are wrapped in captureless lambdas because the overloaded std functions have
// no single address, while the lambdas convert to plain function pointers. The fixed seed repeats
// the same arguments on every run. ASSERT stops the test at the first argument out of tolerance
// and prints it.
TEST(ElementaryFunctions, OneArgumentWithinTheirAccuracyOfTheHost) {
    const UnaryCase cases[] = {
        {"sin, one turn", math::sin, [](double x) { return std::sin(x); }, -7, 7, 1},
        {"sin, far", math::sin, [](double x) { return std::sin(x); }, -1e6, 1e6, 1},
        {"cos, one turn", math::cos, [](double x) { return std::cos(x); }, -7, 7, 1},
        {"cos, far", math::cos, [](double x) { return std::cos(x); }, -1e6, 1e6, 1},
        {"tan", math::tan, [](double x) { return std::tan(x); }, -1e4, 1e4, 3},
        {"atan, near 0", math::atan, [](double x) { return std::atan(x); }, -3, 3, 1},
        {"atan, far", math::atan, [](double x) { return std::atan(x); }, -1e8, 1e8, 1},
    };
    std::mt19937_64 rng(7);
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::uniform_real_distribution<double> argument(c.lowest, c.highest);
        for (int i = 0; i < 100000; ++i) {
            const double x = argument(rng);
            ASSERT_LE(ulps(c.ours(x), c.host(x)), c.allowedUlps) << "x = " << x;
        }
    }
}

// Tiny arguments must come back exact: sin(1e-300) is the argument itself and cos gives 1. The
// sine keeps the sign of -0. Multiples of the rounded pi/2 are not exact zeros of sin or cos, so
// they are compared with the host by ulps rather than with 0.
TEST(ElementaryFunctions, SinAndCosOfTheSmallAndTheMultiplesOfAQuarterTurn) {
    EXPECT_EQ(math::sin(1e-300), 1e-300);
    EXPECT_EQ(math::cos(1e-300), 1.0);
    EXPECT_TRUE(std::signbit(math::sin(-0.0)));
    for (int k = -8; k <= 8; ++k) {
        const double x = k * std::numbers::pi / 2;
        SCOPED_TRACE(k);
        EXPECT_LE(ulps(math::sin(x), std::sin(x)), 1u);
        EXPECT_LE(ulps(math::cos(x), std::cos(x)), 1u);
    }
    EXPECT_TRUE(std::isnan(math::sin(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(math::tan(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(math::atan(std::numeric_limits<double>::infinity()), std::numbers::pi / 2);
}

// The combined call must give exactly the bits of the separate calls. Comparing bit patterns also
// tells +0 from -0, which == would not. Even i draws arguments up to 2e6, odd i arguments within
// ±7.
TEST(ElementaryFunctions, SineAndCosineTogetherAreEachAlone) {
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> near(-7, 7), far(-2e6, 2e6);
    for (int i = 0; i < 100000; ++i) {
        const double x = i % 2 ? near(rng) : far(rng);
        const math::SineAndCosine both = math::sinCos(x);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(both.sin), std::bit_cast<std::uint64_t>(math::sin(x))) << x;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(both.cos), std::bit_cast<std::uint64_t>(math::cos(x))) << x;
    }
    for (const double x : {0.0, -0.0, 1e-300, std::numbers::pi / 2, -std::numbers::pi, 1e300}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(math::sinCos(x).sin), std::bit_cast<std::uint64_t>(math::sin(x)));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(math::sinCos(x).cos), std::bit_cast<std::uint64_t>(math::cos(x)));
    }
    // NaN is checked by isnan, since a bit comparison of NaNs would depend on their payload.
    EXPECT_TRUE(std::isnan(math::sinCos(std::numeric_limits<double>::infinity()).cos));
}

// Random bases in [0, 100), with exponents alternating between ±60 and ±3.
TEST(ElementaryFunctions, PowWithinOneUlpOfTheHost) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> base(0, 100), exponent(-60, 60), small(-3, 3);
    for (int i = 0; i < 100000; ++i) {
        const double x = base(rng), y = i % 2 ? exponent(rng) : small(rng);
        ASSERT_LE(ulps(math::pow(x, y), std::pow(x, y)), 1u) << x << " ^ " << y;
    }
    const struct {
        double x, y;
    } special[] = {{2, 10}, {-2, 3}, {-2, 2}, {-8, 1.0 / 3}, {0, 2}, {0, -1}, {10, 400}, {10, -400},
                   {-10, 301}, {1, std::numeric_limits<double>::quiet_NaN()}, {3, 0}, {1.5, 1e-300},
                   // Exponents whose product with the logarithm is beyond every double.
                   {10, 1e305}, {10, -1e305}, {0.5, 1e305}, {0.5, -1e305}, {-10, 1e305}, {-10, -1e305},
                   {1e300, 1e300}, {1.0000000000000002, 1e308}, {0.9999999999999999, 1e308}, {2, 1e19},
                   {2, -1e19}};
    // Where the host gives NaN, ours must too. Otherwise the two must be equal, infinities
    // included, since equal values are 0 apart.
    for (const auto& c : special) {
        SCOPED_TRACE(::testing::Message() << c.x << " ^ " << c.y);
        const double ours = math::pow(c.x, c.y), host = std::pow(c.x, c.y);
        if (std::isnan(host)) {
            EXPECT_TRUE(std::isnan(ours));
        } else {
            EXPECT_LE(ulps(ours, host), 0u);
        }
    }
}

// Every fourth x is scaled by 2 to a power in [-1000, 1000], so squaring it would overflow or
// underflow; the result must still be within 1 ulp.
TEST(ElementaryFunctions, HypotWithinOneUlpOfTheHostWithoutOverflow) {
    std::mt19937_64 rng(13);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    std::uniform_int_distribution<int> scale(-1000, 1000);
    for (int i = 0; i < 100000; ++i) {
        const double x = std::ldexp(coordinate(rng), i % 4 == 0 ? scale(rng) : 0);
        const double y = coordinate(rng);
        ASSERT_LE(ulps(math::hypot(x, y), std::hypot(x, y)), 1u) << x << ", " << y;
    }
    EXPECT_EQ(math::hypot(3, 4), 5);
    EXPECT_EQ(math::hypot(-0.0, 0.0), 0);
    EXPECT_EQ(math::hypot(1e300, 1e300), std::hypot(1e300, 1e300));
    // Following the C standard, an infinite argument gives infinity even when the other is NaN.
    EXPECT_EQ(math::hypot(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace zylen
