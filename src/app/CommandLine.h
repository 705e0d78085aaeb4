#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace app {

// What the command line asked for.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    engine::LogLevel logLevel =
        engine::LogLevel::Info;  // the lowest level written to the console and log file
    int64_t frames = -1;         // -1: run until asked to quit
    float dt = 1.0f / 60.0f;
    int windowWidth = 450;  // the window's size in points (windowed runs)
    int windowHeight = 800;
    std::string screenshotPath;  // windowed runs: a PNG of the last of `frames` frames; empty: none
    std::string savePath;        // empty: the default location
    std::string scriptPath;      // empty: no script drives the run
    // A tool subcommand ("check-data", "save", "sim") and its own arguments; empty runs the game.
    std::string command;
    std::vector<std::string> commandArgs;
};

// Parses the arguments after the program name; on a bad argument, nullopt and `error` says why.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

const char* UsageText();

}  // namespace app
