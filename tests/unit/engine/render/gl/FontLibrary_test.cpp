/*
 * Checks how text and emoji are measured and rasterised, and how a missing or damaged font is
 * handled. The fixture gives each of its tests a new log capture and font library. The other tests
 * prepare files, and in one case the environment, before constructing a library of their own, then
 * examine both the library and what was logged.
 */
#include "engine/render/gl/FontLibrary.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Runs with the fonts the machine has; each check skips when its font is missing.
class FontLibraryTest : public ::testing::Test {
protected:
    // Declared before the library so that it is already capturing when the library's constructor
    // runs.
    LogCapture log;
    FontLibrary fonts{"", ""};
};

TEST_F(FontLibraryTest, MeasuresWithTheRealFontSoWideLettersTakeMoreRoom) {
    if (!fonts.hasTextFont()) GTEST_SKIP() << "no text font installed";
    EXPECT_TRUE(fonts.HasTextGlyph('A'));
    EXPECT_GT(fonts.Advance('W'), fonts.Advance('i'));
    // The 1e-4 lets a line exactly as tall as ascent minus descent pass despite float rounding.
    EXPECT_GT(fonts.LineHeight(), fonts.Ascent() - fonts.Descent() - 1e-4f);
    const glm::vec2 size = MeasureText("Hello", 40, fonts);
    // For five letters at size 40, these bounds allow an average advance of 8 to 40 pixels, or 0.2
    // to 1 times the size.
    EXPECT_GT(size.x, 40.0f);
    EXPECT_LT(size.x, 200.0f);
    EXPECT_FLOAT_EQ(size.y, 40.0f * fonts.LineHeight());
}

TEST_F(FontLibraryTest, GlyphsAreWhiteCoverageSizedByThePixelSize) {
    if (!fonts.hasTextFont()) GTEST_SKIP() << "no text font installed";
    const GlyphImage small = fonts.RenderGlyph('H', 20);
    const GlyphImage big = fonts.RenderGlyph('H', 80);
    ASSERT_FALSE(small.bitmap.empty());
    // Rounding in the small height is multiplied by four: a height of 15 accepts 56 to 64.
    EXPECT_NEAR(big.bitmap.height, small.bitmap.height * 4, 4);
    EXPECT_GT(small.top, 10.0f);  // a capital stands on the baseline
    // Top is measured up from the baseline, so subtracting the height gives the bitmap's lower
    // edge, near 0 for a letter without a descender.
    EXPECT_NEAR(small.top - small.bitmap.height, 0.0f, 1.5f);
    int opaque = 0;
    // Four bytes a pixel: red must be 255 even where alpha is 0, since coverage lives in alpha
    // alone.
    for (size_t i = 0; i < big.bitmap.pixels.size(); i += 4) {
        EXPECT_EQ(big.bitmap.pixels[i], 255);
        opaque += big.bitmap.pixels[i + 3] == 255;
    }
    EXPECT_GT(opaque, 100);
    // A space has no ink, so an empty bitmap does not by itself mean that the font is missing.
    EXPECT_TRUE(fonts.RenderGlyph(' ', 30).bitmap.empty());
}

TEST_F(FontLibraryTest, EmojiComeInColourAtTheSizeAsked) {
    if (!fonts.hasEmojiFont()) GTEST_SKIP() << "no colour emoji font installed";
    EXPECT_TRUE(fonts.HasEmojiGlyph(0x1FA99));
    const GlyphImage coin = fonts.RenderEmoji("\U0001FA99", 40);
    ASSERT_FALSE(coin.bitmap.empty());
    EXPECT_LE(coin.bitmap.height, 41);
    EXPECT_GT(coin.bitmap.height, 30);
    // A gold coin: somewhere red clearly beats blue.
    bool coloured = false;
    // Faint edge pixels are ignored. Red 200 over blue 100 counts as coloured; over blue 130 it
    // does not.
    for (size_t i = 0; i < coin.bitmap.pixels.size(); i += 4)
        coloured = coloured || (coin.bitmap.pixels[i + 3] > 200 &&
                                coin.bitmap.pixels[i] > coin.bitmap.pixels[i + 2] + 80);
    EXPECT_TRUE(coloured);
    // A joined sequence is one picture about as wide as one emoji.
    EXPECT_NEAR(fonts.EmojiAdvance("\U0001F468\u200D\U0001F373"), fonts.EmojiAdvance("\U0001F468"), 0.05f);
}

TEST(FontLibrary, AMissingFontIsLoggedAndTextMeasuresAsNothingDrawn) {
    LogCapture log;
    // A machine without fonts: none of the usual places, and a fontconfig that knows no font folder.
    test_support::TempDir dir;
    std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
    // Constructed while the variable is set, so that the font lookup uses the bare configuration.
    FontLibrary fonts{"no/such/font.ttf", "no/such/emoji.ttf", {}, {}};
    ::unsetenv("FONTCONFIG_FILE");
    EXPECT_FALSE(fonts.hasTextFont());
    EXPECT_FALSE(fonts.hasEmojiFont());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no/such/font.ttf"));
    EXPECT_TRUE(fonts.RenderGlyph('A', 20).bitmap.empty());
}

TEST(FontFallback, ADamagedFontGivesWayToTheNextOfItsRoleThenToFontconfigWithOneWarning) {
    if (FontLibrary::TextFontFallbacks().empty()) GTEST_SKIP() << "no text font installed";
    test_support::TempDir dir;
    const std::string garbage = (dir / "Lato-Black.ttf").string();
    const std::string alsoGarbage = (dir / "DejaVuSans-Bold.ttf").string();
    // Both files exist and can be opened, so it is their content that rules them out.
    for (const std::string& file : {garbage, alsoGarbage})
        std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
    struct Case {
        const char* name;
        std::vector<std::string> fallbacks;
    };
    const Case cases[] = {
        {"the next of the role", FontLibrary::TextFontFallbacks()},
        {"every font of the role damaged: fontconfig's choice", {alsoGarbage}},
        {"no font of the role: fontconfig's choice", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the warning count from including earlier cases.
        LogCapture log;
        const FontLibrary fonts(garbage, "", c.fallbacks, {});
        ASSERT_TRUE(fonts.hasTextFont());
        EXPECT_NE(fonts.textFontPath(), garbage);
        EXPECT_NE(fonts.textFontPath(), alsoGarbage);
        EXPECT_GT(fonts.Advance('W'), fonts.Advance('i'));
        EXPECT_FALSE(log.Contains(LogLevel::Error, "No font for text"));
        int warnings = 0;
        for (const LogRecord& record : log.Records()) {
            if (record.text.find("the text font cannot be used") == std::string::npos) continue;
            ++warnings;
            // The warning must name the font first asked for and the one finally used.
            EXPECT_NE(record.text.find(garbage), std::string::npos) << record.text;
            EXPECT_NE(record.text.find(fonts.textFontPath() + " draws instead"), std::string::npos)
                << record.text;
        }
        // Still one in the second case, where two damaged files are passed over.
        EXPECT_EQ(warnings, 1);
    }
}

}  // namespace
}  // namespace engine
