#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/FoundationComponents.h"
#include "game/foundation/Singleton.h"

namespace foundation_testing {

// The game's asset folder, next to the tests' data folder.
inline std::filesystem::path AssetDir() {
    return std::filesystem::path(STACKWORKS_TEST_DATA_DIR).parent_path().parent_path() / "assets";
}

// A fresh scene, clock, singletons and audio device; templates may name the interface's and the
// foundation's components. Resources come from memory unless a test points them at the asset folder.
class FoundationSceneTest : public ::testing::Test {
protected:
    FoundationSceneTest() : m_previousRoot(engine::Resources::root()) {
        SingletonRegistry::ResetAll();
        engine::Time::Reset();
        engine::Resources::Clear();
        engine::Resources::SetRoot(AssetDir() / "absent");
        engine::RegisterUiComponents(engine::ComponentRegistry::Global());
        RegisterFoundationComponents(engine::ComponentRegistry::Global());
        engine::Audio::Install(&audio);
    }
    ~FoundationSceneTest() override {
        SingletonRegistry::ResetAll();
        engine::Audio::Install(nullptr);
        engine::Resources::Clear();
        engine::Resources::SetRoot(m_previousRoot);
        engine::Time::Reset();
    }

    static void UseGameAssets() { engine::Resources::SetRoot(AssetDir()); }

    void Run(float seconds, float frame = 0.1f) {
        for (float done = 0.0f; done + frame * 0.5f < seconds; done += frame)
            scene.Tick(frame);
    }

    engine::NullAudioDevice audio;
    engine::Scene scene;

private:
    std::filesystem::path m_previousRoot;
};

}  // namespace foundation_testing
