/*
 * Provides the UTF-8 and blank-trimming helpers behind FixedText; lengths and prefixes count lead
 * bytes without validating them, while decodeUtf8 checks that the bytes are well-formed.
 */
#include "model/fixed_text.hpp"

namespace zylen {

namespace {
// Continuation bytes have the form 10xxxxxx.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(text[i])) {
            // Stops at the lead byte of character count + 1: for "∠AB", where ∠ takes three bytes,
            // and count 2, this returns the first four bytes, "∠A".
            if (chars == count) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // Precondition: i < text.size(), since the first byte is read unchecked.
    const unsigned char b0 = byte(i);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so the result
    // is 0.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

std::string_view trimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string_view trimLeft(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

std::string_view trimBoth(std::string_view text) { return trimLeft(trimRight(text)); }

std::string padToWidth(std::string_view text, std::size_t width) {
    std::string_view cut = utf8Prefix(text, width);
    std::string out(cut);
    // The cut holds at most width characters, so the count of blanks never goes negative.
    out.append(width - utf8Length(cut), ' ');
    return out;
}

}  // namespace zylen
