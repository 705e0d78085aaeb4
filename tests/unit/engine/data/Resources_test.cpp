/*
 * Checks how asset paths become texts, templates, sprites and sounds through the static Resources
 * interface. The fixture writes a small asset tree into a folder of the temp directory and points
 * Resources at it; the tests then load by path and look at the results and at the captured log.
 * What Resources has loaded, and its root, belong to the whole process, so the fixture clears and
 * resets them around each test. The helpers build just enough of a WAVE or PNG file for its header
 * to be read.
 */
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The parent folders come first, since ofstream creates none. The temporary stream closes at the
// end of its statement, so the file is complete when the call returns.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Low byte first, the order of RIFF numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
std::string Le32(uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

// High byte first, the order of PNG numbers: 300 is 0x12C and becomes 00 00 01 2C.
std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

// A mono 16-bit 8 kHz WAVE file with a LIST chunk before its data, `seconds` long.
std::string Wav(float seconds) {
    // Two bytes for each of 8000 samples a second, so 0.5 seconds need 16000 * 0.5 = 8000 bytes of
    // data.
    const uint32_t byteRate = 8000 * 2;
    const auto dataSize = static_cast<uint32_t>(seconds * byteRate);
    // The explicit lengths keep the zero bytes, at which a plain C string would end.
    std::string fmt = "fmt " + Le32(16) + std::string("\x01\x00\x01\x00", 4) + Le32(8000) + Le32(byteRate) +
                      std::string("\x02\x00\x10\x00", 4);
    // The size field says 3 although 4 bytes follow: RIFF leaves the pad byte out of the size. A
    // reader that stepped on by 3 would land on the pad and miss the data chunk.
    std::string list = "LIST" + Le32(3) + "abc" + std::string(1, '\0');  // odd size, padded
    std::string data = "data" + Le32(dataSize) + std::string(dataSize, '\0');
    // The RIFF size counts what follows it: 4 bytes of "WAVE" and the chunks. For 0.5 seconds that
    // is 4 + 24 + 12 + 8008 = 8048.
    return "RIFF" + Le32(static_cast<uint32_t>(4 + fmt.size() + list.size() + data.size())) + "WAVE" + fmt +
           list + data;
}

// The chunk length 13 covers width, height and five more bytes, left zero here. No checksum or
// pixels follow, so the result serves for reading a size and not for decoding an image.
std::string PngHeader(uint32_t width, uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height) +
           std::string(5, '\0');
}

// An asset folder on disk holding one resource of each kind.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        // Named after the running test, so tests with different names don't write into one
        // another's folder.
        root = std::filesystem::temp_directory_path() /
               ("stackworks-resources-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed may have left its folder behind; stale files would change what
        // counts as missing.
        std::filesystem::remove_all(root);
        WriteFile(root / "refdata/floor.txt", "FloorID\tLv\n1\t2\n");
        WriteFile(root / "SDKBundle/Settings.json", R"({"enableAdmobAd": false})");
        WriteFile(root / "Prefab/Floor/Floor_1_1.json", R"({"children": [{"name": "floor"}]})");
        WriteFile(root / "Atlas/UI.json", R"({"sprites": {
            "coin_02": {"emoji": "🪙", "size": [48, 48]},
            "btn": {"shape": "roundedRect", "color": "#FF8000", "radius": 12, "size": [200, 80],
                    "border": [20, 20, 20, 20]},
            "logo": {"file": "Atlas/UI/logo.png"}}})");
        WriteFile(root / "Atlas/UI/logo.png", PngHeader(300, 120));
        WriteFile(root / "Sound/up.wav", Wav(0.5f));
        // Without this, something loaded by an earlier test could answer in place of the files
        // just written.
        Resources::Clear();
        Resources::SetRoot(root);
    }
    ~ResourcesTest() override {
        Resources::Clear();
        Resources::SetRoot("assets");
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    // Built before the constructor's body runs, so the counts also cover anything logged during
    // the set-up.
    LogCapture log;
};

// Paths carry no extension: the kind asked for decides which file is looked up, and a text may be
// a .txt or a .json file.
TEST_F(ResourcesTest, EachKindLoadsFromItsOwnFile) {
    auto table = Resources::LoadText("refdata/floor");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(*table, "FloorID\tLv\n1\t2\n");
    auto settings = Resources::LoadText("SDKBundle/Settings");
    ASSERT_NE(settings, nullptr) << "a JSON data file is text too";
    EXPECT_EQ(*settings, R"({"enableAdmobAd": false})");

    auto floor = Resources::LoadTemplate("Prefab/Floor/Floor_1_1");
    ASSERT_NE(floor, nullptr);
    // The JSON gives its root no name, so the name comes from the last part of the path.
    EXPECT_EQ(floor->root().name, "Floor_1_1");
    EXPECT_NE(floor->root().Find("floor"), nullptr);

    auto coin = Resources::LoadSprite("Atlas/UI/coin_02");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->path, "Atlas/UI/coin_02");
    EXPECT_EQ(coin->kind, SpriteKind::Emoji);
    EXPECT_EQ(coin->emoji, "🪙");
    EXPECT_EQ(coin->size, glm::ivec2(48, 48));

    auto up = Resources::LoadAudio("Sound/up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->path, "Sound/up");
    EXPECT_EQ(up->file, root / "Sound/up.wav");
    // 8000 data bytes at 16000 a second. Getting there also means stepping over the LIST chunk and
    // its pad byte.
    EXPECT_NEAR(up->length, 0.5f, 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, AtlasEntriesDescribeShapesAndImagesWithTheirSizesAndBorders) {
    auto button = Resources::LoadSprite("Atlas/UI/btn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->kind, SpriteKind::Shape);
    EXPECT_EQ(button->shape, SpriteShape::RoundedRect);
    // #FF8000 splits into FF = 255, 80 = 128 and 00 = 0, each divided by 255; with no alpha given,
    // the color is opaque.
    EXPECT_EQ(button->color, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(button->radius, 12.0f);
    EXPECT_EQ(button->size, glm::ivec2(200, 80));
    EXPECT_EQ(button->border, glm::vec4(20));

    // This atlas entry has no size of its own, so 300 by 120 can only come from the image file.
    auto logo = Resources::LoadSprite("Atlas/UI/logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->kind, SpriteKind::Image);
    EXPECT_EQ(logo->file, "Atlas/UI/logo.png");
    EXPECT_EQ(logo->size, glm::ivec2(300, 120)) << "read from the PNG header";
}

// With the folder deleted halfway, later loads can only be answered from memory. Comparing the
// pointers shows that the same object comes back, not an equal one.
TEST_F(ResourcesTest, LoadedResourcesAreKeptAndSharedForTheRun) {
    auto first = Resources::LoadTemplate("Prefab/Floor/Floor_1_1");
    auto text = Resources::LoadText("refdata/floor");
    ASSERT_NE(Resources::LoadSprite("Atlas/UI/coin_02"), nullptr);
    std::filesystem::remove_all(root);
    EXPECT_EQ(Resources::LoadTemplate("Prefab/Floor/Floor_1_1"), first);
    EXPECT_EQ(Resources::LoadText("refdata/floor"), text);
    // This sprite was not asked for before the files went away.
    EXPECT_NE(Resources::LoadSprite("Atlas/UI/btn"), nullptr)
        << "the whole atlas was read with its first sprite";
}

TEST_F(ResourcesTest, AMissingResourceGivesNothingAndOneWarningNamingThePath) {
    // Two rounds of four misses make 8 failed loads but 4 warnings: a miss is remembered by its
    // path and stays quiet the second time.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Resources::LoadTemplate("ui/Win_Nope"), nullptr);
        EXPECT_EQ(Resources::LoadText("refdata/nope"), nullptr);
        EXPECT_EQ(Resources::LoadSprite("Atlas/UI/nope"), nullptr);
        EXPECT_EQ(Resources::LoadAudio("Sound/nope"), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no template \"ui/Win_Nope\" (ui/Win_Nope.json)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no text \"refdata/nope\""));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "no sprite \"Atlas/UI/nope\" (entry \"nope\" of Atlas/UI.json)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound \"Sound/nope\" (Sound/nope.wav)"));
}

TEST_F(ResourcesTest, AResourceOfTheWrongKindCountsAsMissing) {
    EXPECT_EQ(Resources::LoadTemplate("Atlas/UI/coin_02"), nullptr);  // a sprite
    EXPECT_EQ(Resources::LoadTemplate("Atlas/UI"), nullptr);          // the atlas file itself
    EXPECT_EQ(Resources::LoadTemplate("refdata/floor"), nullptr);     // a table
    EXPECT_EQ(Resources::LoadTemplate("Sound/up"), nullptr);          // a sound
    // A sprite path is split at its last slash, so this asks for the entry "Floor_1_1" of
    // Prefab/Floor.json, which is not there.
    EXPECT_EQ(Resources::LoadSprite("Prefab/Floor/Floor_1_1"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Sound/up"), nullptr);
    EXPECT_EQ(Resources::LoadAudio("refdata/floor"), nullptr);
    EXPECT_EQ(Resources::LoadAudio("Atlas/UI/logo"), nullptr);
    EXPECT_EQ(Resources::LoadText("Sound/up"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a miss is not a malformed file";
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetRootAreMissing) {
    // The file really exists, so a null result for "../outside" comes from refusing the path and
    // not from finding nothing.
    WriteFile(root.parent_path() / "outside.txt", "secret");
    const std::string outside = "../" + root.parent_path().filename().string() + "/outside";
    // The path through "refdata/.." ends at a file inside the root and is refused all the same: a
    // path must not climb, even if it comes back. The empty path and the one ending in a slash
    // name no file.
    for (const std::string& path :
         {std::string("../outside"), outside, std::string("/etc/hostname"),
          std::string("refdata/../refdata/floor"), std::string(""), std::string("refdata/")}) {
        EXPECT_EQ(Resources::LoadText(path), nullptr) << path;
    }
    // This file lies beside the root, where the fixture's clean-up doesn't reach.
    std::filesystem::remove(root.parent_path() / "outside.txt");
}

TEST_F(ResourcesTest, ResourcesAddedInMemoryTakeThePlaceOfFilesAndOfEarlierMisses) {
    // The miss is remembered from here on, so the text added next has to replace that memory as
    // well.
    EXPECT_EQ(Resources::LoadText("refdata/extra"), nullptr);
    Resources::AddText("refdata/extra", "added");
    // This one has a file on disk that was not loaded yet; the added text still wins.
    Resources::AddText("refdata/floor", "replaced");
    ASSERT_NE(Resources::LoadText("refdata/extra"), nullptr);
    EXPECT_EQ(*Resources::LoadText("refdata/extra"), "added");
    EXPECT_EQ(*Resources::LoadText("refdata/floor"), "replaced");

    // The atlas is added under its path without extension, and its entries are then found as that
    // path, a slash and their name.
    Resources::AddAtlas("Atlas/Scene", R"({"sprites": {"star": {"shape": "star", "points": 6}}})");
    auto star = Resources::LoadSprite("Atlas/Scene/star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->shape, SpriteShape::Star);
    EXPECT_EQ(star->points, 6);
    EXPECT_EQ(star->size, glm::ivec2(64)) << "drawn sprites default to 64 pixels";

    // A sound added this way has a length but no file, so code using it must accept an empty file
    // path.
    Resources::AddAudio("Sound/bgm", 90.0f);
    auto music = Resources::LoadAudio("Sound/bgm");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->length, 90.0f);
    EXPECT_TRUE(music->file.empty());
}

TEST_F(ResourcesTest, MalformedFilesAreErrorsNamingTheFile) {
    WriteFile(root / "ui/Win_Broken.json", R"({"name": )");
    // One bad entry must not cost the others. "two" names two kinds of sprite, "none" names no
    // kind, "odd" names an unknown shape, and "fine" has to load from the same file.
    WriteFile(root / "Atlas/Bad.json", R"({"sprites": {
        "two": {"emoji": "x", "shape": "circle"},
        "none": {"size": [1, 1]},
        "odd": {"shape": "hexagon"},
        "fine": {"shape": "circle", "color": "#00FF00"}}})");
    EXPECT_EQ(Resources::LoadTemplate("ui/Win_Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ui/Win_Broken.json: not valid JSON"));
    // This first load reads the whole atlas, which is what logs the errors of the other three
    // entries.
    EXPECT_NE(Resources::LoadSprite("Atlas/Bad/fine"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Atlas/Bad/two"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas/Bad.json: two: give exactly one of"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas/Bad.json: none: give exactly one of"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas/Bad.json: odd: shape: expected roundedRect"));
}

// An unreadable header is not a miss: the file is there, so the sound loads, and a length of 0
// stands for unknown. Callers can't take a length above zero for granted.
TEST_F(ResourcesTest, ASoundWhoseHeaderCannotBeReadStillLoadsWithoutALength) {
    WriteFile(root / "Sound/raw.wav", "not a wave file");
    auto raw = Resources::LoadAudio("Sound/raw");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->length, 0.0f);
}

}  // namespace
}  // namespace engine
