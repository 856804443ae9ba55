#include <gtest/gtest.h>

#include <string>

#include "model/visible_text.hpp"

namespace zylen {
namespace {

TEST(VisibleText, ControlCharactersAreShownNotObeyed) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain and Japanese texts", "AB 点P 数式@x1", "AB 点P 数式@x1"},
        {"a tab is kept", "a\tb", "a\tb"},
        // A name must not forge a line of its own, nor turn the text around it.
        {"line feed and carriage return", "A\r\nFAKE LINE\r", "A\\x0D\\x0AFAKE LINE\\x0D"},
        {"bidirectional embeddings and overrides", "\xE2\x80\xAA" "a" "\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE" "b",
         "\\u202Aa\\u202B\\u202C\\u202D\\u202Eb"},
        {"bidirectional isolates", "\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8" "c" "\xE2\x81\xA9",
         "\\u2066\\u2067\\u2068c\\u2069"},
        {"other general punctuation is kept", "\xE2\x80\x90\xE2\x80\xA0\xE2\x81\xB0", "\xE2\x80\x90\xE2\x80\xA0\xE2\x81\xB0"},
        {"an escape sequence", "A\x1B[2J\x1B]0;title\x07", "A\\x1B[2J\\x1B]0;title\\x07"},
        {"NUL and DEL", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
        {"C1 controls in UTF-8", "\xC2\x9B" "31m\xC2\x80\xC2\x9F", "\\u009B31m\\u0080\\u009F"},
        {"U+00A0 just above them is kept", "\xC2\xA0", "\xC2\xA0"},
        {"a lone 8-bit CSI byte", "\x9B" "31m", "\\x9B31m"},
        {"an overlong ESC", "\xC0\x9B", "\\xC0\\x9B"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"a character cut at the end", "点\xE7\x82", "点\\xE7\\x82"},
        {"a four-byte character", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visibleText(c.text), c.shown);
    }
}

}  // namespace
}  // namespace zylen
