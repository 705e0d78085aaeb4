/*
 * Splits UTF-8 text into clusters, measures it, and places its lines in a rectangle. SplitClusters
 * decides for each cluster whether the text or the emoji font draws it. MeasureText and LayOutText
 * walk those clusters with the same kerning, advance and line rules, which keeps a measured size
 * in step with the placed text. LayOutText works in two passes, since a line's width is known only
 * once its last cluster is placed.
 */
#include "engine/render/gl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool IsRegionalIndicator(char32_t cp) {
    return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}
bool IsSkinTone(char32_t cp) {
    return cp >= 0x1F3FB && cp <= 0x1F3FF;
}
bool IsTag(char32_t cp) {
    return cp >= 0xE0020 && cp <= 0xE007F;
}
bool IsKeycapBase(char32_t cp) {
    return (cp >= '0' && cp <= '9') || cp == '#' || cp == '*';
}
constexpr char32_t kZwj = 0x200D;
constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kTextSelector = 0xFE0E;
constexpr char32_t kKeycap = 0x20E3;

// Takes the index by value, so looking ahead does not move the caller. The 0 at the end of the
// text matches none of the code points tested for.
char32_t PeekUtf8(std::string_view s, size_t i) {
    return i < s.size() ? DecodeUtf8(s, i) : 0;
}

// Where layout puts a line's left edge and the first baseline.
struct Placement {
    float top;
    float lineHeight;
    float baselineOffset;  // from a line's top
};

}  // namespace

void SplitClusters(std::string_view text, const FontMetrics& metrics, std::vector<TextCluster>& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        const size_t begin = i;
        const char32_t cp = DecodeUtf8(text, i);
        if (cp == '\n') {
            out.push_back({begin, i, cp, false});
            continue;
        }
        // Drops a carriage return too, so "\r\n" gives one line break.
        if (cp < 0x20 && cp != '\t') continue;
        // Selectors and joiners with nothing before them to attach to are not drawn.
        if (cp == kZwj || cp == kEmojiSelector || cp == kTextSelector || IsSkinTone(cp) || IsTag(cp) ||
            cp == kKeycap) {
            // A skin tone standing alone is still drawn if the emoji font has a picture for it.
            if (!(IsSkinTone(cp) && metrics.HasEmojiGlyph(cp))) continue;
        }
        const char32_t next = PeekUtf8(text, i);
        bool emoji = false;
        // The selector asks for the text form: its bytes are skipped and stay out of the cluster.
        if (next == kTextSelector && metrics.HasTextGlyph(cp)) {
            size_t skip = i;
            DecodeUtf8(text, skip);
            out.push_back({begin, i, cp, false});
            i = skip;
            continue;
        }
        if (IsKeycapBase(cp)) {
            // A keycap is a digit, # or *, an optional selector, then U+20E3, so "1" with both is
            // one cluster of 7 bytes. If no keycap follows, j is dropped and the character stays
            // plain text, even when the emoji font has it.
            size_t j = i;
            if (PeekUtf8(text, j) == kEmojiSelector) DecodeUtf8(text, j);
            if (PeekUtf8(text, j) == kKeycap && metrics.HasEmojiGlyph(kKeycap)) {
                DecodeUtf8(text, j);
                out.push_back({begin, j, cp, true});
                i = j;
                continue;
            }
        } else if (metrics.HasEmojiGlyph(cp)) {
            // When both fonts have the character the text font wins, unless what follows asks for
            // emoji or it is a flag letter.
            emoji = !metrics.HasTextGlyph(cp) || next == kEmojiSelector || next == kZwj || IsSkinTone(next) ||
                    IsRegionalIndicator(cp);
        }
        if (!emoji) {
            out.push_back({begin, i, cp, false});
            continue;
        }
        if (IsRegionalIndicator(cp)) {
            // Flags are pairs.
            if (IsRegionalIndicator(next)) DecodeUtf8(text, i);
            out.push_back({begin, i, cp, true});
            continue;
        }
        // Modifiers and joined parts belong to the sequence.
        for (;;) {
            // Extends the cluster for as long as modifiers follow. A joiner also takes in the next
            // code point, whatever it is, so a joined family stays one picture; a joiner at the
            // very end is swallowed.
            size_t j = i;
            const char32_t c = PeekUtf8(text, j);
            if (c == kEmojiSelector || IsSkinTone(c) || IsTag(c) || c == kKeycap) {
                DecodeUtf8(text, j);
                i = j;
            } else if (c == kZwj) {
                DecodeUtf8(text, j);
                if (j < text.size()) DecodeUtf8(text, j);
                i = j;
            } else {
                break;
            }
        }
        out.push_back({begin, i, cp, true});
    }
}

namespace {

float ClusterAdvance(std::string_view text, const TextCluster& c, const FontMetrics& metrics) {
    if (c.emoji) return metrics.EmojiAdvance(text.substr(c.begin, c.end - c.begin));
    // A tab is a fixed four spaces wide, not a jump to the next tab stop.
    if (c.cp == '\t') return metrics.Advance(' ') * 4.0f;
    return metrics.Advance(c.cp);
}

}  // namespace

glm::vec2 MeasureText(std::string_view plain, int fontSize, const FontMetrics& metrics) {
    // Kept between calls so that repeated measuring reuses its memory.
    thread_local std::vector<TextCluster> clusters;
    SplitClusters(plain, metrics, clusters);
    float widest = 0.0f;
    float line = 0.0f;
    // Starts at one, so empty text is still one line high, and "a\n" counts as two.
    int lines = 1;
    char32_t previous = 0;
    for (const TextCluster& c : clusters) {
        if (c.cp == '\n' && !c.emoji) {
            widest = std::max(widest, line);
            line = 0.0f;
            previous = 0;
            ++lines;
            continue;
        }
        // No kerning at a line's start or next to an emoji, where `previous` is 0 or the test
        // fails.
        if (previous && !c.emoji) line += metrics.Kerning(previous, c.cp);
        line += ClusterAdvance(plain, c, metrics);
        previous = c.emoji ? 0 : c.cp;
    }
    const float em = static_cast<float>(fontSize);
    return {std::max(widest, line) * em, static_cast<float>(lines) * metrics.LineHeight() * em};
}

void LayOutText(std::span<const TextRun> runs, float fontSize, const Rect& rect, TextAnchor anchor,
                const FontMetrics& metrics, std::vector<PlacedGlyph>& out,
                std::vector<TextCluster>& scratch) {
    out.clear();
    const size_t first = out.size();
    // Lay every line out from x = 0, remembering where each line starts in `out`; align afterwards.
    float x = 0.0f;
    int line = 0;
    // Carried over from run to run, so a colour change inside a word keeps its kerning. Clusters
    // are split per run, though, so an emoji sequence cannot span two.
    char32_t previous = 0;
    const float em = fontSize;
    for (unsigned r = 0; r < runs.size(); ++r) {
        const std::string_view text = runs[r].text;
        SplitClusters(text, metrics, scratch);
        for (const TextCluster& c : scratch) {
            if (c.cp == '\n' && !c.emoji) {
                x = 0.0f;
                previous = 0;
                ++line;
                continue;
            }
            if (previous && !c.emoji) x += metrics.Kerning(previous, c.cp) * em;
            const float advance = ClusterAdvance(text, c, metrics) * em;
            // For now `baseline` holds the line number; the alignment pass below replaces it with
            // the real height.
            out.push_back({x, static_cast<float>(line), advance, r, c});
            x += advance;
            previous = c.emoji ? 0 : c.cp;
        }
    }
    const int lines = line + 1;
    const float lineHeight = metrics.LineHeight() * em;
    const float blockHeight = static_cast<float>(lines) * lineHeight;
    // Relies on the anchors being numbered row by row: 5 gives column 2 and row 1, the middle
    // right.
    const int column = static_cast<int>(anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    // Y grows upwards. In the middle row, a block 40 high in a rectangle from 0 to 100 has its top
    // at (100 + 40) / 2 = 70 and its foot at 30.
    const float top = row == 0   ? rect.max().y
                      : row == 1 ? rect.min.y + (rect.size.y + blockHeight) * 0.5f
                                 : rect.min.y + blockHeight;
    // The glyphs' box (ascent to descent) sits in the middle of the line's height.
    const float glyphBox = (metrics.Ascent() - metrics.Descent()) * em;
    // With ascent 0.9, descent -0.2, line height 1.3 and size 10, the box is 11 high in a line of
    // 13, so the baseline lies 1 + 9 = 10 below the line's top.
    const float baselineFromTop = (lineHeight - glyphBox) * 0.5f + metrics.Ascent() * em;
    size_t start = first;
    while (start < out.size()) {
        const float lineIndex = out[start].baseline;
        size_t end = start;
        // Scans only entries not yet aligned, where `baseline` is still a line number. An empty
        // line has no entries, but its number is skipped, so its space remains.
        while (end < out.size() && out[end].baseline == lineIndex)
            ++end;
        const float width = out[end - 1].x + out[end - 1].advance;
        const float left = column == 0   ? rect.min.x
                           : column == 1 ? rect.min.x + (rect.size.x - width) * 0.5f
                                         : rect.max().x - width;
        const float baseline = top - lineIndex * lineHeight - baselineFromTop;
        for (size_t k = start; k < end; ++k) {
            out[k].x += left;
            out[k].baseline = baseline;
        }
        start = end;
    }
}

int GlyphBucket(float pixelsPerEm) {
    // Written as a negation so that NaN also ends up at 1.
    if (!(pixelsPerEm > 0.0f)) return 1;
    // Capped before rounding, so a huge scale cannot overflow the integer.
    const int px = static_cast<int>(std::lround(std::min(pixelsPerEm, 192.0f)));
    if (px <= 48) return std::max(1, px);
    // Rounds to the nearest multiple of 4: 49 gives 48 and 50 gives 52.
    if (px <= 96) return (px + 2) / 4 * 4;
    // Rounds to the nearest multiple of 8: 97 gives 96 and 100 gives 104.
    return std::min(192, (px + 4) / 8 * 8);
}

}  // namespace engine
