/*
 * Collects events under a mutex and gives them out in batches.
 */
#include "game/ads/AdEventQueue.h"

#include <utility>

void AdEventQueue::Post(AdNetworkEvent event) {
    std::lock_guard lock(m_mutex);
    m_events.push_back(std::move(event));
}

std::vector<AdNetworkEvent> AdEventQueue::TakeAll() {
    std::vector<AdNetworkEvent> taken;
    std::lock_guard lock(m_mutex);
    // Swapping keeps the lock short: events are handled after it is released, so posting threads
    // never wait for handlers.
    taken.swap(m_events);
    return taken;
}
