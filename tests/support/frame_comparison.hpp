#pragma once
// What a window shows against what drawing the same state afresh shows: the
// frame call by call, the background (traces accumulate step by step, kind
// by kind within a step, while a repaint draws them kind by kind) as the
// same calls in any order.
#include <optional>
#include <string>

#include "recording_platform.hpp"

namespace zylen {
struct App;
}

namespace zylen::testing {

// The first difference between what `platform` shows and a repaint of `app`
// (which draws on it), or nothing when they agree.
std::optional<std::string> shownDiffersFromRepaint(App& app, RecordingPlatform& platform);

}  // namespace zylen::testing
