/*
 * Turns the text of a driving script into a list of commands, or into an error for the first line
 * that does not fit. The parser cuts off one line at a time, finds its first word in a table of
 * commands, and hands the rest of the line to a reader that checks the arguments for that kind.
 * The same table supplies the usage text for errors and the names of kinds. Nothing is run here,
 * and whether an object, window or file exists is not checked.
 */
#include "app/Script.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace app {
namespace {

// The carriage return counts as a blank, so scripts with "\r\n" line ends read the same.
std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Runs of blanks count as one separator. The words are views into text and live no longer than it
// does.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = Trim(text)).empty()) {
        size_t end = text.find_first_of(" \t");
        words.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end);
    }
    return words;
}

// The whole word must be the number, so "5s" fails, and so does "+5", since from_chars takes no
// plus sign. out may already be changed when this returns false.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    // from_chars also reads "inf" and "nan", which would pass as numbers and upset the frame
    // counts worked out from them.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

struct Spec {
    const char* name;
    ScriptCommand::Kind kind;
    const char* usage;
};

// A new kind needs a row here and a case in ReadArguments. Without the row its name is unknown to
// the parser and ScriptKindName gives "?".
constexpr Spec kSpecs[] = {
    {"wait", ScriptCommand::Kind::Wait, "wait SECONDS"},
    {"frames", ScriptCommand::Kind::Frames, "frames N"},
    {"click", ScriptCommand::Kind::Click, "click PATH"},
    {"drag", ScriptCommand::Kind::Drag, "drag X1 Y1 X2 Y2 SECONDS"},
    {"key", ScriptCommand::Kind::Key, "key NAME"},
    {"focus", ScriptCommand::Kind::Focus, "focus on|off"},
    {"open", ScriptCommand::Kind::Open, "open NAME"},
    {"close", ScriptCommand::Kind::Close, "close NAME"},
    {"screenshot", ScriptCommand::Kind::Screenshot, "screenshot FILE"},
    {"dump", ScriptCommand::Kind::Dump, "dump FILE"},
    {"quit", ScriptCommand::Kind::Quit, "quit"},
};

// Fills `command` from the words after the command name; false when they do not fit its usage.
bool ReadArguments(ScriptCommand& command, std::string_view rest) {
    std::vector<std::string_view> words = Words(rest);
    switch (command.kind) {
        case ScriptCommand::Kind::Wait:
            return words.size() == 1 && ParseNumber(words[0], command.seconds) && command.seconds >= 0.0;
        case ScriptCommand::Kind::Frames:
            return words.size() == 1 && ParseNumber(words[0], command.frames) && command.frames >= 0;
        case ScriptCommand::Kind::Click:
        case ScriptCommand::Kind::Screenshot:
        case ScriptCommand::Kind::Dump:
            // The rest of the line, so object names and files may hold blanks.
            command.argument = std::string(Trim(rest));
            return !command.argument.empty();
        case ScriptCommand::Kind::Key:
        case ScriptCommand::Kind::Open:
        case ScriptCommand::Kind::Close:
            if (words.size() != 1) return false;
            command.argument = std::string(words[0]);
            return true;
        case ScriptCommand::Kind::Drag:
            // Coordinates may be negative, but the time may not. The fields are filled from left
            // to right, and a failure part way leaves some of them set; the caller then drops the
            // command.
            return words.size() == 5 && ParseNumber(words[0], command.x1) &&
                   ParseNumber(words[1], command.y1) && ParseNumber(words[2], command.x2) &&
                   ParseNumber(words[3], command.y2) && ParseNumber(words[4], command.seconds) &&
                   command.seconds >= 0.0;
        case ScriptCommand::Kind::Focus:
            if (words.size() != 1 || (words[0] != "on" && words[0] != "off")) return false;
            command.on = words[0] == "on";
            return true;
        case ScriptCommand::Kind::Quit:
            return words.empty();
    }
    return false;
}

}  // namespace

const char* ScriptKindName(ScriptCommand::Kind kind) {
    for (const Spec& spec : kSpecs) {
        if (spec.kind == kind) return spec.name;
    }
    return "?";
}

// A script with no commands gives an empty list, which is not an error.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // A '#' counts as a comment only at the start. In "click A # b" it belongs to the object
        // path.
        if (line.empty() || line.front() == '#') continue;

        size_t nameEnd = line.find_first_of(" \t");
        std::string_view name = line.substr(0, nameEnd);
        // The rest still begins with its blank; ReadArguments trims it.
        std::string_view rest = nameEnd == std::string_view::npos ? std::string_view{} : line.substr(nameEnd);
        const Spec* spec = nullptr;
        for (const Spec& candidate : kSpecs) {
            if (name == candidate.name) spec = &candidate;
        }
        if (spec == nullptr) {
            error = fmt::format("line {}: unknown command \"{}\"", lineNumber, name);
            return std::nullopt;
        }
        ScriptCommand command;
        command.kind = spec->kind;
        command.line = lineNumber;
        if (!ReadArguments(command, rest)) {
            error = fmt::format("line {}: expected \"{}\", got \"{}\"", lineNumber, spec->usage, line);
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace app
