#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/data/MemoryKeyValueStore.h"

namespace app {

class GameSession;

struct SimSetup {
    std::filesystem::path assetRoot = STACKWORKS_ASSET_DIR;
    uint64_t seed = 1;
    // The chance that the simulated ad network fails to fill a request.
    float adFailRate = 0.1f;
    // The wall clock at the start, in seconds since 1970 (UTC, local time = UTC): a Monday 08:00.
    int64_t startUtc = 1'700'438'400 + 8 * 3600;
};

// The game without a scene or a window, on a save in memory and a clock that moves only with the game: the
// same session, start-up, frame and focus handling as a headless run, for the balance simulator. One game
// at a time per process (the managers are process-wide).
class SimGame {
public:
    // Starts the game: tables, managers, ads, then play (the time away before the start is reckoned as
    // at any start). `store` holds the save to start from; it outlives the game.
    SimGame(const SimSetup& setup, engine::MemoryKeyValueStore& store);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    bool started() const { return m_started; }

    // One frame of `dt` seconds: the clock moves on, then the game runs its frame.
    void Step(float dt);
    // The player leaves the game (focus lost: the game saves and stamps the departure), the clock runs
    // `seconds` without frames, and the player comes back (the time away is paid).
    void Away(double seconds);
    // Quits the game the way the game quits (stamp, save).
    void Quit();

    // Seconds of simulated time since the start.
    double now() const { return m_now; }
    // The wall clock the game sees, in seconds since 1970.
    double clockSeconds() const { return static_cast<double>(m_startUtc) + m_now; }
    double inGameSeconds() const { return m_inGame; }
    // The offline offer the model asked to show at the last return (seconds away), taken by the player.
    std::optional<int64_t> TakeOfflineOffer();

private:
    engine::MemoryKeyValueStore& m_store;
    int64_t m_startUtc;
    engine::FakeClock m_clock;
    engine::ScopedClock m_installedClock;
    engine::SeededRandom m_rules;
    engine::SeededRandom m_cosmetic;
    std::unique_ptr<GameSession> m_session;
    bool m_started = false;
    bool m_quit = false;
    double m_now = 0.0;
    double m_inGame = 0.0;
    std::optional<int64_t> m_offlineOffer;
};

}  // namespace app
