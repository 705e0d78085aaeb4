/*
 * Fills numbered placeholders in a text pattern. Both list functions hand Fill a small callback
 * that appends one argument by index, so the scanning rules for braces exist once. Fill asks
 * PlaceholderIndex whether an opening brace starts a placeholder and copies whatever is not one
 * unchanged. A FormatArg turns itself into text through AppendTo.
 */
#include "game/foundation/TextFormat.h"

#include "game/foundation/NumberFormat.h"

namespace {

// Index of a placeholder "{digits}" starting at pattern[open]; -1 when it is not one.
// `close` receives the position of its "}".
int PlaceholderIndex(std::string_view pattern, size_t open, size_t& close) {
    size_t i = open + 1;
    int index = 0;
    int digits = 0;
    // Nine digits cannot overflow an int; no argument list is that long anyway.
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && digits < 9) {
        index = index * 10 + (pattern[i] - '0');
        ++digits;
        ++i;
    }
    // Needs at least one digit and a closing brace right behind the digits, so "{}" and a
    // ten-digit index both fail here and stay literal text.
    if (digits == 0 || i >= pattern.size() || pattern[i] != '}') return -1;
    close = i;
    return index;
}

template <class AppendArg>
std::string Fill(std::string_view pattern, size_t count, AppendArg append) {
    std::string out;
    out.reserve(pattern.size() + 16 * count);
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        // Tested before placeholders and consumed from the left, so "{{0}}" gives "{0}", and
        // "{{{0}}}" with the argument 5 gives "{5}".
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            size_t close = 0;
            const int index = PlaceholderIndex(pattern, i, close);
            if (index >= 0 && static_cast<size_t>(index) < count) {
                append(out, static_cast<size_t>(index));
                i = close + 1;
                continue;
            }
        }
        // Only this one character is copied, so scanning resumes right after it: "{x{0}" with the
        // argument 5 still gives "{x5".
        out += c;
        ++i;
    }
    return out;
}

}  // namespace

void FormatArg::AppendTo(std::string& out) const {
    struct Visitor {
        std::string& out;
        void operator()(const std::string& v) const { out += v; }
        void operator()(int64_t v) const { out += std::to_string(v); }
        void operator()(uint64_t v) const { out += std::to_string(v); }
        void operator()(double v) const { out += NumberFormat::General(v); }
        void operator()(float v) const { out += NumberFormat::General(v); }
        void operator()(bool v) const { out += v ? "True" : "False"; }
    };
    std::visit(Visitor{out}, m_value);
}

namespace TextFormat {

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    return Fill(pattern, args.size(), [&](std::string& out, size_t index) { args[index].AppendTo(out); });
}

std::string Format(std::string_view pattern, const std::vector<std::string>& args) {
    return Fill(pattern, args.size(), [&](std::string& out, size_t index) { out += args[index]; });
}

}  // namespace TextFormat
