#pragma once

#include <mutex>
#include <vector>

#include "game/ads/AdNetwork.h"

// Hands network events over to the main thread: any thread posts, the main thread takes them once per frame.
class AdEventQueue final : public AdNetworkListener {
public:
    void Post(AdNetworkEvent event) override;
    // Everything posted so far, oldest first. Events posted while the caller handles these wait for the
    // next call, so a handler never runs inside another.
    std::vector<AdNetworkEvent> TakeAll();

private:
    std::mutex m_mutex;
    std::vector<AdNetworkEvent> m_events;
};
