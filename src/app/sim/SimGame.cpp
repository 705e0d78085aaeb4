#include "app/sim/SimGame.h"

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/boot/BattleCtrl.h"
#include "game/boot/BattleMgr.h"
#include "game/boot/Launch.h"
#include "game/foundation/CoDelegator.h"
#include "game/foundation/Singleton.h"
#include "game/model/InterfaceHooks.h"
#include "game/model/ModelStartup.h"
#include "game/refdata/RefDataMgr.h"

namespace app {
namespace {

using VelkGames::Bundles::Internal::AdsHandler;

constexpr int kMaxLoadingFrames = 1000;

}  // namespace

SimGame::SimGame(const SimSetup& setup, engine::MemoryKeyValueStore& store)
    : m_store(store),
      m_setup(setup),
      m_startUtc(setup.startUtc),
      m_clock(setup.startUtc * 1'000'000'000LL),
      m_installedClock(m_clock),
      m_rules(setup.seed),
      m_cosmetic(setup.seed ^ 0x9e3779b97f4a7c15ULL) {
    m_started = Start();
}

bool SimGame::Start() {
    // Every start is a clean process: no managers, no tables, no recorded calls of an earlier run.
    SingletonRegistry::ResetAll();
    RefDataMgr::ClearAll();
    InterfaceHooks::Reset();
    engine::Time::Reset();
    engine::Random::InstallRules(&m_rules);
    engine::Random::InstallCosmetic(&m_cosmetic);
    m_quit = false;

    SessionOptions options;
    options.assetRoot = m_setup.assetRoot;
    m_session = std::make_unique<GameSession>(m_store, options);
    // Nothing here has a body: the economy never touches physics, and without a scene nothing else does. Its
    // fixed steps would be most of a frame's cost.
    if (engine::PhysicsWorld* physics = m_session->loop().physics()) m_session->scene().RemoveSystem(physics);

    // The start-up behaviour takes part for its focus and quit handlers, which save, stamp the departure and
    // pay the time away exactly as in the game. It stays disabled: its start-up routine opens the loading
    // window, and a run without windows starts the same way below, minus the windows.
    engine::GameObject& launchObject = m_session->scene().CreateObject("Launch");
    Launch& launch = launchObject.AddComponent<Launch>();
    launch.SetEnabled(false);

    engine::RoutineHandle tables = CoDelegator::StartRoutine(RefDataMgr::Instance().Init(), "Init");
    for (int i = 0; i < kMaxLoadingFrames && tables.IsRunning(); ++i)
        m_session->Step(0.0f);
    if (tables.IsRunning()) {
        engine::Log::Error("sim: the tables did not load");
        return false;
    }
    launch.InitLogic();
    // No windows here: the start-up's handlers give way to the simulated player's. The offline window is
    // the player's to take or leave: the policy sees the offer.
    InterfaceHooks::Reset();
    InterfaceHooks::Installed().openOfflineWindow = [this](int64_t offTime) {
        m_offlineOffer = offTime;
        m_lastOffer = offTime;
    };

    SimulatedAdNetworkConfig network;
    // Each start of the process asks a network in another state.
    network.seed = m_setup.seed + 7919ULL * static_cast<uint64_t>(m_coldStarts);
    network.loadFailRate = m_setup.adFailRate;
    AdsHandler::Instance().SetNetwork(std::make_unique<SimulatedAdNetwork>(network));
    AdManager::Instance().Init();

    // What entering the main state does once the loading window closes: play starts, and the time away
    // since the last save is reckoned.
    BattleCtrl::PlayWithoutScene(true);
    BattleMgr::Instance().StartBattle();
    return true;
}

void SimGame::Stop() {
    Quit();
    BattleCtrl::PlayWithoutScene(false);
    ModelStartup::Clear();
    m_session.reset();
    InterfaceHooks::Reset();
    engine::Random::InstallRules(nullptr);
    engine::Random::InstallCosmetic(nullptr);
    SingletonRegistry::ResetAll();
    RefDataMgr::ClearAll();
}

SimGame::~SimGame() {
    Stop();
}

void SimGame::Step(float dt) {
    m_now += static_cast<double>(dt);
    m_inGame += static_cast<double>(dt);
    SetClock();
    m_session->Step(dt);
}

void SimGame::SetClock() {
    m_clock.SetNanos(m_startUtc * 1'000'000'000LL + static_cast<int64_t>(m_now * 1e9));
}

void SimGame::Away(double seconds) {
    if (!m_started) return;
    // Focus loss is the save step: pools, boost stamps and the departure stamp.
    m_session->Focus(false);
    m_offlineOffer.reset();
    m_lastOffer = 0;
    if (seconds <= kColdStartAfter) {
        m_now += seconds;
        SetClock();
        m_session->Focus(true);
        return;
    }
    // Longer than a phone keeps an app in the background: the process ends, and the return is a new start
    // from the save, whose start-up reckons the time away.
    Stop();
    m_now += seconds;
    SetClock();
    ++m_coldStarts;
    m_started = Start();
}

void SimGame::Quit() {
    if (m_quit || !m_session) return;
    m_quit = true;
    m_session->Quit();
}

std::optional<int64_t> SimGame::TakeOfflineOffer() {
    std::optional<int64_t> offer = m_offlineOffer;
    m_offlineOffer.reset();
    return offer;
}

}  // namespace app
