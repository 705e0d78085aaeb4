// Arbitrary bytes as a driving script: every line is read or refused naming its line, never a crash, and a
// command that is read holds values a run can carry out.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = app::ParseScript(text, error);
    if (!script) {
        if (error.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    for (const app::ScriptCommand& command : *script) {
        if (!std::isfinite(command.seconds) || command.seconds < 0.0 || command.seconds > 86'400.0)
            __builtin_trap();
        if (command.frames < 0) __builtin_trap();
    }
    return 0;
}
