#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace VelkGames::Bundles::Internal {

enum class VelkLogLevel : int32_t { ERROR = 0, WARNING = 1, DEBUG = 2 };

// The bundle's log: lines "<local date-time> - SDKBundle/<tag>: <message>" into the game's log.
// The shipped game prints every line whatever the level, as on a phone; with the level filter on (a
// development setting), Log needs DEBUG, LogW at least WARNING and LogE at least ERROR.
class VelkLog {
public:
    static constexpr std::string_view TAG = "SDKBundle";

    // Stores the level and enables the log.
    static void Initialize(VelkLogLevel level);
    static VelkLogLevel Level() { return s_logLevel; }

    static void Log(std::string_view tag, std::string_view message);
    static void LogW(std::string_view tag, std::string_view message);
    static void LogE(std::string_view tag, std::string_view message);
    static std::string Format(std::string_view tag, std::string_view message);

    static void EnableLogs() { s_enabled = true; }
    static void DisableLogs() { s_enabled = false; }
    static bool IsLogsEnabled() { return s_enabled; }

    static void SetLevelFilter(bool on) { s_levelFilter = on; }

private:
    static bool Passes(VelkLogLevel needed);

    static inline VelkLogLevel s_logLevel = VelkLogLevel::DEBUG;
    static inline bool s_enabled = true;
    static inline bool s_levelFilter = false;
};

}  // namespace VelkGames::Bundles::Internal
