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

    // Absences longer than this (seconds) end the process; the return is a cold start.
    static constexpr double kColdStartAfter = 30.0 * 60.0;

    bool started() const { return m_started; }
    int coldStarts() const { return m_coldStarts; }

    // One frame of `dt` seconds: the clock moves on, then the game runs its frame.
    void Step(float dt);
    // The player leaves the game (focus lost: the game saves and stamps the departure), the clock runs
    // `seconds` without frames, and the player comes back through the game's own return path: focus
    // regained, or after more than kColdStartAfter a new start from the save. Either pays the time away
    // and may leave an offline offer for TakeOfflineOffer.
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
    // The seconds the last return's offline window offered (0: none opened).
    int64_t LastOfflineOffer() const { return m_lastOffer; }

private:
    // Start-up as the game does it, minus the windows; false when the tables did not load.
    bool Start();
    // The end of the process: quit step, then every manager and table goes.
    void Stop();
    void SetClock();

    engine::MemoryKeyValueStore& m_store;
    SimSetup m_setup;
    int64_t m_startUtc;
    engine::FakeClock m_clock;
    engine::ScopedClock m_installedClock;
    engine::SeededRandom m_rules;
    engine::SeededRandom m_cosmetic;
    std::unique_ptr<GameSession> m_session;
    bool m_started = false;
    int m_coldStarts = 0;
    bool m_quit = false;
    double m_now = 0.0;
    double m_inGame = 0.0;
    std::optional<int64_t> m_offlineOffer;
    int64_t m_lastOffer = 0;
};

}  // namespace app
