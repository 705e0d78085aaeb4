/*
 * Reads colour tags in one pass over the text, with a stack of the colours now open. Scan finds
 * the tags and hands out the text between them; one caller collects the pieces as coloured runs,
 * the other joins them without colours. Because both use the same scan, the stripped text matches
 * the text of the runs.
 */
#include "engine/ui/RichText.h"

#include "engine/data/FieldReader.h"
#include "engine/ui/NameMatch.h"

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

std::optional<Color> NamedColor(std::string_view name) {
    return ui_names::Lookup<Color>(name, {{"black", {0, 0, 0, 1}},
                                          {"blue", {0, 0, 1, 1}},
                                          {"green", {0, 0.5f, 0, 1}},
                                          {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                          {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                          {"orange", {1, 0.647f, 0, 1}},
                                          {"red", {1, 0, 0, 1}},
                                          {"white", {1, 1, 1, 1}},
                                          {"yellow", {1, 0.922f, 0.016f, 1}}});
}

// A colour tag starting at `at`: its colour and length.
bool ReadOpenTag(std::string_view text, size_t at, Color& color, size_t& length) {
    // Near the end of the text substr returns fewer characters, which then fail to match.
    if (!ui_names::EqualsIgnoreCase(text.substr(at, kOpen.size()), kOpen)) return false;
    const size_t end = text.find('>', at + kOpen.size());
    if (end == std::string_view::npos) return false;
    // For "<color=red>" at 0, end is 10 and the prefix is 7 long, so the value is the 3 characters
    // "red" and the tag length is 11.
    std::string_view value = text.substr(at + kOpen.size(), end - at - kOpen.size());
    // Quotes are removed only as a pair; the size test keeps a lone quote from counting as both.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // Also covers an empty pair of quotes, and must come before front().
    if (value.empty()) return false;
    if (value.front() == '#') {
        // The '#' plus 6 or 8 digits.
        if (value.size() != 7 && value.size() != 9) return false;
        if (!ParseHexColor(value, color)) return false;
    } else if (auto named = NamedColor(value)) {
        color = *named;
    } else {
        return false;
    }
    length = end + 1 - at;
    return true;
}

bool IsCloseTag(std::string_view text, size_t at) {
    return ui_names::EqualsIgnoreCase(text.substr(at, kClose.size()), kClose);
}

// Walks the text, calling `literal(piece, colour)` for each stretch of shown text.
template <class Literal>
void Scan(std::string_view text, const Color& base, Literal&& literal) {
    // The base colour stays at the bottom: a closing tag counts only while something lies above
    // it, so back() is valid throughout.
    std::vector<Color> stack{base};
    size_t start = 0;
    size_t i = 0;
    auto flush = [&](size_t upTo) {
        if (upTo > start) literal(text.substr(start, upTo - start), stack.back());
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        Color color;
        size_t length = 0;
        if (ReadOpenTag(text, i, color, length)) {
            // Flush before the stack changes, so the text ahead of the tag keeps the colour
            // outside it.
            flush(i);
            stack.push_back(color);
            i += length;
            start = i;
        } else if (stack.size() > 1 && IsCloseTag(text, i)) {
            flush(i);
            stack.pop_back();
            i += kClose.size();
            start = i;
        } else {
            // Not a tag: start stays where it is, so the '<' is shown with the text around it.
            ++i;
        }
    }
    flush(text.size());
}

}  // namespace

std::vector<TextRun> ParseColorTags(std::string_view text, const Color& base) {
    std::vector<TextRun> runs;
    Scan(text, base, [&](std::string_view piece, const Color& color) {
        // A tag pair with nothing inside leaves two neighbours of one colour:
        // "a<color=red></color>b" becomes the single run "ab".
        if (!runs.empty() && runs.back().color == color) {
            runs.back().text += piece;
        } else {
            runs.push_back({std::string(piece), color});
        }
    });
    return runs;
}

std::string StripColorTags(std::string_view text) {
    std::string out;
    // The base colour has no effect here, as the colours are ignored.
    Scan(text, Color{}, [&](std::string_view piece, const Color&) { out += piece; });
    return out;
}

}  // namespace engine
