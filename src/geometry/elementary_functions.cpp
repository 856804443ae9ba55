#include "geometry/elementary_functions.hpp"

#include "geometry/double_double.hpp"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace zylen::math {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---- sin, cos, tan ------------------------------------------------------------
// The argument is reduced to r = x - n·π/2 with |r| <= π/4, as a head and a
// tail, with π/2 split into 33-bit parts so that n times each part is exact
// (Cody and Waite); minimax polynomials on [-π/4, π/4] finish (the
// coefficients of the freely distributable fdlibm).

constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kHalfPi1 = 1.57079632673412561417e+00;   // first 33 bits of π/2
constexpr double kHalfPi2 = 6.07710050630396597660e-11;   // next 33 bits
constexpr double kHalfPi2Tail = 2.02226624879595063154e-21;  // π/2 - kHalfPi1 - kHalfPi2
constexpr double kHalfPi3 = 2.02226624871116645580e-21;   // next 33 bits
constexpr double kHalfPi3Tail = 8.47842766036889956997e-32;  // the rest
constexpr double kExactReduction = 1.6e6;  // n < 2^20: n times a 33-bit part is exact

struct Reduced {
    int quadrant = 0;  // n mod 4
    double head = 0, tail = 0;
};

Reduced reduce(double x) {
    Reduced out;
    if (std::fabs(x) <= std::numbers::pi / 4) {
        out.head = x;
        return out;
    }
    if (std::fabs(x) >= kExactReduction) {
        // Rare and far out: fmod is exact, 2π rounded is not, so the result
        // is only near; it is the same on every build.
        x = std::fmod(x, 2 * std::numbers::pi);
    }
    const double n = dd::roundToInteger(x * kTwoOverPi);
    double r = x - n * kHalfPi1;
    double w = n * kHalfPi2;
    double t = r;
    r = t - w;
    w = n * kHalfPi2Tail - ((t - r) - w);
    t = r;
    w = n * kHalfPi3;
    r = t - w;
    w = n * kHalfPi3Tail - ((t - r) - w);
    out.head = r - w;
    out.tail = (r - out.head) - w;
    out.quadrant = static_cast<int>(static_cast<long long>(n) & 3);
    return out;
}

// sin(x + y) for |x| <= π/4, y the tail of x.
double sinKernel(double x, double y) {
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x| <= π/4.
double cosKernel(double x, double y) {
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double w = z * z;
    const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    const double hz = 0.5 * z;
    const double one = 1.0 - hz;
    return one + (((1.0 - one) - hz) + (z * r - x * y));
}

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (std::fabs(x) < 0x1p-27) return x;
    const Reduced r = reduce(x);
    switch (r.quadrant) {
        case 0: return sinKernel(r.head, r.tail);
        case 1: return cosKernel(r.head, r.tail);
        case 2: return -sinKernel(r.head, r.tail);
        default: return -cosKernel(r.head, r.tail);
    }
}

double cos(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (std::fabs(x) < 0x1p-27) return 1.0;
    const Reduced r = reduce(x);
    switch (r.quadrant) {
        case 0: return cosKernel(r.head, r.tail);
        case 1: return -sinKernel(r.head, r.tail);
        case 2: return -cosKernel(r.head, r.tail);
        default: return sinKernel(r.head, r.tail);
    }
}

SineAndCosine sinCos(double x) {
    if (!std::isfinite(x)) return {kNaN, kNaN};
    if (std::fabs(x) < 0x1p-27) return {x, 1.0};
    const Reduced r = reduce(x);
    const double s = sinKernel(r.head, r.tail), c = cosKernel(r.head, r.tail);
    switch (r.quadrant) {
        case 0: return {s, c};
        case 1: return {c, -s};
        case 2: return {-s, -c};
        default: return {-c, s};
    }
}

double tan(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (std::fabs(x) < 0x1p-27) return x;
    const Reduced r = reduce(x);
    const double s = sinKernel(r.head, r.tail), c = cosKernel(r.head, r.tail);
    return r.quadrant % 2 == 0 ? s / c : -c / s;
}

double atan(double x) {
    // Four ranges around 0.5, 1, 1.5 and infinity, each with atan of its
    // centre as head and tail, then an odd polynomial (fdlibm's coefficients).
    constexpr double kHigh[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                9.82793723247329054082e-01, 1.57079632679489655800e+00};
    constexpr double kLow[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                               1.39033110312309984516e-17, 6.12323399573676603587e-17};
    constexpr double aT[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
                             -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                             6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
                             -3.65315727442169155270e-02, 1.62858201153657823623e-02};
    if (std::isnan(x)) return x;
    const bool negative = std::signbit(x);
    double a = std::fabs(x);
    if (a >= 0x1p66) return negative ? -(kHigh[3] + kLow[3]) : kHigh[3] + kLow[3];
    int range = -1;
    if (a < 0.4375) {
        if (a < 0x1p-27) return x;
    } else if (a < 0.6875) {
        range = 0;
        a = (2.0 * a - 1.0) / (2.0 + a);
    } else if (a < 1.1875) {
        range = 1;
        a = (a - 1.0) / (a + 1.0);
    } else if (a < 2.4375) {
        range = 2;
        a = (a - 1.5) / (1.0 + 1.5 * a);
    } else {
        range = 3;
        a = -1.0 / a;
    }
    const double z = a * a;
    const double w = z * z;
    const double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    if (range < 0) return (negative ? -1 : 1) * (a - a * (s1 + s2));
    const double result = kHigh[range] - ((a * (s1 + s2) - kLow[range]) - a);
    return negative ? -result : result;
}

double hypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y)) return kInfinity;
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    double a = std::fabs(x), b = std::fabs(y);
    if (a < b) std::swap(a, b);
    if (b == 0) return a;
    // Scaled by a power of two (exact) so that the squares neither overflow
    // nor vanish; the sum of squares exactly as a double-double, its root
    // with one Newton correction.
    const int e = dd::binaryExponent(a) + 1;  // a = m·2^e, m in [0.5, 1)
    a = dd::scaleByPowerOfTwo(a, -e);
    b = dd::scaleByPowerOfTwo(b, -e);
    const dd::Twin sum = dd::add(dd::exactProduct(a, a), dd::exactProduct(b, b));
    const double root = std::sqrt(sum.hi);
    const dd::Twin square = dd::exactProduct(root, root);
    const double correction = ((sum.hi - square.hi) - square.lo + sum.lo) / (2 * root);
    return dd::scaleByPowerOfTwo(root + correction, e);
}

}  // namespace zylen::math
