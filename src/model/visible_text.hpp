#pragma once
// Texts from a file shown on a terminal or in a text box: a name holding an
// escape sequence must not drive the terminal of whoever dumps the file.
#include <string>
#include <string_view>

namespace zylen {

// `text` with every control character except TAB, LF and CR written as a
// visible escape: C0 controls and DEL as "\x1B", C1 controls (U+0080 to
// U+009F) as "\u009B", and each byte that is not part of well-formed UTF-8
// as "\xNN" (a lone byte 0x9B is a control to an 8-bit terminal). Everything
// else is kept byte for byte.
std::string visibleText(std::string_view text);

}  // namespace zylen
