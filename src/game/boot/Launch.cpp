#include "game/boot/Launch.h"

#include <clocale>
#include <locale>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/boot/BattleMgr.h"
#include "game/boot/BootProbe.h"
#include "game/boot/GameStateMgr.h"
#include "game/foundation/CoDelegator.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ParticleMgr.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/Util.h"
#include "game/model/ModelFrame.h"
#include "game/model/ModelStartup.h"
#include "game/model/OfflineMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/ui/hooks/SceneWindowHooks.h"
#include "game/ui/hooks/SignInOpener.h"
#include "game/ui/hooks/UiHooks.h"
#include "game/ui/input/BackKeyCtrl.h"
#include "game/ui/input/ButtonSound.h"
#include "game/ui/input/KeyboardNav.h"

namespace {

// A scene singleton on this object, unless the scene already has one (made on demand by a routine or a sound
// started before the first scene): a second one would destroy itself together with its object, and this
// object's focus and quit handlers are what save the game and reckon the time away.
template <class T>
void CarryOnObjectUnlessPresent(engine::GameObject& object) {
    if (T::HasInstance() || object.scene().FindObjectOfType<T>()) return;
    Util::AddMissingComponent<T>(object);
}

}  // namespace

void Launch::Awake() {
    CheckInstance();
    engine::Log::Info(" Launch Awake Begin......");
    engine::Log::Info(" VelkFrameWork Version:0.1.3");
    CarryOnObjectUnlessPresent<CoDelegator>(gameObject());
    CarryOnObjectUnlessPresent<SoundMgr>(gameObject());
    // The back key and the daily sign-in window follow the windows for the whole run.
    Util::AddMissingComponent<BackKeyCtrl>(gameObject());
    Util::AddMissingComponent<KeyboardNav>(gameObject());
    Util::AddMissingComponent<SignInOpener>(gameObject());
    InstallButtonSound();
    // The object lives for the whole run: this game has one scene and never unloads it.
    engine::Screen::SetNeverSleep(true);
    engine::Input::SetMultiTouchEnabled(false);
    // Numbers are formatted and parsed with "." as the decimal point everywhere.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

void Launch::Start() {
    CoDelegator::StartRoutine(InitClient(), "InitClient");
}

engine::Routine Launch::InitClient() {
    RefDataMgr::Instance().InitBasic();
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    co_await CoDelegator::StartRoutine(RefDataMgr::Instance().Init(), "Init");
    InitLogic();
}

void Launch::InitLogic() {
    // Before the managers start, so that whatever they ask of the interface reaches its windows.
    InstallUiHooks();
    ObjectPool::Instance().Init();
    InstallSceneWindowHooks();
    BattleMgr::Instance().Init();
    ModelStartup::Init();
    ParticleMgr::Instance().PreLoadPrefab();
    init = true;
}

void Launch::SaveData() {
    LocalSave::Step step;
    if (BootProbe* probe = BootProbe::Installed()) ++probe->saves;
    ModelFrame::Save();
}

void Launch::Update() {
    // Besides focus loss and quit, so that a killed process loses at most this much production.
    m_sinceSave += engine::Time::unscaledDeltaTime();
    if (m_sinceSave < kSaveInterval) return;
    m_sinceSave = 0.0f;
    if (!init) return;
    // Pools, boost stamps and the departure stamp reach the file together.
    LocalSave::Step step;
    SaveData();
    // A run that ends without its quit step (killed, crashed) has been away since this save, not since it
    // started: the next start counts from here. Only while the game is played, in front or in a background
    // window: before play starts the time away is still to be counted.
    if (BattleMgr::Instance().state == BattleState::Game) OfflineMgr::Instance().OnPause(true);
}

void Launch::OnApplicationQuit() {
    Leave();
}

void Launch::OnApplicationFocus(bool focus) {
    LocalSave::Step step;
    if (focus) {
        OfflineMgr::Instance().OnPause(false);
    } else {
        Leave();
    }
}

void Launch::Leave() {
    LocalSave::Step step;
    if (BootProbe* probe = BootProbe::Installed()) ++probe->saves;
    ModelFrame::Leave();
}

void Launch::OnDestroy() {
    // The windows go with this scene; the model's later requests are recorded again.
    RemoveUiHooks();
    RemoveButtonSound();
}
