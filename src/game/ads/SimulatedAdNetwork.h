#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "game/ads/AdNetwork.h"

struct SimulatedAdNetworkConfig {
    float initDelay = 0.5f;               // seconds until Initialized
    float loadDelay = 2.0f;               // seconds from Load to Loaded or FailedToLoad
    float loadFailRate = 0;               // chance, 0..1, that a load without a scripted result fails
    float showTime = 15.0f;               // seconds a full-screen ad runs until its end
    float interstitialCloseAfter = 5.0f;  // an interstitial may be closed after this long
    // End a full-screen ad as soon as it ran to its end (headless: nobody presses close). Otherwise it
    // stays on screen, closable, until Close().
    bool closeAtEnd = true;
    uint64_t seed = 0xad5;
};

// A stand-in for a mediation SDK that behaves like one: asynchronous initialisation and loads, fill failures,
// a loaded ad is used up by showing it, a rewarded ad pays only when it ran to its end. Time passes in
// Pump(); delays of 0 or less report at once. The full-screen ad and the banner are not drawn here: the
// interface draws them from Screen() and calls Close() from its close control.
class SimulatedAdNetwork final : public AdNetwork {
public:
    explicit SimulatedAdNetwork(SimulatedAdNetworkConfig config = {});

    void Initialize(AdNetworkListener& listener) override;
    std::string_view TestUnitId(AdFormat format) const override;
    void CreateAd(AdFormat format, std::string_view unitId) override;
    void Load(AdFormat format) override;
    bool IsLoaded(AdFormat format) const override;
    void Show(AdFormat format) override;
    void Hide(AdFormat format) override;
    void Pump(float unscaledSeconds) override;
    const AdScreenState* Screen() const override { return &m_screen; }
    bool Close() override;

    // The outcomes of the next loads of a format (true: loaded), used before the fail rate is consulted.
    void ScriptLoads(AdFormat format, std::initializer_list<bool> outcomes);
    // The next Show of a format fails with this message.
    void ScriptShowFailure(AdFormat format, std::string message);
    // The player taps the visible banner and comes back from its click-through.
    void ClickBanner();

    SimulatedAdNetworkConfig& config() { return m_config; }
    bool IsInitialized() const { return m_initialized; }
    bool IsLoading(AdFormat format) const;
    const std::string& UnitId(AdFormat format) const;
    int LoadCount(AdFormat format) const;

private:
    enum class SlotState { Empty, Loading, Loaded };
    struct Slot {
        std::string unitId;
        SlotState state = SlotState::Empty;
        float loadLeft = 0.0f;
        int loads = 0;
        std::deque<bool> scripted;
        std::string showFailure;
        bool showFailureScripted = false;
    };

    Slot& slot(AdFormat format) { return m_slots[static_cast<size_t>(format)]; }
    const Slot& slot(AdFormat format) const { return m_slots[static_cast<size_t>(format)]; }
    void Post(AdNetworkEventKind kind, AdFormat format, std::string message = {});
    void FinishLoad(AdFormat format);
    void ReachEnd();
    void EndFullScreen();
    float elapsedShown() const;

    SimulatedAdNetworkConfig m_config;
    engine::SeededRandom m_random;
    AdNetworkListener* m_listener = nullptr;
    bool m_initializing = false;
    bool m_initialized = false;
    float m_initLeft = 0.0f;
    std::array<Slot, 3> m_slots;
    AdScreenState m_screen;
};
