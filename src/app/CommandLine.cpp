/*
 * Turns the argument list into a CommandLine, or into nullopt with a one-line reason. A leading
 * tool word short-circuits everything and hands the remaining arguments on unparsed. Otherwise one
 * loop reads flags from left to right, taking a flag's value from the next argument, and the
 * number helpers reject text they cannot consume in full. Rules that tie several flags together
 * run after the loop, so flag order does not affect them.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

// Succeeds only when the whole text is one number: "12x" stops before its end, an empty text has
// no digits, and from_chars takes neither leading spaces nor a plus sign. On "12x" out already
// holds 12, so callers must drop it on failure.
bool ParseInt(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "WIDTHxHEIGHT", each from 64 to 8192 points.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "450x800" gives 450 and 800, while "450x800x2" fails because "800x2"
    // is not a whole number. A missing side, as in "x800", fails too.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int64_t w = 0;
    int64_t h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    // The range is tested on the 64-bit values, so the narrowing casts below cannot lose anything.
    // The outputs are written after both sides pass, which leaves the defaults untouched on
    // failure.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Accepts what from_chars does, including exponents such as "1e-2" and the words "inf" and "nan",
// so the caller has to check for finite values itself.
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// One string literal joined from adjacent pieces, so the pointer stays valid for the whole run.
// The defaults quoted here are plain text: a change to the CommandLine initialisers or to a flag
// in the parser has to be repeated by hand.
const char* UsageText() {
    return "usage: stackworks [--headless] [--frames N] [--dt SECONDS] [--save PATH] [--script FILE]\n"
           "                  [--size WxH] [--screenshot FILE] [--log-level LEVEL] [--version]\n"
           "  --headless         run the game loop without a window\n"
           "  --frames N         run N frames, then quit\n"
           "  --dt SECONDS       fixed frame length of headless and scripted runs, default 0.016667\n"
           "  --save PATH        save file (default $XDG_DATA_HOME/stackworks/save.db)\n"
           "  --script FILE      drive the game with the commands in FILE, then quit\n"
           "  --size WxH         the window's size in points, default 450x800\n"
           "  --screenshot FILE  with --frames N: write what the window shows after N frames as PNG, then "
           "quit\n"
           "  --log-level LEVEL  info, warning or error: the least a line must be to be logged, default "
           "info\n"
           "  --version          print the version and quit\n"
           "usage: stackworks check-data [DIR]\n"
           "  checks the design tables in DIR (default: the installed assets); 0 when sound\n"
           "usage: stackworks save export FILE [--line] | import FILE | backups | restore ID  [--save PATH]\n"
           "  export: the save as text (FILE - is standard output; --line: one base64 line)\n"
           "  import: checks FILE, backs the save up, then replaces it with FILE's values\n"
           "  backups: lists the backups kept beside the save; restore: puts one back\n"
           "usage: stackworks sim [--policy NAME] [--days N | --hours N] [--csv FILE] [--plot FILE] ...\n"
           "  plays the economy for a simulated span with a simulated player; stackworks sim --help\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    // A tool subcommand takes the rest of the line as its own arguments.
    if (!args.empty() && (args[0] == "check-data" || args[0] == "save" || args[0] == "sim")) {
        // Just the first position selects a tool; the same word after a flag ends up as an unknown
        // argument.
        cl.command = args[0];
        cl.commandArgs.assign(args.begin() + 1, args.end());
        return cl;
    }
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A flag given twice is a typo or a clash: which one was meant is not for the game to guess.
        if (a.rfind("-", 0) == 0) {
            // Compares exact spelling, so -h together with --help passes. Values are not checked
            // here, since reading one moves the index past it.
            if (std::find(given.begin(), given.end(), a) != given.end()) {
                error = a + " is given twice";
                return std::nullopt;
            }
            given.push_back(a);
        }
        // Captures i by reference and advances it, so the loop's next step lands on the argument
        // after the value: with "--frames 10 --dt 0.02" the loop body sees positions 0 and 2. The
        // pointer refers into args, and null means error is already set. Call it at most once per
        // flag.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after help and version, so a bad argument later in the line still
            // fails the whole parse.
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--log-level") {
            const std::string* v = value("--log-level");
            if (!v) return std::nullopt;
            if (*v == "info") {
                cl.logLevel = engine::LogLevel::Info;
            } else if (*v == "warning") {
                cl.logLevel = engine::LogLevel::Warning;
            } else if (*v == "error") {
                cl.logLevel = engine::LogLevel::Error;
            } else {
                error = "--log-level needs info, warning or error, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            // ParseInt writes straight into cl, which is fine because a failure discards cl as a
            // whole. 0 is accepted, while the -1 that means "no limit" cannot be typed.
            if (!ParseInt(*v, cl.frames) || cl.frames < 0) {
                error = "--frames needs a whole number of at least 0, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--dt") {
            const std::string* v = value("--dt");
            if (!v) return std::nullopt;
            // The finite check is what stops "nan", because NaN compares false against both
            // bounds. Exactly 60 passes.
            if (!ParseFloat(*v, cl.dt) || !std::isfinite(cl.dt) || cl.dt <= 0.0f || cl.dt > 60.0f) {
                error = "--dt needs a frame length in seconds above 0 and at most 60, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--save") {
            const std::string* v = value("--save");
            if (!v) return std::nullopt;
            // An empty path already means the default location in CommandLine, so accepting one
            // here would silently open the default save.
            if (v->empty()) {
                error = "--save needs a path";
                return std::nullopt;
            }
            cl.savePath = *v;
        } else if (a == "--script") {
            const std::string* v = value("--script");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--script needs a file";
                return std::nullopt;
            }
            cl.scriptPath = *v;
        } else if (a == "--size") {
            const std::string* v = value("--size");
            if (!v) return std::nullopt;
            if (!ParseSize(*v, cl.windowWidth, cl.windowHeight)) {
                error = "--size needs WIDTHxHEIGHT in points, each from 64 to 8192, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
            cl.screenshotPath = *v;
        } else {
            // Bare words land here as well as misspelt flags, for example a second value after a
            // flag that takes one.
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (!cl.screenshotPath.empty()) {
        // A headless run draws nothing; a script takes its pictures with its own screenshot command.
        if (cl.headless) {
            error = "--screenshot needs a window, so not --headless";
            return std::nullopt;
        }
        if (!cl.scriptPath.empty()) {
            error = "--screenshot does not go with --script; the script's screenshot command takes pictures";
            return std::nullopt;
        }
        // Catches a missing --frames too, because its default of -1 is below 1.
        if (cl.frames < 1) {
            error = "--screenshot needs --frames N (at least 1): the frame to take";
            return std::nullopt;
        }
    }
    return cl;
}

}  // namespace app
