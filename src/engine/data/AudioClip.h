#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A sound by logical path. The audio backend decodes the file; the engine only reads its length from the
// header so headless code can ask how long a clip lasts.
struct AudioClip {
    std::string path;            // "Sound/up"
    std::filesystem::path file;  // the file on disk; empty for clips added in memory
    float length = 0.0f;         // seconds; 0 when unknown
};

}  // namespace engine
