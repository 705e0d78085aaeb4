#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/foundation/Analytics.h"

// The analytics client of this platform: every event becomes one JSON object on its own line,
//   {"time":"2026-12-23T00:09:57.123Z","session_id":"...","user_id":"...","kind":"design","fields":{...}}
// appended to a file only this user may read (mode 0600). Each line is written whole with one call, so a
// crash loses at most the event in flight. When the file cannot be written the failure is logged once and
// the events are dropped; the next event tries again, and a later failure after a success is logged anew.
// The service keys are held for an uploader and never written or logged.
class JsonlAnalyticsClient final : public AnalyticsSink {
public:
    JsonlAnalyticsClient(std::filesystem::path path, std::string userId, std::string sessionId);
    ~JsonlAnalyticsClient() override;
    JsonlAnalyticsClient(const JsonlAnalyticsClient&) = delete;
    JsonlAnalyticsClient& operator=(const JsonlAnalyticsClient&) = delete;

    void SetKeys(std::string gameKey, std::string secretKey);
    bool HasKeys() const { return !m_gameKey.empty() && !m_secretKey.empty(); }
    // Without consent nothing is written.
    void SetConsent(bool granted) { m_consent = granted; }

    // Session lines: "start" when the session begins, "resume" when the game comes back.
    void SessionEvent(std::string_view action);

    const std::filesystem::path& path() const { return m_path; }
    const std::string& userId() const { return m_userId; }
    const std::string& sessionId() const { return m_sessionId; }

protected:
    void OnDesignEvent(std::string_view eventId, std::optional<double> value) override;
    void OnAdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string_view network,
                   std::string_view placement) override;
    void OnProgressionEvent(AnalyticsProgressionStatus status, std::string_view progression,
                            std::optional<double> score) override;
    void OnResourceEvent(AnalyticsResourceFlow flow, std::string_view currency, double amount,
                         std::string_view itemType, std::string_view itemId) override;

private:
    void Append(std::string_view kind, nlohmann::json fields);
    bool EnsureOpen(std::string& error);
    void Fail(const std::string& error);
    void CloseFile();

    std::filesystem::path m_path;
    std::string m_userId;
    std::string m_sessionId;
    std::string m_gameKey;
    std::string m_secretKey;
    bool m_consent = true;
    int m_fd = -1;
    bool m_failing = false;
};
