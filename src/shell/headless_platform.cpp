#include "shell/headless_platform.hpp"

#include <chrono>

namespace zylen {

void NullSurface::setMapping(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    mapWidth_ = width;
    mapHeight_ = height;
}

void NullSurface::print(std::string_view, bool continueLine) {
    // Only the position matters to callers that print several parts in a row.
    if (!continueLine) {
        textX_ = left_;
        const double rowHeight = height_ > 0 ? mapHeight_ / height_ * fontSize_ * 1.5 : 0;
        textY_ += rowHeight;  // mapHeight < 0 when y grows upward
    }
}

double HeadlessPlatform::clockSeconds() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto midnight = floor<days>(now);
    return duration<double>(now - midnight).count();
}

}  // namespace zylen
