/*
 * Finds usable text and emoji fonts, measures characters in ems and turns them into trimmed RGBA
 * pictures through SDL_ttf. The constructor opens the fonts: two handles on the text font, one
 * kept at a fixed size for measuring and one resized for drawing, and a single emoji handle.
 * Measurements are cached on first request, while pictures are rendered anew on each call. Without
 * an emoji font, emoji pictures come from the text font; without a text font, measuring returns
 * fixed defaults and glyph pictures are empty.
 */
#include "engine/render/gl/FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/SavePath.h"

namespace engine {
namespace {

constexpr int kReferenceSize = 128;  // the metric font's size: advances in ems to a 128th of a pixel
constexpr int kEmojiFontSize = 109;  // Noto Color Emoji's one bitmap size
constexpr float kEmojiEm = 1.0f;     // an emoji picture's height in ems
// Code points below this, 592 of them, keep their advance in a flat array and the others in a map.
// The range goes past ASCII, through Latin Extended-B.
constexpr char32_t kAsciiEnd = 0x250;

// The fonts of each role, by preference, below the usual font folders.
const std::vector<std::string> kTextFonts = {"lato/Lato-Black.ttf",
                                             "Lato-Black.ttf",
                                             "dejavu/DejaVuSans-Bold.ttf",
                                             "DejaVuSans-Bold.ttf",
                                             "liberation/LiberationSans-Bold.ttf",
                                             "freefont/FreeSansBold.ttf"};
const std::vector<std::string> kEmojiFonts = {"noto/NotoColorEmoji.ttf", "NotoColorEmoji.ttf",
                                              "google-noto-emoji/NotoColorEmoji.ttf",
                                              "noto-color-emoji/NotoColorEmoji.ttf"};

// Keeps the order of preference and drops empty names and repeats. The error_code overload makes a
// path that cannot be examined count as missing instead of throwing.
std::vector<std::string> Existing(const std::vector<std::string>& candidates) {
    std::vector<std::string> out;
    std::error_code error;
    for (const std::string& file : candidates) {
        if (!file.empty() && std::filesystem::is_regular_file(file, error) &&
            std::find(out.begin(), out.end(), file) == out.end()) {
            out.push_back(file);
        }
    }
    return out;
}

std::string FirstExisting(const std::vector<std::string>& candidates) {
    const std::vector<std::string> files = Existing(candidates);
    return files.empty() ? std::string() : files.front();
}

// The font files fontconfig ranks best for `pattern` ("sans-serif:bold"), best first; with ":color=true" only
// colour fonts (a plain one would draw emoji worse than the text font does).
// The browser build packs its fonts and has no fontconfig: nothing further to fall back on there.
std::vector<std::string> FontconfigFiles(const char* pattern) {
#ifdef __EMSCRIPTEN__
    (void)pattern;
    return {};
#else
    // Sorting ranks fonts by closeness but does not exclude those without colour, so the property
    // has to be checked again on each result.
    const bool colourOnly = std::string_view(pattern).find(":color=true") != std::string_view::npos;
    std::vector<std::string> out;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (wanted) {
        // Both substitutions must come before the sort: they apply the configuration's rules and
        // fill in the properties the pattern leaves open.
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        if (FcFontSet* set = FcFontSort(config, wanted, FcTrue, nullptr, &result)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* file = nullptr;
                FcBool colour = FcFalse;
                if (colourOnly &&
                    (FcPatternGetBool(set->fonts[i], FC_COLOR, 0, &colour) != FcResultMatch || !colour)) {
                    continue;
                }
                // The string belongs to the font set, so it is copied before the set is destroyed.
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
                    out.emplace_back(reinterpret_cast<const char*>(file));
            }
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(wanted);
    }
    FcConfigDestroy(config);
    return out;
#endif
}

// The first of `files` SDL_ttf opens, at `size`, twice when `twice` (a second handle to resize freely).
// A file that does not open is named in one warning, beside the one used instead.
struct Opened {
    TTF_Font* font = nullptr;
    TTF_Font* second = nullptr;
    std::string path;
    std::vector<std::string> refused;  // when none opened: each file tried, with why
};

// Joins the entries with "; ", or says "none found" when no file was even tried.
std::string Refusals(const std::vector<std::string>& refused) {
    std::string list;
    for (const std::string& r : refused)
        list += (list.empty() ? "" : "; ") + r;
    return list.empty() ? "none found" : list;
}
// Tries `files` in order, then what fontconfig suggests. The caller owns the handles returned;
// when `twice` is set, a file counts as usable only if both handles open.
Opened OpenFirstUsable(const std::vector<std::string>& files, const char* fontconfigPattern, int size,
                       bool twice, const char* role) {
    Opened opened;
    std::vector<std::string> refused;
    std::vector<std::string> tries = files;
    bool askedFontconfig = false;
    // The loop runs one step past the end, once, to ask fontconfig. With two files that both fail,
    // i = 2 asks: three new suggestions are then tried as 2 to 4, and none ends the loop.
    // Suggestions already in the list are not tried again.
    for (size_t i = 0; i < tries.size() || !askedFontconfig; ++i) {
        if (i == tries.size()) {
            // The role's own fonts are gone or damaged: whatever the system has that comes closest.
            askedFontconfig = true;
            for (std::string& file : FontconfigFiles(fontconfigPattern)) {
                if (std::find(tries.begin(), tries.end(), file) == tries.end())
                    tries.push_back(std::move(file));
            }
            if (i == tries.size()) break;
        }
        const std::string& file = tries[i];
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        TTF_Font* second = font && twice ? TTF_OpenFont(file.c_str(), size) : nullptr;
        if (font && (second || !twice)) {
            opened = {font, second, file, {}};
            break;
        }
        // The first handle may have opened and the second failed; it is closed so that no half
        // pair is left behind.
        if (font) TTF_CloseFont(font);
        refused.push_back(file + ": " + TTF_GetError());
    }
    // The warning is given only when a later file took over. If none opened, the reasons go back
    // to the caller, which reports them in its own message.
    if (!refused.empty() && opened.font) {
        Log::Warning("the {} font cannot be used ({}); {} draws instead", role, Refusals(refused),
                     opened.path);
    } else {
        opened.refused = std::move(refused);
    }
    return opened;
}

// Where Debian and other distributions install fonts, plus the user's own font folders.
std::vector<std::string> FontFolders() {
    std::vector<std::string> folders = {"/usr/share/fonts/truetype", "/usr/share/fonts/TTF",
                                        "/usr/share/fonts", "/usr/local/share/fonts"};
    folders.push_back((DataHome() / "fonts").string());
    // With no home folder the path would become a relative ".fonts", looked up in the working
    // directory.
    if (const std::filesystem::path home = HomeDir(); !home.empty())
        folders.push_back((home / ".fonts").string());
    return folders;
}

// Folders come first, then preference within a folder: a DejaVu file in the first folder is listed
// ahead of a Lato file in the second.
std::vector<std::string> Candidates(const std::vector<std::string>& relative) {
    std::vector<std::string> out;
    for (const std::string& folder : FontFolders()) {
        for (const std::string& file : relative)
            out.push_back(folder + "/" + file);
    }
    return out;
}

// Copies a surface into a Bitmap. The surface remains the caller's to free; only a converted copy
// is freed here. A null surface or a failed conversion gives an empty Bitmap.
Bitmap FromSurface(SDL_Surface* surface) {
    Bitmap out;
    if (!surface) return out;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return out;
    out = Bitmap(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than width * 4, so each row's start is
        // computed from it.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // The channels are taken from the 32-bit value, so byte order does not matter:
            // 0x80FF4000 becomes R 255, G 64, B 0, A 128.
            const Uint32 p = row[x];
            std::uint8_t* q = out.At(x, y);
            q[0] = static_cast<std::uint8_t>(p >> 16);
            q[1] = static_cast<std::uint8_t>(p >> 8);
            q[2] = static_cast<std::uint8_t>(p);
            q[3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
    return out;
}

// Cuts the transparent margin off, moving the picture's placement along.
GlyphImage Trim(Bitmap bitmap, float left, float top) {
    // The bounds start inside out, so a picture with no visible pixel, such as a space, leaves x1
    // at -1 and comes back with an empty bitmap.
    int x0 = bitmap.width, y0 = bitmap.height, x1 = -1, y1 = -1;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.At(x, y)[3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    GlyphImage out;
    if (x1 < 0) return out;
    out.bitmap = Bitmap(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        std::copy_n(bitmap.At(x0, y), static_cast<size_t>(out.bitmap.width) * 4, out.bitmap.At(0, y - y0));
    // `left` grows rightwards and `top` upwards, hence the opposite signs: cutting 3 columns and
    // 12 rows from a picture at left -2, top 100 puts it at left 1, top 88.
    out.left = left + static_cast<float>(x0);
    out.top = top - static_cast<float>(y0);
    return out;
}

}  // namespace

std::string FontLibrary::FindTextFont() {
    return FirstExisting(Candidates(kTextFonts));
}

std::string FontLibrary::FindEmojiFont() {
    return FirstExisting(Candidates(kEmojiFonts));
}

std::vector<std::string> FontLibrary::TextFontFallbacks() {
    return Existing(Candidates(kTextFonts));
}

std::vector<std::string> FontLibrary::EmojiFontFallbacks() {
    return Existing(Candidates(kEmojiFonts));
}

FontLibrary::FontLibrary(const std::string& textFont, const std::string& emojiFont,
                         const std::vector<std::string>& textFallbacks,
                         const std::vector<std::string>& emojiFallbacks)
    : m_asciiAdvance(kAsciiEnd, -1.0f) {
    if (TTF_Init() != 0) {
        Log::Error("Text cannot be drawn: {}", TTF_GetError());
        return;
    }
    // Set only once TTF_Init has succeeded, as the destructor uses it to pair that call with
    // TTF_Quit.
    m_ttfStarted = true;
    std::vector<std::string> textFiles = textFallbacks;
    if (!textFont.empty()) textFiles.insert(textFiles.begin(), textFont);
    // The requested font goes ahead of the fallbacks. Two handles are needed because RenderGlyph
    // resizes one, while the cached advances and kerning rely on the other staying at
    // kReferenceSize.
    const Opened text = OpenFirstUsable(textFiles, "sans-serif:bold", kReferenceSize, true, "text");
    m_metricFont = text.font;
    m_rasterFont = text.second;
    m_textPath = text.path;
    if (!m_metricFont) {
        Log::Error("No font for text ({}); text is not drawn", Refusals(text.refused));
    } else {
        TTF_SetFontHinting(m_rasterFont, TTF_HINTING_LIGHT);
        m_rasterSize = kReferenceSize;
        const float ref = static_cast<float>(kReferenceSize);
        // Stored in ems, so callers can multiply by any text size: an ascent of 124 pixels at 128
        // is 0.96875. SDL_ttf gives the descent as a negative number for depth below the baseline.
        m_ascent = static_cast<float>(TTF_FontAscent(m_metricFont)) / ref;
        m_descent = static_cast<float>(TTF_FontDescent(m_metricFont)) / ref;
        m_lineHeight = static_cast<float>(TTF_FontLineSkip(m_metricFont)) / ref;
    }
    std::vector<std::string> emojiFiles = emojiFallbacks;
    if (!emojiFont.empty()) emojiFiles.insert(emojiFiles.begin(), emojiFont);
    const Opened emoji =
        OpenFirstUsable(emojiFiles, "emoji:color=true", kEmojiFontSize, false, "colour emoji");
    m_emojiFont = emoji.font;
    if (m_emojiFont) {
        // At least 1, because widths and scales are divided by it. The baseline is kept as a share
        // of this height: an ascent of 100 in a height of 125 is 0.8.
        m_emojiHeight = static_cast<float>(std::max(1, TTF_FontHeight(m_emojiFont)));
        m_emojiBaseline = static_cast<float>(TTF_FontAscent(m_emojiFont)) / m_emojiHeight;
    } else {
        Log::Warning("No colour emoji font ({}); emoji are drawn with the text font",
                     Refusals(emoji.refused));
    }
}

// The fonts have to be closed before TTF_Quit shuts the library down.
FontLibrary::~FontLibrary() {
    if (m_metricFont) TTF_CloseFont(m_metricFont);
    if (m_rasterFont) TTF_CloseFont(m_rasterFont);
    if (m_emojiFont) TTF_CloseFont(m_emojiFont);
    if (m_ttfStarted) TTF_Quit();
}

// The answer is looked up in the font once per code point and then remembered. Without a font it
// is false and nothing is stored.
bool FontLibrary::HasTextGlyph(char32_t cp) const {
    if (!m_metricFont) return false;
    auto it = m_hasText.find(cp);
    if (it == m_hasText.end()) it = m_hasText.emplace(cp, TTF_GlyphIsProvided32(m_metricFont, cp) != 0).first;
    return it->second;
}

bool FontLibrary::HasEmojiGlyph(char32_t cp) const {
    if (!m_emojiFont) return false;
    auto it = m_hasEmoji.find(cp);
    if (it == m_hasEmoji.end())
        it = m_hasEmoji.emplace(cp, TTF_GlyphIsProvided32(m_emojiFont, cp) != 0).first;
    return it->second;
}

// The advance in ems, measured once: 70 pixels at the reference size give 0.546875. A negative
// array entry means not measured yet. A glyph that cannot be measured gets half an em, and that is
// remembered too.
float FontLibrary::Advance(char32_t cp) const {
    if (!m_metricFont) return 0.5f;
    if (cp < kAsciiEnd && m_asciiAdvance[cp] >= 0.0f) return m_asciiAdvance[cp];
    if (cp >= kAsciiEnd) {
        if (auto it = m_advance.find(cp); it != m_advance.end()) return it->second;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    float em = 0.5f;
    if (TTF_GlyphMetrics32(m_metricFont, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
        em = static_cast<float>(advance) / kReferenceSize;
    if (cp < kAsciiEnd) {
        m_asciiAdvance[cp] = em;
    } else {
        m_advance.emplace(cp, em);
    }
    return em;
}

float FontLibrary::Kerning(char32_t previous, char32_t cp) const {
    if (!m_metricFont) return 0.0f;
    // Both code points fit in one 64-bit key, the previous one in the upper half, so "AV" and "VA"
    // are separate entries, as their kerning can differ.
    const unsigned long long key = (static_cast<unsigned long long>(previous) << 32) | cp;
    auto it = m_kerning.find(key);
    if (it == m_kerning.end()) {
        const int k = TTF_GetFontKerningSizeGlyphs32(m_metricFont, previous, cp);
        it = m_kerning.emplace(key, static_cast<float>(k) / kReferenceSize).first;
    }
    return it->second;
}

// An emoji is one em tall, so its advance is its width over the font's height: 136 by 128 pixels
// gives 1.0625. A failed or zero measurement counts as one em.
float FontLibrary::EmojiAdvance(std::string_view cluster) const {
    if (!m_emojiFont) return 1.0f;
    if (auto it = m_emojiAdvance.find(cluster); it != m_emojiAdvance.end()) return it->second;
    int w = 0, h = 0;
    // SDL_ttf reads up to a terminating zero, which a string_view does not promise.
    const std::string text(cluster);
    float em = kEmojiEm;
    if (TTF_SizeUTF8(m_emojiFont, text.c_str(), &w, &h) == 0 && w > 0)
        em = static_cast<float>(w) / m_emojiHeight * kEmojiEm;
    m_emojiAdvance.emplace(text, em);
    return em;
}

GlyphImage FontLibrary::RenderGlyph(char32_t cp, int pixels) {
    if (!m_rasterFont || pixels <= 0) return {};
    // Changing the size makes SDL_ttf drop its cached glyphs, so it is done only when the size
    // differs from the last one drawn.
    if (pixels != m_rasterSize) {
        TTF_SetFontSize(m_rasterFont, pixels);
        m_rasterSize = pixels;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(m_rasterFont, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return {};
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(m_rasterFont, cp, SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    // The picture starts at the pen, or left of it for glyphs that reach back; its top row is the ascent.
    Bitmap bitmap = FromSurface(surface);
    SDL_FreeSurface(surface);
    return Trim(std::move(bitmap), static_cast<float>(std::min(0, minx)),
                static_cast<float>(TTF_FontAscent(m_rasterFont)));
}

// The picture at the emoji font's own size, untrimmed and unscaled. A cluster may hold several
// code points, so it is rendered as a string and not glyph by glyph.
Bitmap FontLibrary::RenderEmojiPicture(std::string_view cluster) {
    if (!m_emojiFont) {
        // No emoji font: the text font's glyph of the first code point, as good as it gets.
        size_t i = 0;
        const char32_t cp = cluster.empty() ? U'?' : DecodeUtf8(cluster, i);
        // Only the bitmap is passed on; the glyph's placement is dropped.
        return RenderGlyph(cp, kReferenceSize).bitmap;
    }
    const std::string text(cluster);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(m_emojiFont, text.c_str(), SDL_Color{255, 255, 255, 255});
    // A failed render gives a null surface, which turns into an empty Bitmap here; only the free
    // needs the check.
    Bitmap bitmap = FromSurface(surface);
    if (surface) SDL_FreeSurface(surface);
    return bitmap;
}

// Draws the emoji at the font's own size, shrinks or enlarges it to `pixels` per em, then trims
// it. In the text font fallback an empty cluster is drawn as a question mark.
GlyphImage FontLibrary::RenderEmoji(std::string_view cluster, int pixels) {
    if (pixels <= 0) return {};
    if (!m_emojiFont) {
        size_t i = 0;
        const char32_t cp = cluster.empty() ? U'?' : DecodeUtf8(cluster, i);
        return RenderGlyph(cp, pixels);
    }
    const Bitmap picture = RenderEmojiPicture(cluster);
    if (picture.empty()) return {};
    // Scaled by the font's height, the same measure EmojiAdvance uses, so picture and advance
    // agree: at 32 pixels and a font height of 128 the scale is 0.25, and a 136 by 128 picture
    // becomes 34 by 32.
    const float scale = static_cast<float>(pixels) * kEmojiEm / m_emojiHeight;
    const int w = std::max(1, static_cast<int>(std::lround(picture.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
    // The baseline share gives the top edge before trimming: 0.8 of 32 rows is 25.6 pixels above
    // the baseline. Trim then lowers it by the blank rows it removes.
    return Trim(ResizeArea(picture, w, h), 0.0f, m_emojiBaseline * static_cast<float>(h));
}

}  // namespace engine
