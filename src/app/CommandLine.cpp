/*
 * Turns the argument strings into a CommandLine, or into one error message and nullopt at the
 * first thing that does not fit. A tool name in first place short-circuits everything else.
 * Otherwise ParseCommandLine walks the arguments once, trying ReadSwitch first and then the
 * kValueFlags table, whose readers check a value and write it straight into the struct. Rules that
 * span several flags wait for CheckCombination after the loop, because flags may come in any
 * order.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace app {
namespace {

// The whole text has to be the number: for "12x" from_chars stops at the x, ptr differs from end
// and the result is false, though out already holds 12. Empty text, a leading space or "+", and
// values beyond int64_t fail too.
bool ParseInt(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "WIDTHxHEIGHT", each from 64 to 8192 points.
bool ParseSize(const std::string& text, int& width, int& height) {
    // The split is at the first x, so "450x800x2" leaves "800x2" as the height, which ParseInt
    // refuses; "450x" fails on its empty half.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int64_t w = 0;
    int64_t h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    // The range is checked while the values are still 64-bit, so the casts to int below cannot cut
    // anything off. Width and height are written only once both have passed.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Accepts whatever from_chars reads as a float, including "1e-2", "inf" and "nan", so the caller
// has to check the range itself.
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Reads a flag's value into the command line; false with `error` set when the value does not fit.
using ValueReader = bool (*)(const std::string& value, CommandLine& cl, std::string& error);

// An empty path in CommandLine means the flag was not given, so an explicit empty value is refused
// here rather than silently taken for the default.
bool NonEmpty(const std::string& value, std::string& target, std::string& error, const char* needs) {
    if (value.empty()) {
        error = needs;
        return false;
    }
    target = value;
    return true;
}

// The match is exact and lower case: "INFO" is refused.
bool ReadLogLevel(const std::string& v, CommandLine& cl, std::string& error) {
    if (v == "info") {
        cl.logLevel = engine::LogLevel::Info;
    } else if (v == "warning") {
        cl.logLevel = engine::LogLevel::Warning;
    } else if (v == "error") {
        cl.logLevel = engine::LogLevel::Error;
    } else {
        error = "--log-level needs info, warning or error, not \"" + v + "\"";
        return false;
    }
    return true;
}

bool ReadFrames(const std::string& v, CommandLine& cl, std::string& error) {
    // "-5" parses as a number and is refused only by the second test, so the default of -1, run
    // until asked to quit, cannot be asked for by flag. A refused value may remain in cl.frames,
    // but ParseCommandLine then returns nullopt.
    if (ParseInt(v, cl.frames) && cl.frames >= 0) return true;
    error = "--frames needs a whole number of at least 0, not \"" + v + "\"";
    return false;
}

bool ReadDt(const std::string& v, CommandLine& cl, std::string& error) {
    // The bounds leave out 0 and include 60: "0" fails, "0.5" and "60" pass, and "inf" and "nan"
    // fail although they parse.
    if (ParseFloat(v, cl.dt) && std::isfinite(cl.dt) && cl.dt > 0.0f && cl.dt <= 60.0f) return true;
    error = "--dt needs a frame length in seconds above 0 and at most 60, not \"" + v + "\"";
    return false;
}

bool ReadSize(const std::string& v, CommandLine& cl, std::string& error) {
    if (ParseSize(v, cl.windowWidth, cl.windowHeight)) return true;
    error = "--size needs WIDTHxHEIGHT in points, each from 64 to 8192, not \"" + v + "\"";
    return false;
}

// Pairs a flag's full spelling with its reader. The reader is a plain function pointer, so the
// lambdas in the table must stay free of captures.
struct ValueFlag {
    std::string_view name;
    ValueReader read;
};

// The flags that take a value, each with the reader of its value.
constexpr ValueFlag kValueFlags[] = {
    {"--log-level", ReadLogLevel},
    {"--frames", ReadFrames},
    {"--dt", ReadDt},
    {"--save", [](const std::string& v, CommandLine& cl,
                  std::string& error) { return NonEmpty(v, cl.savePath, error, "--save needs a path"); }},
    {"--script",
     [](const std::string& v, CommandLine& cl, std::string& error) {
         return NonEmpty(v, cl.scriptPath, error, "--script needs a file");
     }},
    {"--size", ReadSize},
    {"--screenshot",
     [](const std::string& v, CommandLine& cl, std::string& error) {
         return NonEmpty(v, cl.screenshotPath, error, "--screenshot needs a file");
     }},
};

// The flags without a value; false for anything else.
bool ReadSwitch(const std::string& a, CommandLine& cl) {
    if (a == "--headless") {
        cl.headless = true;
    } else if (a == "--help" || a == "-h") {
        cl.help = true;
    } else if (a == "--version") {
        cl.version = true;
    } else {
        return false;
    }
    return true;
}

// Flags that each parse but do not go together.
bool CheckCombination(const CommandLine& cl, std::string& error) {
    if (cl.screenshotPath.empty()) return true;
    // A headless run draws nothing; a script takes its pictures with its own screenshot command.
    if (cl.headless) {
        error = "--screenshot needs a window, so not --headless";
    } else if (!cl.scriptPath.empty()) {
        error = "--screenshot does not go with --script; the script's screenshot command takes pictures";
    } else if (cl.frames < 1) {
        // frames is still -1 when --frames was not given, so this catches a missing count as well
        // as --frames 0.
        error = "--screenshot needs --frames N (at least 1): the frame to take";
    } else {
        return true;
    }
    return false;
}

}  // namespace

// The defaults in this text are typed by hand; a change to dt, windowWidth or windowHeight in
// CommandLine has to be repeated here.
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
        // Only the first argument can name a tool: in "--headless sim" the word sim goes through
        // the loop below and ends as an unknown argument. What follows the name is handed over
        // unchecked, and the game's own fields keep their defaults.
        cl.command = args[0];
        cl.commandArgs.assign(args.begin() + 1, args.end());
        return cl;
    }
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A flag given twice is a typo or a clash: which one was meant is not for the game to guess.
        if (a.rfind("-", 0) == 0) {
            // The spelling is compared, not the meaning, so -h together with --help passes. Values
            // never get here, since the loop steps over them when their flag is read.
            if (std::find(given.begin(), given.end(), a) != given.end()) {
                error = a + " is given twice";
                return std::nullopt;
            }
            given.push_back(a);
        }
        if (ReadSwitch(a, cl)) continue;
        const auto flag = std::find_if(std::begin(kValueFlags), std::end(kValueFlags),
                                       [&a](const ValueFlag& f) { return f.name == a; });
        if (flag == std::end(kValueFlags)) {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like: "--frames -1" reaches
        // ReadFrames, which refuses it, and "--save --headless" makes "--headless" the path. The
        // increment keeps the loop from reading the value again as a flag.
        if (!flag->read(args[++i], cl, error)) return std::nullopt;
    }
    if (!CheckCombination(cl, error)) return std::nullopt;
    return cl;
}

}  // namespace app
