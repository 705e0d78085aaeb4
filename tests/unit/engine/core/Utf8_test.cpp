/*
 * Checks how text is made printable for a terminal: readable characters of any script and tabs
 * pass through, while control characters, direction overrides and malformed UTF-8 are spelled out.
 * Line breaks stay only when the caller asks.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapeForTerminal, ControlsAndBrokenBytesAreSpelledOutAndTextStays) {
    struct Case {
        const char* name;
        std::string text;
        bool keepLineBreaks;
        std::string printed;
    };
    const Case cases[] = {
        {"plain text", "Gold 12\tfloor.txt", false, "Gold 12\tfloor.txt"},
        {"other scripts", "表\"RefFloor\" ✓ émoji 🐄", false, "表\"RefFloor\" ✓ émoji 🐄"},
        {"a colour sequence", "a\x1b[31mred", false, "a\\x1b[31mred"},
        {"a carriage return and a bell", "over\rwrite\a", false, "over\\x0dwrite\\x07"},
        {"line breaks in a log line", "one\ntwo", false, "one\\x0atwo"},
        {"line breaks in a report", "one\ntwo", true, "one\ntwo"},
        {"delete", std::string("x\x7fy"), false, "x\\x7fy"},
        {"a C1 control",
         "a\xc2\x9b"
         "1m",
         false, "a\\u{009b}1m"},
        {"a right-to-left override", "file\xe2\x80\xaetxt.exe", false, "file\\u{202e}txt.exe"},
        {"a stray continuation byte", "a\x80z", false, "a\\x80z"},
        {"a byte that starts nothing", "\xff\xfe", false, "\\xff\\xfe"},
        {"an overlong slash", "\xc0\xaf", false, "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", false, "\\xed\\xa0\\x80"},
        {"a sequence cut short at the end", "ok\xe2\x82", false, "ok\\xe2\\x82"},
        {"a zero byte", std::string("a\0b", 3), false, "a\\x00b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::EscapeForTerminal(c.text, c.keepLineBreaks), c.printed) << c.name;
}

}  // namespace
