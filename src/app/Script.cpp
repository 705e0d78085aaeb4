/*
 * Turns the text of a driving script into a list of checked commands, or into one message about
 * the first line that does not fit. ParseScript cuts the text into lines, looks the first word up
 * in kCommands and hands the rest to ReadArguments, which fills the fields that kind uses. Syntax
 * and ranges are settled here, so a bad last line means no commands come back at all. The same
 * table supplies the usage shown in messages and the names ScriptKindName returns.
 */
#include "app/Script.h"

#include <fmt/format.h>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/platform/SdlKeyNames.h"

namespace app {
namespace {

// Returns a view into the caller's text, so that text must outlive the result. Counting "\r" as a
// blank is what lets scripts with "\r\n" line ends parse.
std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Each pass trims before it cuts, so runs of blanks yield no empty words: " 10  20 " gives "10"
// and "20", and blank text gives an empty list.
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

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so the pointer must have reached the
    // end: "5s" is refused, not read as 5.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    // from_chars also reads "inf" and "nan". Drag and wheel positions have no range check of their
    // own, so this is what keeps them finite.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// The longest stretch one command may run: a day of play, or a day of frames at 120 per second.
constexpr double kMaxSeconds = 86'400.0;
constexpr long long kMaxFrames = 86'400LL * 120;
// The longest absence: a month, enough for every daily reward and every boost to run out.
constexpr double kMaxAwaySeconds = 30.0 * 86'400.0;

// One script command: its name, its kind and the usage shown when its arguments do not fit.
struct CommandInfo {
    const char* name;
    ScriptCommand::Kind kind;
    const char* usage;
};

// Every kind needs a row: without one ParseScript does not know the command and ScriptKindName
// answers "?". Names are matched with their case and must be unique, since the lookup keeps the
// last match.
constexpr CommandInfo kCommands[] = {
    {"wait", ScriptCommand::Kind::Wait, "wait SECONDS"},
    {"frames", ScriptCommand::Kind::Frames, "frames N"},
    {"click", ScriptCommand::Kind::Click, "click PATH"},
    {"drag", ScriptCommand::Kind::Drag, "drag X1 Y1 X2 Y2 SECONDS"},
    {"wheel", ScriptCommand::Kind::Wheel, "wheel X Y LINES"},
    {"key", ScriptCommand::Kind::Key, "key NAME"},
    {"focus", ScriptCommand::Kind::Focus, "focus on|off"},
    {"away", ScriptCommand::Kind::Away, "away SECONDS [cold]"},
    {"open", ScriptCommand::Kind::Open, "open NAME"},
    {"close", ScriptCommand::Kind::Close, "close NAME"},
    {"screenshot", ScriptCommand::Kind::Screenshot, "screenshot FILE"},
    {"dump", ScriptCommand::Kind::Dump, "dump FILE"},
    {"quit", ScriptCommand::Kind::Quit, "quit"},
};

// Fills `command` from the words after the command name; false when they do not fit its usage.
bool ReadArguments(ScriptCommand& command, std::string_view rest) {
    // Each case tests the word count before it indexes a word. A refused line may leave some
    // fields already filled, so the command must be dropped on false.
    std::vector<std::string_view> words = Words(rest);
    switch (command.kind) {
        case ScriptCommand::Kind::Wait:
            return words.size() == 1 && ParseNumber(words[0], command.seconds) && command.seconds >= 0.0 &&
                   command.seconds <= kMaxSeconds;
        case ScriptCommand::Kind::Frames:
            return words.size() == 1 && ParseNumber(words[0], command.frames) && command.frames >= 0 &&
                   command.frames <= kMaxFrames;
        case ScriptCommand::Kind::Click:
        case ScriptCommand::Kind::Screenshot:
        case ScriptCommand::Kind::Dump:
            // The rest of the line, so object names and files may hold blanks.
            command.argument = std::string(Trim(rest));
            return !command.argument.empty();
        case ScriptCommand::Kind::Open:
        case ScriptCommand::Kind::Close:
            // Window names are class names, case and all.
            if (words.size() != 1) return false;
            command.argument = std::string(words[0]);
            return true;
        case ScriptCommand::Kind::Key:
            if (words.size() != 1) return false;
            // Key names are lower case; "Escape" means the same key.
            command.argument = std::string(words[0]);
            // The cast matters for bytes above 127: passing a negative char to tolower is
            // undefined.
            for (char& c : command.argument)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return engine::IsKeyName(command.argument);
        case ScriptCommand::Kind::Drag:
            return words.size() == 5 && ParseNumber(words[0], command.x1) &&
                   ParseNumber(words[1], command.y1) && ParseNumber(words[2], command.x2) &&
                   ParseNumber(words[3], command.y2) && ParseNumber(words[4], command.seconds) &&
                   command.seconds >= 0.0 && command.seconds <= kMaxSeconds;
        case ScriptCommand::Kind::Wheel:
            return words.size() == 3 && ParseNumber(words[0], command.x1) &&
                   ParseNumber(words[1], command.y1) && ParseNumber(words[2], command.lines) &&
                   std::fabs(command.lines) <= 1000.0f;
        case ScriptCommand::Kind::Focus:
            if (words.size() != 1 || (words[0] != "on" && words[0] != "off")) return false;
            command.on = words[0] == "on";
            return true;
        case ScriptCommand::Kind::Away:
            // "cold" is the one second word accepted: "away 3600" and "away 3600 cold" pass, "away
            // 3600 warm" is refused.
            if (words.empty() || words.size() > 2 || (words.size() == 2 && words[1] != "cold")) return false;
            command.cold = words.size() == 2;
            return ParseNumber(words[0], command.seconds) && command.seconds >= 0.0 &&
                   command.seconds <= kMaxAwaySeconds;
        case ScriptCommand::Kind::Quit:
            return words.empty();
    }
    return false;
}

// What a refused line may hold besides its usage, so that the message says why a value is refused.
const char* Limits(ScriptCommand::Kind kind) {
    // These numbers are written by hand and must follow the checks above: 86400 is kMaxSeconds,
    // 2592000 is kMaxAwaySeconds (30 * 86400), 10368000 is kMaxFrames (86400 * 120) and 1000 is
    // the bound in the Wheel case.
    switch (kind) {
        case ScriptCommand::Kind::Wait:
        case ScriptCommand::Kind::Drag:
            return " (SECONDS from 0 to 86400)";
        case ScriptCommand::Kind::Away:
            return " (SECONDS from 0 to 2592000)";
        case ScriptCommand::Kind::Frames:
            return " (N from 0 to 10368000)";
        case ScriptCommand::Kind::Wheel:
            return " (LINES from -1000 to 1000, positive up)";
        case ScriptCommand::Kind::Key:
            return " (NAME a key such as a, 7, space, escape, return, up, f1)";
        default:
            return "";
    }
}

}  // namespace

const char* ScriptKindName(ScriptCommand::Kind kind) {
    for (const CommandInfo& info : kCommands) {
        if (info.kind == kind) return info.name;
    }
    return "?";
}

// A text that is empty or holds only comments gives an empty list, not nullopt.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // Drops the line and its "\n". With "wait 1\nquit", end is 6 and 7 characters go, leaving
        // "quit"; a last line without "\n" takes all that is left, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before the skip below, so blank and comment lines keep the numbers in messages
        // equal to those in an editor.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        size_t nameEnd = line.find_first_of(" \t");
        std::string_view name = line.substr(0, nameEnd);
        std::string_view rest = nameEnd == std::string_view::npos ? std::string_view{} : line.substr(nameEnd);
        const CommandInfo* info = nullptr;
        for (const CommandInfo& candidate : kCommands) {
            if (name == candidate.name) info = &candidate;
        }
        if (info == nullptr) {
            error = fmt::format("line {}: unknown command \"{}\"", lineNumber, name);
            return std::nullopt;
        }
        ScriptCommand command;
        command.kind = info->kind;
        command.line = lineNumber;
        if (!ReadArguments(command, rest)) {
            error = fmt::format("line {}: expected \"{}\"{}, got \"{}\"", lineNumber, info->usage,
                                Limits(info->kind), line);
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace app
