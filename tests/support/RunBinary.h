#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs a shell command and collects its standard output (and its errors, when the command sends them there).
// The exit code is -1 when a signal ended it.
inline RunResult RunShell(const std::string& command) {
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs the stackworks executable with `args` through the shell (after `setup`, such as "ulimit -f 64;") and
// collects its standard output, and its errors too when `withErrors`.
inline RunResult RunStackworks(const std::string& args, bool withErrors = true,
                               const std::string& setup = "") {
    return RunShell(setup + " " + STACKWORKS_BINARY + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null"));
}

}  // namespace test_support
