/*
 * Checks that LocalAssetMgr turns a short asset name into a resource path, returns what is found
 * there and logs an error naming that path when the load fails. A table of loader cases drives two
 * tests with the same steps; sprites have their own test because they are looked up by atlas and
 * entry. The fixture moves Resources to another root, so a load succeeds once a test has
 * registered the resource in memory. The cases of a loop share Resources and the log capture,
 * which are therefore cleared between checks.
 */
#include "game/foundation/LocalAssetMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/foundation/Singleton.h"

namespace {

using engine::Resources;

class LocalAssetMgrTest : public ::testing::Test {
protected:
    // The initializer saves the current root before the body replaces it, so the destructor can
    // put it back for the tests that follow in the same process.
    LocalAssetMgrTest() : m_previousRoot(Resources::root()) {
        SingletonRegistry::ResetAll();
        Resources::Clear();
        Resources::SetRoot("no-assets-here");
    }
    ~LocalAssetMgrTest() override {
        Resources::Clear();
        Resources::SetRoot(m_previousRoot);
        SingletonRegistry::ResetAll();
    }

    engine::LogCapture capture;

private:
    std::filesystem::path m_previousRoot;
};

// One loader: how a resource of its kind and one of another kind are put at a path, and the load.
struct LoaderCase {
    const char* loader;
    const char* name;  // what the caller passes
    const char* path;  // where the loader looks
    // Functions, because text, templates and clips are registered through different calls. Both
    // kinds go to the full path, not to the short name.
    std::function<void(const std::string& path)> addRightKind;
    std::function<void(const std::string& path)> addWrongKind;
    std::function<bool(const std::string& name)> load;  // found
    const char* missingError;
};

void AddTemplate(const std::string& path) {
    Resources::AddTemplate(path, R"({"children": [{"name": "Body"}]})");
}
void AddClip(const std::string& path) {
    Resources::AddAudio(path, 0.5f);
}
void AddText(const std::string& path) {
    Resources::AddText(path, "ID\tName\n1\tA\n");
}

// Load_RefData hands its result to a callback, so this adapter turns it into the flag the table
// needs. The locals are captured by reference and read right after the call, which requires the
// callback to run before Load_RefData returns.
bool LoadedRefData(const std::string& name) {
    bool called = false;
    bool found = false;
    LocalAssetMgr::Instance().Load_RefData(name, [&](std::shared_ptr<const std::string> text) {
        called = true;
        found = text != nullptr;
    });
    EXPECT_TRUE(called) << "the callback is called also when the table is missing";
    return found;
}

// The prefix depends on the loader: "ShopWindow" becomes "ui/Win_ShopWindow" for Load_UI, while
// "WindowMask" becomes "ui/Prefab/WindowMask" for Load_UIPrefab.
const LoaderCase kLoaders[] = {
    {"Load_RefData", "floor", "refdata/floor", AddText, AddTemplate, LoadedRefData,
     "Failed Load_RefData from refdata/floor"},
    {"Load_UI", "ShopWindow", "ui/Win_ShopWindow", AddTemplate, AddText,
     [](const std::string& n) { return LocalAssetMgr::Instance().Load_UI(n) != nullptr; },
     "Failed UIPrb_Local from ui/Win_ShopWindow"},
    {"Load_UIPrefab", "WindowMask", "ui/Prefab/WindowMask", AddTemplate, AddClip,
     [](const std::string& n) { return LocalAssetMgr::Instance().Load_UIPrefab(n) != nullptr; },
     "Failed Load_UIPrefab from ui/Prefab/WindowMask"},
    {"Load_Prefab", "Floor/Floor_1_1", "Prefab/Floor/Floor_1_1", AddTemplate, AddText,
     [](const std::string& n) { return LocalAssetMgr::Instance().Load_Prefab(n) != nullptr; },
     "Failed Load_Prefab from Prefab/Floor/Floor_1_1"},
    {"Load_Music", "up", "Sound/up", AddClip, AddTemplate,
     [](const std::string& n) { return LocalAssetMgr::Instance().Load_Music(n) != nullptr; },
     "Failed Load_Music from Sound/up"},
};

TEST_F(LocalAssetMgrTest, EachLoaderFindsItsKindAtItsPathAndLogsItsOwnErrorOtherwise) {
    for (const LoaderCase& c : kLoaders) {
        SCOPED_TRACE(c.loader);
        Resources::Clear();
        capture.Clear();
        EXPECT_FALSE(c.load(c.name));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.missingError));

        // The name that has just failed is loaded again, so a miss must not be remembered.
        c.addRightKind(c.path);
        capture.Clear();
        EXPECT_TRUE(c.load(c.name));
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(LocalAssetMgrTest, AResourceOfAnotherKindAtThePathCountsAsMissing) {
    for (const LoaderCase& c : kLoaders) {
        SCOPED_TRACE(c.loader);
        Resources::Clear();
        c.addWrongKind(c.path);
        capture.Clear();
        EXPECT_FALSE(c.load(c.name));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.missingError));
    }
}

TEST_F(LocalAssetMgrTest, SpritesComeFromTheNamedAtlasEntry) {
    LocalAssetMgr& assets = LocalAssetMgr::Instance();
    Resources::AddAtlas("Atlas/UI", R"({"sprites": {"coin_02": {"shape": "circle", "color": "#FFC93C"}}})");
    EXPECT_NE(assets.Load_UISprite("UI", "coin_02"), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);

    EXPECT_EQ(assets.Load_UISprite("UI", "gem"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Load_UISprite: sprite = Atlas/UI/gem, failed!"));
    EXPECT_EQ(assets.Load_UISprite("Icons", "coin_02"), nullptr) << "another atlas of the same entry name";
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "Load_UISprite: sprite = Atlas/Icons/coin_02, failed!"));

    // Puts a template at the very path the sprite lookup reports, so the load must fail on the
    // kind and not on an absent entry.
    Resources::AddTemplate("Atlas/UI/star", "{}");
    EXPECT_EQ(assets.Load_UISprite("UI", "star"), nullptr) << "a template is not a sprite";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Load_UISprite: sprite = Atlas/UI/star, failed!"));
}

}  // namespace
