#include "model/fixed_text.hpp"

namespace zylen {

namespace {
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
            if (chars == count) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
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
    out.append(width - utf8Length(cut), ' ');
    return out;
}

}  // namespace zylen
