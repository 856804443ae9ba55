#pragma once
// The nested interaction modes; the top entry is the current mode.
#include <array>
#include <string_view>

#include "model/records.hpp"

namespace zylen {

using ModeCode = int16;

namespace mode {
constexpr ModeCode kStandard = 2;
constexpr ModeCode kDeform = 6;
constexpr ModeCode kLoading = 8;
constexpr ModeCode kSaving = 9;
constexpr ModeCode kPickDrag = 13;
constexpr ModeCode kPickMultiple = 14;
constexpr ModeCode kPickInput = 15;
constexpr ModeCode kRecompute = 16;
constexpr ModeCode kConstruct = 17;
constexpr ModeCode kFormulaInput = 21;
constexpr ModeCode kAddOnFigure = 25;  // a new point on a line or circle
constexpr ModeCode kPlacePoint = 28;
constexpr ModeCode kPickEdit = 40;
constexpr ModeCode kEditPoint = 42;
constexpr ModeCode kEditLine = 43;
constexpr ModeCode kEditCircle = 44;
constexpr ModeCode kBind = 51;
constexpr ModeCode kPickBindPoint = 52;
constexpr ModeCode kPickBindTarget = 53;
constexpr ModeCode kAnimate = 60;        // a point runs along its line or circle
constexpr ModeCode kPickAnimated = 61;   // choosing the point that runs
constexpr ModeCode kCheckRelation = 62;  // choosing the objects of a relation to check
constexpr ModeCode kPickRelation = 63;

// The modes in which a pick offers candidates to the mouse and the keys.
constexpr bool isPick(ModeCode m) {
    return m == kPickDrag || m == kPickMultiple || m == kPickInput || m == kPickEdit || m == kPickBindPoint ||
           m == kPickBindTarget || m == kPickAnimated || m == kPickRelation;
}
}  // namespace mode

class ModeStack {
public:
    static constexpr int kTopmost = 100;

    // Entry 0 holds the base mode 2 and is never popped; start-up pushes 2 once.
    ModeStack();

    // False (and nothing pushed) when the stack is full; the caller beeps.
    bool push(ModeCode code);
    void pop();  // at the bottom nothing happens
    ModeCode current() const { return entries_[static_cast<std::size_t>(top_)]; }
    int top() const { return top_; }
    ModeCode entry(int i) const { return entries_[static_cast<std::size_t>(i)]; }

private:
    std::array<ModeCode, kTopmost + 1> entries_{};
    int top_ = 0;
};

// Status text of a mode; nullopt-like "________" for unknown codes (the caller beeps).
std::string_view modeStatusText(ModeCode code, bool* known = nullptr);

}  // namespace zylen
