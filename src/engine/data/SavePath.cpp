/*
 * Works out the folders for the save and the state from the environment, falling back to the home
 * directory. Nothing is created or checked on disk here.
 */
#include "engine/data/SavePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // sysconf gives -1 when the system states no limit, and a fixed size is used then.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means that the user has no password entry. The strings
    // of the entry lie in buffer, so pw_dir must be turned into a path before the function
    // returns.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return {};  // no home at all: relative to the working directory
}

namespace {

std::filesystem::path BaseDir(const char* variable, const char* defaultUnderHome) {
    const char* value = std::getenv(variable);
    // Testing the first character rejects empty and relative values in one step.
    if (value && value[0] == '/') return value;
    return HomeDir() / defaultUnderHome;
}

}  // namespace

std::filesystem::path DataHome() {
    return BaseDir("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path DefaultSavePath() {
    return DataHome() / "stackworks" / "save.db";
}

std::filesystem::path DefaultStateDir() {
    return BaseDir("XDG_STATE_HOME", ".local/state") / "stackworks";
}

}  // namespace engine
