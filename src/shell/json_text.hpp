#pragma once
// Text as a JSON string literal, for the machine-readable outputs (the drag
// benchmark's report, the browser's menu table).
#include <string>
#include <string_view>

namespace zylen {

// Appends `text` (UTF-8) in double quotes, with quotes, backslashes and
// control characters escaped.
void appendJsonText(std::string& out, std::string_view text);

}  // namespace zylen
