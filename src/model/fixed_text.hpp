#pragma once
// Fixed-width text fields of the object records and steps.
//
// A width counts characters (Unicode code points of the UTF-8 text), never
// bytes, so a Japanese measurement name is never cut inside a character.
// The text is kept inline (no heap) so that records stay trivially copyable:
// snapshots and drawing copies of records cost no allocation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zylen {

// Number of code points in a UTF-8 text (continuation bytes are not counted).
std::size_t utf8Length(std::string_view text);
// The first `count` code points of a UTF-8 text.
std::string_view utf8Prefix(std::string_view text, std::size_t count);
// Decodes the character at text[i] into `cp`; returns its length, 0 when the
// bytes there are not well-formed UTF-8 (overlong, surrogate, cut, beyond U+10FFFF).
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& cp);
std::string_view trimRight(std::string_view text);
std::string_view trimLeft(std::string_view text);
std::string_view trimBoth(std::string_view text);
// `text` cut to `width` characters, then filled with blanks to `width` characters.
std::string padToWidth(std::string_view text, std::size_t width);

template <std::size_t Width>
class FixedText {
public:
    static constexpr std::size_t width = Width;

    FixedText() = default;
    FixedText(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose

    // Stores the text cut to the width. Trailing blanks are not kept: the field
    // reads back exactly as a blank-padded field read without its trailing blanks.
    void assign(std::string_view text) {
        std::string_view cut = trimRight(utf8Prefix(text, Width));
        // Malformed UTF-8 (from a file) can have more bytes per character than
        // any real one: never store more than the buffer holds.
        if (cut.size() > bytes_.size()) cut = cut.substr(0, bytes_.size());
        length_ = static_cast<std::uint16_t>(cut.size());
        for (std::size_t i = 0; i < cut.size(); ++i) bytes_[i] = cut[i];
    }
    FixedText& operator=(std::string_view text) { assign(text); return *this; }

    // The text without trailing blanks.
    std::string_view view() const { return {bytes_.data(), length_}; }
    std::string str() const { return std::string(view()); }
    // The full stored width, trailing blanks included (data view, attribute dialog).
    std::string padded() const { return padToWidth(view(), Width); }
    bool empty() const { return length_ == 0; }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }

private:
    std::array<char, Width * 4> bytes_{};
    std::uint16_t length_ = 0;
};

}  // namespace zylen
