/*
 * Routes analytics events to one process-wide sink and provides a sink that remembers them.
 * Analytics holds a plain pointer, and Current resolves it at each call, falling back to a sink
 * that discards everything. AnalyticsRecorder turns each event into a record appended to a single
 * list, so events of different kinds keep their relative order. ScopedAnalytics swaps the pointer
 * and restores it on destruction.
 */
#include "game/foundation/Analytics.h"

namespace {

class DroppingSink final : public AnalyticsSink {
protected:
    void OnDesignEvent(std::string_view, std::optional<double>) override {}
    void OnAdEvent(AnalyticsAdAction, AnalyticsAdType, std::string_view, std::string_view) override {}
    void OnProgressionEvent(AnalyticsProgressionStatus, std::string_view, std::optional<double>) override {}
    void OnResourceEvent(AnalyticsResourceFlow, std::string_view, double, std::string_view,
                         std::string_view) override {}
};

// Built on first use, so Current can hand out a valid reference even while other globals are still
// being initialized.
DroppingSink& Dropping() {
    static DroppingSink sink;
    return sink;
}

// Not owned; null means that no sink is installed.
AnalyticsSink* g_installed = nullptr;

}  // namespace

void Analytics::Install(AnalyticsSink* sink) {
    g_installed = sink;
}

AnalyticsSink& Analytics::Current() {
    return g_installed ? *g_installed : Dropping();
}

// Asks about the pointer and not about Current, which returns a usable sink either way.
bool Analytics::IsInstalled() {
    return g_installed != nullptr;
}

std::vector<std::string> AnalyticsRecorder::DesignIds() const {
    std::vector<std::string> ids;
    for (const auto& r : m_records)
        if (r.kind == AnalyticsEventKind::Design) ids.push_back(r.id);
    return ids;
}

std::vector<std::string> AnalyticsRecorder::AdPlacements() const {
    std::vector<std::string> placements;
    for (const auto& r : m_records)
        if (r.kind == AnalyticsEventKind::Ad) placements.push_back(r.placement);
    return placements;
}

// The views are copied into the record's strings, because the caller's text need not outlive the
// call. An event sent without a value keeps nullopt, which stays distinct from a value of 0.
void AnalyticsRecorder::OnDesignEvent(std::string_view eventId, std::optional<double> value) {
    AnalyticsRecord r;
    r.kind = AnalyticsEventKind::Design;
    r.id = eventId;
    r.value = value;
    m_records.push_back(std::move(r));
}

void AnalyticsRecorder::OnAdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string_view network,
                                  std::string_view placement) {
    AnalyticsRecord r;
    r.kind = AnalyticsEventKind::Ad;
    r.action = action;
    r.adType = type;
    r.network = network;
    r.placement = placement;
    m_records.push_back(std::move(r));
}

void AnalyticsRecorder::OnProgressionEvent(AnalyticsProgressionStatus status, std::string_view progression,
                                           std::optional<double> score) {
    AnalyticsRecord r;
    r.kind = AnalyticsEventKind::Progression;
    r.status = status;
    r.id = progression;
    r.value = score;
    m_records.push_back(std::move(r));
}

// The amount is stored as passed; whether it was gained or spent is told by flow.
void AnalyticsRecorder::OnResourceEvent(AnalyticsResourceFlow flow, std::string_view currency, double amount,
                                        std::string_view itemType, std::string_view itemId) {
    AnalyticsRecord r;
    r.kind = AnalyticsEventKind::Resource;
    r.flow = flow;
    r.id = currency;
    r.value = amount;
    r.itemType = itemType;
    r.itemId = itemId;
    m_records.push_back(std::move(r));
}

// The initializer saves the old pointer before the body replaces it. It reads g_installed and not
// Current(), so that "none installed" is restored as null and IsInstalled stays right.
ScopedAnalytics::ScopedAnalytics(AnalyticsSink& sink) : m_previous(g_installed) {
    Analytics::Install(&sink);
}

// Nested scopes must end in reverse order, or an outer sink's pointer could be put back after that
// sink is gone. An Install made during the scope is overwritten here.
ScopedAnalytics::~ScopedAnalytics() {
    Analytics::Install(m_previous);
}
