/*
 * Each late update reads the network's screen state and either shows the ad panel or hides it. The
 * panel is made from its prefab the first time it is needed and then reused, with its controls
 * kept as pointers that may be null. Title, icon and bar length are set once per ad, while the
 * count-down, message and close control follow the state as it changes. A close tap goes to the
 * network, and the panel goes when the state stops reporting a full-screen ad.
 */
#include "game/ui/hud/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TemplateInstantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AdsHandler.h"
#include "game/foundation/LocalAssetMgr.h"
#include "game/foundation/Util.h"

namespace {

using VelkGames::Bundles::Internal::AdsHandler;

// Text is laid out again when it changes; most frames it does not.
void SetText(engine::Text* text, std::string value) {
    if (text != nullptr && text->text() != value) text->SetText(std::move(value));
}

}  // namespace

AdNetwork* AdOverlay::network() const {
    // A network given through SetNetwork wins over the ad handler's. Null means there is nothing
    // to draw, so LateUpdate hides the panel.
    if (m_network != nullptr) return m_network;
    return AdsHandler::HasInstance() ? AdsHandler::Instance().network() : nullptr;
}

bool AdOverlay::shown() const {
    return m_panel != nullptr && m_panel->activeSelf();
}

bool AdOverlay::MakePanel() {
    if (m_panel != nullptr) return true;
    if (m_panelMissing) return false;
    auto source = LocalAssetMgr::Instance().Load_UIPrefab(kPrefab);
    m_panel = source ? engine::Instantiate(*source, &gameObject()) : nullptr;
    if (m_panel == nullptr) {
        // Reported once; the ad still runs and ends, only undrawn.
        m_panelMissing = true;
        engine::Log::Error("AdOverlay: cannot make ui/Prefab/{}", kPrefab);
        return false;
    }
    m_panel->SetName(std::string(kPanelName));
    m_title = Util::GetChildControl<engine::Text>(m_panel, kTitlePath);
    m_message = Util::GetChildControl<engine::Text>(m_panel, kMessagePath);
    m_icon = Util::GetChildControl<engine::Image>(m_panel, kIconPath);
    m_countdown = Util::GetChildControl<engine::Text>(m_panel, kCountdownPath);
    m_barFill = Util::GetChildControl<engine::Image>(m_panel, kBarFillPath);
    m_btnClose = Util::GetChildControl<engine::Button>(m_panel, kBtnClosePath);
    if (m_btnClose != nullptr) m_btnClose->onClick.Add(this, [this] { OnCloseClick(); });
    // The new panel stays hidden until Show has set its title and icon.
    m_panel->SetActive(false);
    return true;
}

void AdOverlay::LateUpdate() {
    const AdNetwork* source = network();
    const AdScreenState* screen = source != nullptr ? source->Screen() : nullptr;
    if (screen != nullptr && screen->fullScreen) {
        Show(*screen);
    } else {
        Hide();
    }
}

void AdOverlay::Show(const AdScreenState& screen) {
    if (!MakePanel()) return;
    const bool rewarded = screen.format == AdFormat::Rewarded;
    // A new ad: the first frame it shows, or one that followed another within a frame (its clock is back up).
    if (!m_showing || screen.format != m_format || screen.timeLeft > m_length) {
        m_showing = true;
        m_format = screen.format;
        // This is the length of a full bar; a negative time left counts as 0.
        m_length = std::max(screen.timeLeft, 0.0f);
        if (m_title != nullptr) m_title->SetText(rewarded ? "Rewarded video" : "Advertisement");
        if (m_icon != nullptr) m_icon->SetSprite(rewarded ? "Atlas/UI/trophy" : "Atlas/UI/rocket");
        m_panel->SetActive(true);
    }
    // Rounding up keeps a started second on display: 4.2 s left reads "5 s", 0.3 s reads "1 s",
    // and "Done" comes only at 0.
    const int seconds = static_cast<int>(std::ceil(std::max(screen.timeLeft, 0.0f)));
    SetText(m_countdown, seconds > 0 ? fmt::format("{} s", seconds) : std::string("Done"));
    if (rewarded) {
        SetText(m_message, screen.rewardEarned ? "Reward earned!" : "Watch to the end for your reward");
    } else {
        SetText(m_message, "The game goes on in a moment");
    }
    // With 7.5 s left of 15 the bar is half full. A zero length gives an empty bar instead of a
    // division by zero.
    if (m_barFill != nullptr) m_barFill->SetFillAmount(m_length > 0.0f ? screen.timeLeft / m_length : 0.0f);
    if (m_btnClose != nullptr && m_btnClose->gameObject().activeSelf() != screen.canClose) {
        m_btnClose->gameObject().SetActive(screen.canClose);
    }
}

void AdOverlay::Hide() {
    // Clearing this makes the next Show take its new-ad branch, the one place that turns the panel
    // back on.
    m_showing = false;
    if (m_panel != nullptr && m_panel->activeSelf()) m_panel->SetActive(false);
}

void AdOverlay::OnCloseClick() {
    if (AdNetwork* target = network()) target->Close();
}
