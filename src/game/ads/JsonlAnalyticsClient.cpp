/*
 * Turns analytics events into JSON lines appended to a file. The event methods each build a fields
 * object and hand it to Append, which checks consent, adds the time, session, user and kind, and
 * writes through a descriptor that EnsureOpen opens on first use and keeps. A failed write closes
 * the descriptor so that the next event reopens the file, and m_failing keeps a run of failures
 * down to one log entry.
 */
#include "game/ads/JsonlAnalyticsClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/foundation/DateTime.h"

namespace {

using Json = nlohmann::json;

// "2026-12-23T00:09:57.123Z" from the game's clock.
std::string UtcTimeText() {
    const int64_t nanos = engine::Clock::Current().NowUtcNanos();
    int64_t seconds = nanos / 1'000'000'000;
    int64_t rest = nanos % 1'000'000'000;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 ns gives seconds 0
    // and rest -1, corrected to seconds -1 and rest 999,999,999.
    if (rest < 0) {
        rest += 1'000'000'000;
        --seconds;
    }
    const DateTime::Civil c = DateTime::CivilFromSeconds(seconds);
    // Milliseconds are truncated, not rounded: a rest of 999,999,999 prints as 999 and cannot
    // overflow to four digits.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", c.year, c.month, c.day, c.hour, c.minute,
                       c.second, rest / 1'000'000);
}

// Works from the top down by creating the parent first. For "a/b/c" with only "a" present, it
// makes "a/b" and then "a/b/c". The recursion stops at an existing directory or at the empty
// parent of a relative path.
bool MakeDirectories(const std::filesystem::path& dir, std::string& error) {
    if (dir.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    if (!MakeDirectories(dir.parent_path(), error)) return false;
    // EEXIST is accepted because something else may create the directory between the check above
    // and this call. A plain file of that name passes too, and the open in EnsureOpen then reports
    // the error.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = fmt::format("cannot create the directory {}: {}", dir.string(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace

JsonlAnalyticsClient::JsonlAnalyticsClient(std::filesystem::path path, std::string userId,
                                           std::string sessionId)
    : m_path(std::move(path)), m_userId(std::move(userId)), m_sessionId(std::move(sessionId)) {}

JsonlAnalyticsClient::~JsonlAnalyticsClient() {
    CloseFile();
}

void JsonlAnalyticsClient::SetKeys(std::string gameKey, std::string secretKey) {
    m_gameKey = std::move(gameKey);
    m_secretKey = std::move(secretKey);
}

void JsonlAnalyticsClient::SessionEvent(std::string_view action) {
    Append("session", Json{{"action", action}});
}

void JsonlAnalyticsClient::OnDesignEvent(std::string_view eventId, std::optional<double> value) {
    Json fields{{"event_id", eventId}};
    // Without a value the key is left out rather than written as null.
    if (value) fields["value"] = *value;
    Append("design", std::move(fields));
}

void JsonlAnalyticsClient::OnAdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string_view network,
                                     std::string_view placement) {
    Append("ad", Json{{"action", EnumName(action)},
                      {"ad_type", EnumName(type)},
                      {"network", network},
                      {"placement", placement}});
}

void JsonlAnalyticsClient::OnProgressionEvent(AnalyticsProgressionStatus status, std::string_view progression,
                                              std::optional<double> score) {
    Json fields{{"status", EnumName(status)}, {"progression", progression}};
    if (score) fields["score"] = *score;
    Append("progression", std::move(fields));
}

void JsonlAnalyticsClient::OnResourceEvent(AnalyticsResourceFlow flow, std::string_view currency,
                                           double amount, std::string_view itemType,
                                           std::string_view itemId) {
    Append("resource", Json{{"flow", EnumName(flow)},
                            {"currency", currency},
                            {"amount", amount},
                            {"item_type", itemType},
                            {"item_id", itemId}});
}

void JsonlAnalyticsClient::Append(std::string_view kind, Json fields) {
    // Checked before anything else, so without consent not even the directory or the file is
    // created.
    if (!m_consent) return;
    // This JSON type sorts its keys, so the written line begins with "fields", not "time"; readers
    // must look values up by key.
    const Json line{{"time", UtcTimeText()},
                    {"session_id", m_sessionId},
                    {"user_id", m_userId},
                    {"kind", kind},
                    {"fields", std::move(fields)}};
    // Text that is not UTF-8 is replaced rather than allowed to break the line (or throw).
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The one raw newline in the line: dump escapes those inside strings and, with indent -1, adds
    // none.
    text.push_back('\n');

    std::string error;
    if (!EnsureOpen(error)) {
        Fail(error);
        return;
    }
    const char* data = text.data();
    size_t left = text.size();
    // A write may take only part of the text; the loop goes on from the first unwritten byte.
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, otherwise the loop could spin without progress.
        if (n <= 0) {
            Fail(fmt::format("cannot write to {}: {}", m_path.string(), std::strerror(errno)));
            CloseFile();
            return;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // Cleared only after a whole line is out, so the next failure is logged again.
    m_failing = false;
}

bool JsonlAnalyticsClient::EnsureOpen(std::string& error) {
    if (m_fd >= 0) return true;
    if (!MakeDirectories(m_path.parent_path(), error)) return false;
    // O_APPEND puts new lines after those of earlier sessions, and O_CLOEXEC keeps the descriptor
    // from programs the process may exec. The mode given here applies only when the file is
    // created.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = fmt::format("cannot open {}: {}", m_path.string(), std::strerror(errno));
        return false;
    }
    // An older file made with a looser mode is tightened: the lines name the player.
    if (::fchmod(fd, 0600) != 0) {
        error = fmt::format("cannot restrict {} to its owner: {}", m_path.string(), std::strerror(errno));
        ::close(fd);
        return false;
    }
    // Set only once the mode is right; a file that cannot be restricted is closed and gets no
    // events.
    m_fd = fd;
    return true;
}

void JsonlAnalyticsClient::Fail(const std::string& error) {
    if (m_failing) return;
    m_failing = true;
    engine::Log::Error("Analytics events are not saved: {}", error);
}

void JsonlAnalyticsClient::CloseFile() {
    // The -1 makes a second call harmless and tells EnsureOpen to open again.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}
