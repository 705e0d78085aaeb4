#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace VelkGames::Bundles::Internal {

// One notification of the ad handler: subscribers run in subscription order, on the main thread.
class AdHandlerEvent {
public:
    using Token = int;

    Token Add(std::function<void()> handler) {
        m_handlers.push_back({++m_lastToken, std::move(handler)});
        return m_lastToken;
    }
    void Remove(Token token) {
        std::erase_if(m_handlers, [token](const Entry& e) { return e.token == token; });
    }
    void Invoke() const {
        // A copy, so a handler may subscribe or unsubscribe while it runs.
        const std::vector<Entry> handlers = m_handlers;
        for (const Entry& e : handlers)
            if (e.handler) e.handler();
    }
    size_t Count() const { return m_handlers.size(); }

private:
    struct Entry {
        Token token;
        std::function<void()> handler;
    };
    std::vector<Entry> m_handlers;
    Token m_lastToken = 0;
};

}  // namespace VelkGames::Bundles::Internal
