#pragma once

#include <string_view>

#include "game/ads/AdNetwork.h"
#include "game/foundation/SceneSingleton.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// Draws the full-screen ad of a network that leaves drawing to the game (the simulated one): while its
// screen says a full-screen ad runs, a panel from "ui/Prefab/AdOverlay" covers everything (its canvas sorts
// above every window) with the ad's kind, a count-down and, once the ad may be closed, a close control that
// asks the network to close it. It follows the screen in its late update, after the ad handler has pumped
// the network, so the panel and the ad appear and go in the same frame. Interface objects only: it works
// the same with or without a window.
class AdOverlay : public SceneSingleton<AdOverlay> {
public:
    static constexpr std::string_view kPrefab = "AdOverlay";
    // The panel's object, under the overlay's: scripts close an ad with "click AdOverlay/Panel/btnClose".
    static constexpr std::string_view kPanelName = "Panel";
    static constexpr std::string_view kTitlePath = "Card/Title";
    static constexpr std::string_view kMessagePath = "Card/Message";
    static constexpr std::string_view kIconPath = "Card/Icon";
    static constexpr std::string_view kCountdownPath = "Card/Countdown";
    static constexpr std::string_view kBarFillPath = "Card/Bar/Fill";
    static constexpr std::string_view kBtnClosePath = "btnClose";

    // The network whose screen is drawn; nullptr (the default) follows the ad handler's network.
    void SetNetwork(AdNetwork* network) { m_network = network; }

    // The panel, once a full-screen ad has needed it; nullptr before.
    engine::GameObject* panel() const { return m_panel; }
    bool shown() const;

    void LateUpdate() override;
    void OnCloseClick();

private:
    AdNetwork* network() const;
    bool MakePanel();
    void Show(const AdScreenState& screen);
    void Hide();

    AdNetwork* m_network = nullptr;
    engine::GameObject* m_panel = nullptr;
    engine::Text* m_title = nullptr;
    engine::Text* m_message = nullptr;
    engine::Image* m_icon = nullptr;
    engine::Text* m_countdown = nullptr;
    engine::Image* m_barFill = nullptr;
    engine::Button* m_btnClose = nullptr;
    bool m_panelMissing = false;
    bool m_showing = false;
    AdFormat m_format = AdFormat::Interstitial;
    float m_length = 0.0f;  // the ad's time left when it came on screen
};
