#pragma once
// sin, cos, tan, atan, pow and hypot computed by our own code from + - * /
// and sqrt alone, so that every build gets the same bits: the C libraries of
// the desktop and of the WebAssembly build round some results differently in
// the last place, and a figure must compute, save and show the same numbers
// in both. Accuracy: within one unit in the last place (tan three) of the exact
// value; sin, cos and tan reduce arguments exactly up to |x| < 1.6e6.
namespace zylen::math {

double sin(double x);
double cos(double x);
double tan(double x);
// sin x and cos x with one reduction of x: the same bits as each alone.
struct SineAndCosine {
    double sin = 0, cos = 0;
};
SineAndCosine sinCos(double x);
double atan(double x);
double pow(double x, double y);
double hypot(double x, double y);

}  // namespace zylen::math
