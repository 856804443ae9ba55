#pragma once
// The two ways the kernel talks to the user: a beep for a clamped value and a
// message box (only "Error in Angle"). The windowing platform implements both.
#include <string_view>

namespace zylen {

class Alerts {
public:
    virtual ~Alerts() = default;
    virtual void beep() = 0;
    virtual void messageBox(std::string_view text) = 0;
};

}  // namespace zylen
