#include "model/visible_text.hpp"

#include "model/fixed_text.hpp"

namespace zylen {

namespace {

void appendHex(std::string& out, std::string_view prefix, char32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// Line breaks would let a name forge a line of its own, and the
// bidirectional embeddings, overrides and isolates would turn the text after
// it around; a tab only moves on.
bool isControl(char32_t cp) {
    if (cp == '\t') return false;
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const std::size_t length = decodeUtf8(text, i, cp);
        if (length == 0) {
            appendHex(out, "\\x", static_cast<unsigned char>(text[i]), 2);
            ++i;
            continue;
        }
        if (!isControl(cp))
            out.append(text.substr(i, length));
        else if (cp < 0x80)
            appendHex(out, "\\x", cp, 2);
        else
            appendHex(out, "\\u", cp, 4);
        i += length;
    }
    return out;
}

}  // namespace zylen
