#pragma once
// One page's application: its platform, the document's owner, and the last
// text handed out (valid until the next call that returns one).
#include <memory>
#include <string>

#include "shell/app.hpp"
#include "web/js_platform.hpp"

namespace zylen::web {

struct Session {
    explicit Session(int platformId) : platform(platformId), app(std::make_unique<App>(platform)) {}
    JsPlatform platform;
    std::unique_ptr<App> app;
    std::string text;
};

}  // namespace zylen::web
