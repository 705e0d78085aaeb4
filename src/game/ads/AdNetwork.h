#pragma once

#include <string>
#include <string_view>

// The advertising mediation SDK as the ad handler sees it. The game ships a simulated network; a real SDK
// wraps the same interface. Calls come from the main thread; a network may report events from any thread,
// which is why they go to a listener (the handler's queue) rather than straight into game code.

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2 };

std::string_view AdFormatName(AdFormat format);

enum class AdNetworkEventKind {
    Initialized,   // the SDK finished initialising
    Loaded,        // an ad of the format is ready
    FailedToLoad,  // message: the network's reason
    Opened,        // full-screen ad on screen; for a banner: the player clicked it
    FailedToShow,  // message: the network's reason
    Closed,        // full-screen ad gone; for a banner: the player came back from its click-through
    RewardEarned,  // a rewarded ad ran to its end
};

struct AdNetworkEvent {
    AdNetworkEventKind kind = AdNetworkEventKind::Initialized;
    AdFormat format = AdFormat::Interstitial;
    std::string message;
};

// Where a network reports its events. Must accept calls from any thread.
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void Post(AdNetworkEvent event) = 0;
};

// What a network draws on screen right now, for a network whose screens the game draws itself.
struct AdScreenState {
    bool fullScreen = false;  // an interstitial or rewarded ad covers the screen
    AdFormat format = AdFormat::Interstitial;
    float timeLeft = 0.0f;      // seconds until the ad has run to its end
    bool canClose = false;      // the close control may be shown
    bool rewardEarned = false;  // a rewarded ad has run to its end
    bool bannerVisible = false;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Starts the SDK; it reports Initialized to the listener, which must outlive the network.
    virtual void Initialize(AdNetworkListener& listener) = 0;
    // The unit ids the network publishes for test ads.
    virtual std::string_view TestUnitId(AdFormat format) const = 0;
    // Creates the ad object of a format for a unit id (the banner: bottom of the screen, standard size).
    virtual void CreateAd(AdFormat format, std::string_view unitId) = 0;
    virtual void Load(AdFormat format) = 0;
    virtual bool IsLoaded(AdFormat format) const = 0;
    virtual void Show(AdFormat format) = 0;
    // Banner only; other formats close themselves.
    virtual void Hide(AdFormat format) = 0;

    // Once per frame on the main thread with the real frame time; a network with its own threads ignores it.
    virtual void Pump(float /*unscaledSeconds*/) {}
    // The screen to draw, or nullptr for a network that draws its own screens.
    virtual const AdScreenState* Screen() const { return nullptr; }
    // The player pressed the close control of the drawn full-screen ad; false when it may not close yet.
    virtual bool Close() { return false; }
};
