#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/loop/EngineSetup.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEvents.h"
#include "game/foundation/CoDelegator.h"
#include "game/foundation/FoundationComponents.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/TimeDelayCtrl.h"
#include "game/model/FactoryMgr.h"
#include "game/model/ModelFrame.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorView.h"
#include "game/scene/SceneComponents.h"
#include "game/scene/SceneHooks.h"
#include "unit/game/model/ModelTestBed.h"

namespace scene_test {

// The game's frame step of the economy (ModelFrame::Step, always in play here) at the start of every frame,
// before the scene's behaviours, where the game's battle controller calls it (that one lives in boot,
// above the scene).
class EconomyFrame : public engine::Component {
public:
    void Update() override { ModelFrame::Step(true); }
};

// The whole factory scene on the shipped tables and templates, headless: the model on a fake clock, the
// engine's frame loop (tweens, physics, interface) without a renderer, scripted pointer input and the
// camera of the first scene. Play starts as the game starts it: camera, then the factory scene.
class SceneTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        FactoryCtrl::inPortal = false;
        SceneHooks::Reset();
        SceneHooks::Installed().openWindow = [this](std::string_view name) { opened.emplace_back(name); };
        SceneHooks::Installed().closeWindow = [this](std::string_view name) { closed.emplace_back(name); };
        SceneHooks::Installed().openWindowCount = [this] { return openWindows; };
        engine::Screen::Reset();
        engine::SetUpEngineResources(STACKWORKS_ASSET_DIR);
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
        engine::RegisterEngineComponents(registry);
        RegisterFoundationComponents(registry);
        RegisterSceneComponents(registry);
        engine::Audio::Install(&audio);
        engine::Input::Reset();
        engine::Input::SetSource(&input);
        engine::UiEvents::Reset();
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
        loop = std::make_unique<engine::FrameLoop>(*scene, nullptr);
        scene->CreateObject("Model").AddComponent<EconomyFrame>();
        engine::GameObject& launch = scene->CreateObject("Launch");
        launch.AddComponent<CoDelegator>();
        launch.AddComponent<SoundMgr>();
        TimeDelayCtrl::Instance();
        engine::GameObject& camera = scene->CreateObject("Main Camera");
        camera.transform().SetPosition({0.8f, 3.0f, -50.0f});
        camera.transform().SetEulerAngles({4.0f, 0.0f, 0.0f});
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<CameraCtrl>();
        ObjectPool::Instance().Init();
    }
    void TearDown() override {
        loop.reset();
        scene.reset();
        engine::Input::SetSource(nullptr);
        engine::Input::Reset();
        engine::Audio::Install(nullptr);
        SceneHooks::Reset();
        ModelTest::TearDown();
    }

    // The model's start-up, then the start of play's scene steps.
    void StartPlay() {
        StartModel();
        CameraCtrl::Instance().Init();
        FactoryCtrl::Instance().InitFactory();
        FactoryCtrl::Instance().InitMsg();
    }

    // Frames of `dt` through the engine's loop; the fake clock moves with them.
    void Play(double seconds, float dt = 0.05f) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i)
            Step(dt);
    }
    void Step(float dt = 0.05f) {
        clock.AdvanceSeconds(dt);
        loop->Step(dt);
    }

    static FactoryCtrl& Ctrl() { return FactoryCtrl::Instance(); }
    static CameraCtrl& Cam() { return CameraCtrl::Instance(); }
    static FactoryView& View(int factoryID) { return *FactoryCtrl::Instance().GetView(factoryID); }
    static FactoryView& CurView() { return *FactoryCtrl::Instance().CurView(); }
    // Levels saved before start-up: the first `count` floors of the factory at `level`.
    void BuildFloors(int factoryID, int count, int level) {
        const int first = (factoryID - 1) * FactoryMgr::maxFloorCount + 1;
        for (int id = first; id < first + count; ++id)
            store.SetInt(FloorInfo::LevelKey(factoryID, id), level);
    }
    int SoundsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& shot : audio.oneShots())
            n += shot.path.find(name) != std::string::npos ? 1 : 0;
        return n;
    }

    engine::NullAudioDevice audio;
    engine::ScriptedInputSource input;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::FrameLoop> loop;
    std::vector<std::string> opened;
    std::vector<std::string> closed;
    int openWindows = 2;  // the main window and the top bar
};

}  // namespace scene_test
