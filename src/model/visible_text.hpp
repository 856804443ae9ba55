#pragma once
// Texts from a file shown on a terminal or in a text box: a name holding an
// escape sequence must not drive the terminal of whoever dumps the file.
#include <string>
#include <string_view>

namespace zylen {

// `text` with every control character except TAB written as a visible
// escape: C0 controls (CR and LF among them) and DEL as "\x0D", C1 controls
// (U+0080 to U+009F) and the bidirectional controls (U+202A to U+202E, U+2066
// to U+2069) as "\u202E", and each byte that is not part of well-formed UTF-8
// as "\xNN" (a lone byte 0x9B is a control to an 8-bit terminal). Everything
// else is kept byte for byte. A text of several lines is escaped line by line.
std::string visibleText(std::string_view text);

}  // namespace zylen
