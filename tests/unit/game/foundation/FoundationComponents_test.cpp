/*
 * Checks that components described in JSON templates come out of instantiation fully set up. Each
 * test registers a template under a path, loads and instantiates it, then reads the component's
 * fields or its effect on the audio object inherited from the fixture. The cases cover a link
 * between two components, fields that are resolved or applied on creation, and a field value that
 * is not recognised.
 */
#include "game/foundation/FoundationComponents.h"

#include <gtest/gtest.h>

#include "FoundationSceneTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateInstantiate.h"
#include "engine/ui/ParticleSystem.h"
#include "game/foundation/AudioSource.h"
#include "game/foundation/RecycleParticle.h"

namespace {

using engine::Resources;

class FoundationComponentsTest : public foundation_testing::FoundationSceneTest {};

TEST_F(FoundationComponentsTest, TemplatesCarryARecycleParticleThatFindsItsSystem) {
    // RecycleParticle comes before the ParticleSystem it needs, so its lookup succeeds only if it
    // happens once both components exist.
    Resources::AddTemplate("Prefab/Particle/spark", R"({"components": [
        {"type": "RecycleParticle"}, {"type": "ParticleSystem", "fields": {"duration": 0.2}}]})");
    engine::GameObject* spark = engine::Instantiate(*Resources::LoadTemplate("Prefab/Particle/spark"));
    ASSERT_NE(spark, nullptr);
    RecycleParticle* recycle = spark->GetComponent<RecycleParticle>();
    ASSERT_NE(recycle, nullptr);
    EXPECT_EQ(recycle->ps, spark->GetComponent<engine::ParticleSystem>()) << "listed before its system";
}

TEST_F(FoundationComponentsTest, AnAudioSourceReadsItsChannelClipAndVolume) {
    // The clip is registered first so that the path in the template can be resolved.
    Resources::AddAudio("Sound/bgm", 8.0f);
    Resources::AddTemplate("Prefab/Radio", R"({"components": [{"type": "AudioSource", "fields": {
        "channel": "music", "clip": "Sound/bgm", "volume": 0.25}}]})");
    engine::GameObject* radio = engine::Instantiate(*Resources::LoadTemplate("Prefab/Radio"));
    AudioSource* source = radio->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->channel(), AudioSource::Channel::Music);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->path, "Sound/bgm");
    // For a music source the volume field reaches the shared music volume, and does so before Play
    // is called.
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25f);

    source->Play();
    EXPECT_EQ(audio.music(), "Sound/bgm");
    radio->SetActive(false);
    EXPECT_FALSE(audio.music().has_value()) << "a music source switched off ends its music";
}

TEST_F(FoundationComponentsTest, AnUnknownAudioChannelIsReportedAndLeavesTheSoundChannel) {
    Resources::AddTemplate("Prefab/Bell", R"({"components": [{"type": "AudioSource", "fields": {
        "channel": "radio"}}]})");
    // The channel is read during instantiation, so the capture has to be in place before it.
    engine::LogCapture capture;
    engine::GameObject* bell = engine::Instantiate(*Resources::LoadTemplate("Prefab/Bell"));
    // A bad channel does not prevent the component from being created; it keeps Sound.
    EXPECT_EQ(bell->GetComponent<AudioSource>()->channel(), AudioSource::Channel::Sound);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "expected music or sound"));
}

}  // namespace
