/*
 * Takes each format's slot from Empty through Loading to Loaded and keeps the ad on display in one
 * shared screen state. Load and Show set states and countdowns; Pump runs the countdowns down, and
 * results reach the listener through Post, within the call itself when a delay is 0. Initialize
 * has to come first, since a load that finishes before initialisation is done fails. A full-screen
 * ad passes from Show through ReachEnd to EndFullScreen, or skips ReachEnd when Close comes early.
 */
#include "game/ads/SimulatedAdNetwork.h"

#include <utility>

namespace {

// Indexed by the numeric value of the format, so the order must follow the enum.
constexpr std::array<std::string_view, 3> kTestUnitIds = {
    "sim-test/interstitial",
    "sim-test/rewarded",
    "sim-test/banner",
};

constexpr AdFormat kFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner};

bool IsFullScreen(AdFormat format) {
    return format != AdFormat::Banner;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdNetworkConfig config)
    : m_config(config), m_random(config.seed) {}

void SimulatedAdNetwork::Initialize(AdNetworkListener& listener) {
    m_listener = &listener;
    // A repeated call only replaces the listener; Initialized is not posted a second time.
    if (m_initialized || m_initializing) return;
    m_initializing = true;
    m_initLeft = m_config.initDelay;
    if (m_initLeft <= 0.0f) Pump(0.0f);
}

std::string_view SimulatedAdNetwork::TestUnitId(AdFormat format) const {
    return kTestUnitIds[static_cast<size_t>(format)];
}

void SimulatedAdNetwork::CreateAd(AdFormat format, std::string_view unitId) {
    slot(format).unitId = unitId;
}

void SimulatedAdNetwork::Load(AdFormat format) {
    Slot& s = slot(format);
    if (s.state == SlotState::Loading) return;  // like a real SDK: one load at a time per ad object
    // Reloading a slot that is already Loaded gives up its ad: IsLoaded is false until the new
    // load succeeds.
    s.state = SlotState::Loading;
    s.loadLeft = m_config.loadDelay;
    ++s.loads;
    if (s.loadLeft <= 0.0f) FinishLoad(format);
}

bool SimulatedAdNetwork::IsLoaded(AdFormat format) const {
    return slot(format).state == SlotState::Loaded;
}

bool SimulatedAdNetwork::IsLoading(AdFormat format) const {
    return slot(format).state == SlotState::Loading;
}

const std::string& SimulatedAdNetwork::UnitId(AdFormat format) const {
    return slot(format).unitId;
}

int SimulatedAdNetwork::LoadCount(AdFormat format) const {
    return slot(format).loads;
}

void SimulatedAdNetwork::Show(AdFormat format) {
    Slot& s = slot(format);
    if (format == AdFormat::Banner) {
        // A banner stays Loaded when shown, so it can be hidden and shown again without another
        // load.
        if (s.state == SlotState::Loaded) m_screen.bannerVisible = true;
        return;
    }
    // Checked before readiness, so a scripted failure strikes even a loaded ad and empties its
    // slot.
    if (s.showFailureScripted) {
        s.showFailureScripted = false;
        s.state = SlotState::Empty;
        Post(AdNetworkEventKind::FailedToShow, format, std::exchange(s.showFailure, {}));
        return;
    }
    if (s.state != SlotState::Loaded) {
        Post(AdNetworkEventKind::FailedToShow, format, "Ad not ready");
        return;
    }
    if (m_screen.fullScreen) {
        Post(AdNetworkEventKind::FailedToShow, format, "Another ad is showing");
        return;
    }
    s.state = SlotState::Empty;  // a shown ad is used up
    m_screen.fullScreen = true;
    m_screen.format = format;
    m_screen.timeLeft = m_config.showTime > 0.0f ? m_config.showTime : 0.0f;
    m_screen.rewardEarned = false;
    // A rewarded ad may be closed from the start, but leaving before ReachEnd forfeits the reward.
    m_screen.canClose = format == AdFormat::Rewarded || m_config.interstitialCloseAfter <= 0.0f;
    // Posted before ReachEnd, so that a rewarded ad with no show time still reports Opened ahead
    // of RewardEarned and Closed.
    Post(AdNetworkEventKind::Opened, format);
    if (m_screen.timeLeft <= 0.0f) ReachEnd();
}

void SimulatedAdNetwork::Hide(AdFormat format) {
    if (format == AdFormat::Banner) m_screen.bannerVisible = false;
}

bool SimulatedAdNetwork::Close() {
    if (!m_screen.fullScreen || !m_screen.canClose) return false;
    EndFullScreen();
    return true;
}

void SimulatedAdNetwork::ScriptLoads(AdFormat format, std::initializer_list<bool> outcomes) {
    for (bool ok : outcomes)
        slot(format).scripted.push_back(ok);
}

void SimulatedAdNetwork::ScriptShowFailure(AdFormat format, std::string message) {
    slot(format).showFailure = std::move(message);
    slot(format).showFailureScripted = true;
}

void SimulatedAdNetwork::ClickBanner() {
    if (!m_screen.bannerVisible) return;
    Post(AdNetworkEventKind::Opened, AdFormat::Banner);
    Post(AdNetworkEventKind::Closed, AdFormat::Banner);
}

void SimulatedAdNetwork::Pump(float unscaledSeconds) {
    // Initialisation advances before the loads, so a load that comes due in the same step can
    // succeed.
    if (m_initializing) {
        m_initLeft -= unscaledSeconds;
        if (m_initLeft <= 0.0f) {
            m_initializing = false;
            m_initialized = true;
            Post(AdNetworkEventKind::Initialized, AdFormat::Interstitial);
        }
    }
    for (AdFormat format : kFormats) {
        Slot& s = slot(format);
        if (s.state != SlotState::Loading) continue;
        s.loadLeft -= unscaledSeconds;
        if (s.loadLeft <= 0.0f) FinishLoad(format);
    }
    if (m_screen.fullScreen && !m_screen.rewardEarned && m_screen.timeLeft > 0.0f) {
        m_screen.timeLeft -= unscaledSeconds;
        // With the defaults of 15 and 5 seconds, an interstitial becomes closable once timeLeft is
        // down to 10.
        if (m_screen.format == AdFormat::Interstitial && elapsedShown() >= m_config.interstitialCloseAfter)
            m_screen.canClose = true;
        if (m_screen.timeLeft <= 0.0f) ReachEnd();
    }
}

float SimulatedAdNetwork::elapsedShown() const {
    return m_config.showTime - m_screen.timeLeft;
}

void SimulatedAdNetwork::FinishLoad(AdFormat format) {
    Slot& s = slot(format);
    bool ok;
    if (!s.scripted.empty()) {
        ok = s.scripted.front();
        s.scripted.pop_front();
    } else {
        // At a rate of 0.5 a draw of 0.4 fails and one of 0.5 loads. Scripted loads take no draw,
        // so they leave the seeded sequence where it was.
        ok = m_random.Value01() >= m_config.loadFailRate;
    }
    // Comes after the script is read, so a load that ends before initialisation still uses up its
    // scripted outcome.
    if (!m_initialized) ok = false;
    if (ok) {
        s.state = SlotState::Loaded;
        Post(AdNetworkEventKind::Loaded, format);
    } else {
        s.state = SlotState::Empty;
        Post(AdNetworkEventKind::FailedToLoad, format, m_initialized ? "No fill" : "Network not initialized");
    }
}

void SimulatedAdNetwork::ReachEnd() {
    m_screen.timeLeft = 0.0f;
    m_screen.canClose = true;
    if (m_screen.format == AdFormat::Rewarded) {
        m_screen.rewardEarned = true;
        Post(AdNetworkEventKind::RewardEarned, AdFormat::Rewarded);
    }
    if (m_config.closeAtEnd) EndFullScreen();
}

void SimulatedAdNetwork::EndFullScreen() {
    const AdFormat format = m_screen.format;
    const bool banner = m_screen.bannerVisible;
    // The reset wipes the format and the banner flag, hence the copies. Closed is posted
    // afterwards, so the listener finds the screen already free.
    m_screen = AdScreenState{};
    m_screen.bannerVisible = banner;
    if (IsFullScreen(format)) Post(AdNetworkEventKind::Closed, format);
}

void SimulatedAdNetwork::Post(AdNetworkEventKind kind, AdFormat format, std::string message) {
    if (m_listener) m_listener->Post(AdNetworkEvent{kind, format, std::move(message)});
}
