/*
 * Filters each message by the on/off switch and the level, then stamps it and hands it to the
 * engine's log at the matching severity.
 */
#include "game/ads/VelkLog.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/foundation/TimeMgr.h"

namespace VelkGames::Bundles::Internal {

void VelkLog::Initialize(VelkLogLevel level) {
    s_logLevel = level;
    EnableLogs();
}

bool VelkLog::Passes(VelkLogLevel needed) {
    if (!s_enabled) return false;
    // Lower numbers are more severe: with the filter on and the level at WARNING (1), ERROR (0)
    // and WARNING pass while DEBUG (2) is dropped.
    return !s_levelFilter || static_cast<int32_t>(s_logLevel) >= static_cast<int32_t>(needed);
}

void VelkLog::Log(std::string_view tag, std::string_view message) {
    if (Passes(VelkLogLevel::DEBUG)) engine::Log::Info(Format(tag, message));
}

void VelkLog::LogW(std::string_view tag, std::string_view message) {
    if (Passes(VelkLogLevel::WARNING)) engine::Log::Warning(Format(tag, message));
}

void VelkLog::LogE(std::string_view tag, std::string_view message) {
    if (Passes(VelkLogLevel::ERROR)) engine::Log::Error(Format(tag, message));
}

std::string VelkLog::Format(std::string_view tag, std::string_view message) {
    return fmt::format("{} - {}/{}: {}", TimeMgr::Instance().GetTimeDesc(), TAG, tag, message);
}

}  // namespace VelkGames::Bundles::Internal
