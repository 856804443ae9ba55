#pragma once
// Code built for SSE (all of ours) runs up to 2.5 times slower while the upper
// halves of the AVX registers still hold what some library's AVX code left
// there without clearing them: Qt's image fill does, and a replay after it
// measured 1.2 µs instead of 0.45 µs. Clearing them costs one instruction, so
// the image surface clears them after Qt's fill, and a drag step (which follows
// whatever the window painted since the last one) begins with it, on
// processors that have AVX.
namespace zylen {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) inline void zeroUpperHalves() { __builtin_ia32_vzeroupper(); }
inline void clearVectorState() {
    if (__builtin_cpu_supports("avx")) zeroUpperHalves();
}
#else
inline void clearVectorState() {}
#endif

}  // namespace zylen
