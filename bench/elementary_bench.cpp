// Our elementary functions against the C library's, one call per iteration
// over arguments of the ranges figures use (angles of a few turns, bases and
// exponents of formulas and complex powers, coordinates).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "geometry/elementary_functions.hpp"

namespace {

using namespace zylen;

constexpr std::size_t kArguments = 1024;  // a power of two: the index wraps with a mask

std::vector<double> uniform(double lowest, double highest, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> d(lowest, highest);
    std::vector<double> v(kArguments);
    for (double& x : v) x = d(rng);
    return v;
}

template <typename Function>
void unary(benchmark::State& state, Function f, double lowest, double highest) {
    const std::vector<double> xs = uniform(lowest, highest, 1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(xs[i]));
        i = (i + 1) & (kArguments - 1);
    }
}

template <typename Function>
void binary(benchmark::State& state, Function f, double lowest, double highest, double lowestY, double highestY) {
    const std::vector<double> xs = uniform(lowest, highest, 1), ys = uniform(lowestY, highestY, 2);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(xs[i], ys[i]));
        i = (i + 1) & (kArguments - 1);
    }
}

// Ours and the library's side by side under one name each.
#define ZYLEN_UNARY(name, lowest, highest)                                                                   \
    void BM_Ours_##name(benchmark::State& s) { unary(s, [](double x) { return math::name(x); }, lowest, highest); } \
    void BM_Library_##name(benchmark::State& s) { unary(s, [](double x) { return std::name(x); }, lowest, highest); } \
    BENCHMARK(BM_Ours_##name);                                                                               \
    BENCHMARK(BM_Library_##name)

ZYLEN_UNARY(sin, -7, 7);
ZYLEN_UNARY(cos, -7, 7);
ZYLEN_UNARY(tan, -1.5, 1.5);
ZYLEN_UNARY(atan, -20, 20);

// Both at once: the compiler joins the library's two calls into one sincos.
void BM_Ours_sinCos(benchmark::State& s) {
    unary(s, [](double x) { const math::SineAndCosine t = math::sinCos(x); return t.sin + t.cos; }, -7, 7);
}
void BM_Library_sinCos(benchmark::State& s) {
    unary(s, [](double x) { return std::sin(x) + std::cos(x); }, -7, 7);
}
BENCHMARK(BM_Ours_sinCos);
BENCHMARK(BM_Library_sinCos);

#define ZYLEN_BINARY(name, lowest, highest, lowestY, highestY)                                               \
    void BM_Ours_##name(benchmark::State& s) {                                                               \
        binary(s, [](double x, double y) { return math::name(x, y); }, lowest, highest, lowestY, highestY);  \
    }                                                                                                        \
    void BM_Library_##name(benchmark::State& s) {                                                            \
        binary(s, [](double x, double y) { return std::name(x, y); }, lowest, highest, lowestY, highestY);   \
    }                                                                                                        \
    BENCHMARK(BM_Ours_##name);                                                                               \
    BENCHMARK(BM_Library_##name)

ZYLEN_BINARY(pow, 0.01, 100, -4, 4);
ZYLEN_BINARY(hypot, -50, 50, -50, 50);

}  // namespace
