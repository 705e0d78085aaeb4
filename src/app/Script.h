#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of a driving script. Scripts have one command per line; blank lines and lines starting with '#'
// are skipped.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Click,
        Drag,
        Wheel,
        Key,
        Focus,
        Away,
        Open,
        Close,
        Screenshot,
        Dump,
        Quit
    };

    Kind kind = Kind::Quit;
    int line = 0;                          // 1-based line in the script
    double seconds = 0.0;                  // wait, drag, away
    int64_t frames = 0;                    // frames
    std::string argument;                  // click: object path; key: key name; open, close: window;
                                           // screenshot, dump: file
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // drag, wheel (x1, y1), in screen pixels (origin bottom-left)
    float lines = 0;                       // wheel, positive up
    bool on = false;                       // focus
    bool cold = false;                     // away: the game quits and starts again
};

// Parses a whole script; on the first bad line, nullopt and `error` names the line ("line 3: ...").
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error);

const char* ScriptKindName(ScriptCommand::Kind kind);

}  // namespace app
