#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/Bitmap.h"
#include "engine/render/gl/TextLayout.h"

struct _TTF_Font;

namespace engine {

// A glyph or emoji drawn at one pixel size: its picture and where that sits against the pen on the
// baseline, in pixels (left edge right of the pen, top edge above the baseline).
struct GlyphImage {
    Bitmap bitmap;
    float left = 0.0f;
    float top = 0.0f;
};

// The text font and the colour emoji font (SDL2_ttf): metrics for layout at a fixed reference size, and
// glyph pictures at any pixel size. Works without a window or GL context.
class FontLibrary final : public FontMetrics {
public:
    // Empty names: the first of the usual install places that exists. A font that cannot be opened (a
    // damaged file) gives way to the next of its role (`textFallbacks`, `emojiFallbacks`), then to the
    // installed font fontconfig ranks best for the role, with one warning. Without a text font nothing is
    // drawn as text (logged once); without the emoji font emoji fall back to the text font.
    FontLibrary(const std::string& textFont, const std::string& emojiFont,
                const std::vector<std::string>& textFallbacks = TextFontFallbacks(),
                const std::vector<std::string>& emojiFallbacks = EmojiFontFallbacks());
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool hasTextFont() const { return m_metricFont != nullptr; }
    bool hasEmojiFont() const { return m_emojiFont != nullptr; }
    const std::string& textFontPath() const { return m_textPath; }

    bool HasTextGlyph(char32_t cp) const override;
    bool HasEmojiGlyph(char32_t cp) const override;
    float Advance(char32_t cp) const override;
    float Kerning(char32_t previous, char32_t cp) const override;
    float EmojiAdvance(std::string_view cluster) const override;
    float Ascent() const override { return m_ascent; }
    float Descent() const override { return m_descent; }
    float LineHeight() const override { return m_lineHeight; }

    // A text glyph at `pixels` per em, white with coverage in alpha; empty for blanks.
    GlyphImage RenderGlyph(char32_t cp, int pixels);
    // An emoji sequence `pixels` per em high (its own colours).
    GlyphImage RenderEmoji(std::string_view cluster, int pixels);
    // An emoji sequence at the font's own size, trimmed to its picture (for sprites).
    Bitmap RenderEmojiPicture(std::string_view cluster);

    // The first existing file of the usual places for the text and the emoji font ("" when none).
    static std::string FindTextFont();
    static std::string FindEmojiFont();
    // Every existing file of the usual places for the role (fontconfig is asked when none of them opens).
    static std::vector<std::string> TextFontFallbacks();
    static std::vector<std::string> EmojiFontFallbacks();

private:
    _TTF_Font* m_metricFont = nullptr;  // at the reference size, for layout
    _TTF_Font* m_rasterFont = nullptr;  // resized to whatever is being drawn
    _TTF_Font* m_emojiFont = nullptr;   // at its one bitmap size
    std::string m_textPath;
    float m_ascent = 0.8f;
    float m_descent = -0.2f;
    float m_lineHeight = 1.2f;
    float m_emojiBaseline = 0.79f;  // of the emoji picture's height, from its top
    float m_emojiHeight = 128.0f;   // pixels at the emoji font's size
    int m_rasterSize = 0;
    bool m_ttfStarted = false;

    // Layout asks for the same few hundred glyphs every frame: keep what the font said.
    mutable std::vector<float> m_asciiAdvance;  // < 0: not asked yet
    mutable std::unordered_map<char32_t, float> m_advance;
    mutable std::unordered_map<char32_t, bool> m_hasText;
    mutable std::unordered_map<char32_t, bool> m_hasEmoji;
    mutable std::unordered_map<unsigned long long, float> m_kerning;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, float, StringHash, std::equal_to<>> m_emojiAdvance;
};

}  // namespace engine
