#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/EnumNames.h"

// The analytics events the game sends. Model, scene and ad code talk only to this interface; the platform's
// client (the JSON-lines writer of the ad layer) is installed at start-up.

enum class AnalyticsAdAction {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6,
};

enum class AnalyticsAdType { Undefined = 0, RewardedVideo = 1, Interstitial = 2, Banner = 3 };

enum class AnalyticsProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// Source: the player gained the resource; Sink: the player spent it.
enum class AnalyticsResourceFlow { Undefined = 0, Source = 1, Sink = 2 };

template <>
struct EnumNames<AnalyticsAdAction> {
    static constexpr std::array<std::pair<AnalyticsAdAction, std::string_view>, 7> entries{{
        {AnalyticsAdAction::Undefined, "Undefined"},
        {AnalyticsAdAction::Clicked, "Clicked"},
        {AnalyticsAdAction::Show, "Show"},
        {AnalyticsAdAction::FailedShow, "FailedShow"},
        {AnalyticsAdAction::RewardReceived, "RewardReceived"},
        {AnalyticsAdAction::Request, "Request"},
        {AnalyticsAdAction::Loaded, "Loaded"},
    }};
};

template <>
struct EnumNames<AnalyticsAdType> {
    static constexpr std::array<std::pair<AnalyticsAdType, std::string_view>, 4> entries{{
        {AnalyticsAdType::Undefined, "Undefined"},
        {AnalyticsAdType::RewardedVideo, "RewardedVideo"},
        {AnalyticsAdType::Interstitial, "Interstitial"},
        {AnalyticsAdType::Banner, "Banner"},
    }};
};

template <>
struct EnumNames<AnalyticsProgressionStatus> {
    static constexpr std::array<std::pair<AnalyticsProgressionStatus, std::string_view>, 4> entries{{
        {AnalyticsProgressionStatus::Undefined, "Undefined"},
        {AnalyticsProgressionStatus::Start, "Start"},
        {AnalyticsProgressionStatus::Complete, "Complete"},
        {AnalyticsProgressionStatus::Fail, "Fail"},
    }};
};

template <>
struct EnumNames<AnalyticsResourceFlow> {
    static constexpr std::array<std::pair<AnalyticsResourceFlow, std::string_view>, 3> entries{{
        {AnalyticsResourceFlow::Undefined, "Undefined"},
        {AnalyticsResourceFlow::Source, "Source"},
        {AnalyticsResourceFlow::Sink, "Sink"},
    }};
};

// Receives analytics events on the main thread.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    void DesignEvent(std::string_view eventId) { OnDesignEvent(eventId, std::nullopt); }
    void DesignEvent(std::string_view eventId, double value) { OnDesignEvent(eventId, value); }
    void AdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string_view network,
                 std::string_view placement) {
        OnAdEvent(action, type, network, placement);
    }
    // `progression` names the level, its parts joined by ':' ("World1:Factory2").
    void ProgressionEvent(AnalyticsProgressionStatus status, std::string_view progression,
                          std::optional<double> score = std::nullopt) {
        OnProgressionEvent(status, progression, score);
    }
    void ResourceEvent(AnalyticsResourceFlow flow, std::string_view currency, double amount,
                       std::string_view itemType, std::string_view itemId) {
        OnResourceEvent(flow, currency, amount, itemType, itemId);
    }

protected:
    virtual void OnDesignEvent(std::string_view eventId, std::optional<double> value) = 0;
    virtual void OnAdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string_view network,
                           std::string_view placement) = 0;
    virtual void OnProgressionEvent(AnalyticsProgressionStatus status, std::string_view progression,
                                    std::optional<double> score) = 0;
    virtual void OnResourceEvent(AnalyticsResourceFlow flow, std::string_view currency, double amount,
                                 std::string_view itemType, std::string_view itemId) = 0;
};

// The process-wide sink. Until one is installed (and after Install(nullptr)) events go to a sink that drops
// them: a game without an analytics client simply sends nothing, and nothing piles up in memory.
class Analytics {
public:
    // The caller keeps ownership and uninstalls before the sink dies.
    static void Install(AnalyticsSink* sink);
    static AnalyticsSink& Current();
    static bool IsInstalled();
};

enum class AnalyticsEventKind { Design = 0, Ad = 1, Progression = 2, Resource = 3 };

// One event as a recorder keeps it; fields that do not belong to the kind stay empty.
struct AnalyticsRecord {
    AnalyticsEventKind kind = AnalyticsEventKind::Design;
    std::string id;               // design: the event id; progression: the level; resource: the currency
    std::optional<double> value;  // design value, progression score, resource amount
    AnalyticsAdAction action = AnalyticsAdAction::Undefined;
    AnalyticsAdType adType = AnalyticsAdType::Undefined;
    std::string network;
    std::string placement;
    AnalyticsProgressionStatus status = AnalyticsProgressionStatus::Undefined;
    AnalyticsResourceFlow flow = AnalyticsResourceFlow::Undefined;
    std::string itemType;
    std::string itemId;
};

// Keeps every event in memory, for tests and tools.
class AnalyticsRecorder : public AnalyticsSink {
public:
    const std::vector<AnalyticsRecord>& Records() const { return m_records; }
    // The ids of the design events, in order.
    std::vector<std::string> DesignIds() const;
    // The placements of the ad events, in order.
    std::vector<std::string> AdPlacements() const;
    void Clear() { m_records.clear(); }

protected:
    void OnDesignEvent(std::string_view eventId, std::optional<double> value) override;
    void OnAdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string_view network,
                   std::string_view placement) override;
    void OnProgressionEvent(AnalyticsProgressionStatus status, std::string_view progression,
                            std::optional<double> score) override;
    void OnResourceEvent(AnalyticsResourceFlow flow, std::string_view currency, double amount,
                         std::string_view itemType, std::string_view itemId) override;

private:
    std::vector<AnalyticsRecord> m_records;
};

// Installs a sink for its lifetime and puts the previous one back afterwards.
class ScopedAnalytics {
public:
    explicit ScopedAnalytics(AnalyticsSink& sink);
    ~ScopedAnalytics();
    ScopedAnalytics(const ScopedAnalytics&) = delete;
    ScopedAnalytics& operator=(const ScopedAnalytics&) = delete;

private:
    AnalyticsSink* m_previous;
};
