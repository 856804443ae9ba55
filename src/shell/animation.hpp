#pragma once
// "アニメーション": a point bound to a line or a circle runs along it by
// itself, one drag step per frame of the platform's frame clock: forth and
// back along a segment, along a ray or a line within the view, round and
// round a circle. Esc, a click or any command stops it where it is; what it
// moved is one action.
#include <string>

#include "model/records.hpp"

namespace zylen {

struct App;

// Speeds in pixels per second: kSlowestSpeed doubled `speedLevel` times.
constexpr double kSlowestSpeed = 12.5;
constexpr int kFastestSpeedLevel = 7;
constexpr int kDefaultSpeedLevel = 3;  // 100 pixels per second
// A frame that comes later than this after the last one moves the point this
// far only (a stall does not make it jump).
constexpr double kLongestFrameSeconds = 0.25;

struct AnimationState {
    int16 point = 0;         // the point that runs, 0 while none does
    int direction = 1;       // along a line: 1 forth (growing parameter), -1 back
    int speedLevel = kDefaultSpeedLevel;
    bool paused = false;
    double lastTick = -1;    // the time of the last frame tick; < 0: none yet
};

// The menu items: "アニメーション" chooses the point; "速く", "遅く" change the
// speed (also for the next run); "一時停止" stops and resumes the clock.
void animationBegin(App& app);
void animationFaster(App& app);
void animationSlower(App& app);
void animationPause(App& app);
bool isAnimationControl(std::string_view menuItem);  // the items that do not stop it

// The point chosen by the pick (index 0 cancels).
void animationPointChosen(App& app, ObjectRef ref);
// A frame tick at `seconds` of the platform's frame clock.
void animationFrame(App& app, double seconds);
// Keys while it runs: ↑ → faster, ↓ ← slower, Enter pauses and resumes, Esc stops.
void animationKey(App& app, int key);
// Stops it where it is (nothing when none runs): the frame clock stops, the
// mode ends, what it moved becomes one action.
void animationStop(App& app);

double animationSpeed(const AnimationState& state);  // pixels per second
// What the running animation shows as the status tooltip.
std::string animationProgressText(const App& app);

}  // namespace zylen
