/*
 * Steps a particle system through hand-picked stretches of time and checks how many particles
 * live, where they are and when playback ends. The fixture prepares one system with constant
 * settings, so a test changes only the values it is about and can predict exact counts. Particles
 * come from Play followed by simulated time, or straight from Emit where emission timing does not
 * matter. Tests that call Run or Simulate advance the component alone; those about activation and
 * time scale tick the scene instead. The cosmetic random source and the held-bursts switch are
 * static state and have to be put back after use.
 */
#include "engine/ui/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Particles from a point, flying along +Z at one unit per second, living one second, ten a second, with
// cosmetic randomness from a fixed seed.
class ParticleTest : public testing::UiTest {
protected:
    // The component is added and configured while its object is inactive, so playOnAwake is
    // already off when the last line activates it. With the object active from the start, the
    // system could begin playing before its settings are in place.
    ParticleTest() {
        Random::InstallCosmetic(&random);
        object = &scene.CreateObject("Fx");
        object->SetActive(false);
        fx = &object->AddComponent<ParticleSystem>();
        fx->playOnAwake = false;
        fx->duration = 5.0f;
        fx->startLifetime = MinMaxFloat::Constant(1.0f);
        fx->startSpeed = MinMaxFloat::Constant(1.0f);
        fx->rateOverTime = 10.0f;
        fx->shape.type = ParticleShapeType::Point;
        object->SetActive(true);
    }
    // The installed source is a member of this fixture, so it is withdrawn here, before the member
    // is destroyed.
    ~ParticleTest() override { Random::InstallCosmetic(nullptr); }

    void Run(float seconds, float step = 0.1f) {
        // The small margin absorbs rounding in the summed steps. Five steps of 0.1 may add up to
        // slightly less than 0.5, and without the margin a sixth step would run and emit one
        // particle too many.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            fx->Simulate(step);
    }

    SeededRandom random{42};
    GameObject* object = nullptr;
    ParticleSystem* fx = nullptr;
};

TEST_F(ParticleTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLife) {
    EXPECT_FALSE(fx->isPlaying());
    Run(1.0f);
    EXPECT_EQ(fx->particleCount(), 0);  // not playing: nothing emitted
    fx->Play();
    Run(0.5f);
    EXPECT_EQ(fx->particleCount(), 5);
    Run(2.0f);
    EXPECT_EQ(fx->particleCount(), 10);  // a steady state of one second's worth
    for (const Particle& p : fx->particles()) {
        EXPECT_LT(p.age, p.lifetime);
        EXPECT_NEAR(p.position.z, p.age, 1e-4f);  // along +Z at one unit per second
    }
}

TEST_F(ParticleTest, StopLetsParticlesDieOutAndStopWithClearRemovesThemAtOnce) {
    fx->Play();
    Run(1.0f);
    fx->Stop();
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->IsAlive());
    Run(0.5f);
    // Stop ends emission but lets ages run on: of the ten particles, the five emitted in the first
    // half second have now used up their one second of life.
    EXPECT_EQ(fx->particleCount(), 5);
    // This makes 1.1 s since Stop, a step more than the last particle's lifetime, so the check
    // does not hang on the exact moment of its death.
    Run(0.6f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());

    fx->Play();
    Run(1.0f);
    fx->Stop(true);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());
    fx->Play();
    Run(0.3f);
    fx->Clear();
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(fx->isPlaying());  // clearing does not stop emission
}

TEST_F(ParticleTest, AOneShotBurstPlaysOnceAndStopsWhenItsLastParticleDies) {
    fx->looping = false;
    fx->duration = 0.6f;
    fx->rateOverTime = 0.0f;
    fx->startLifetime = MinMaxFloat::Constant(0.5f);
    // The second burst gives 3 particles at 0.25 s and 3 more 0.1 s later, at 0.35 s. With lives
    // of half a second, both groups outlast the 0.6 s duration.
    fx->bursts = {{0.0f, 12, 1, 0.01f}, {0.25f, 3, 2, 0.1f}};
    fx->Play();
    Run(0.1f);
    EXPECT_EQ(fx->particleCount(), 12);
    Run(0.2f);  // 0.3 s: the second burst's first cycle
    EXPECT_EQ(fx->particleCount(), 15);
    Run(0.1f);  // 0.4 s: its second cycle
    EXPECT_EQ(fx->particleCount(), 18);
    Run(0.2f);  // the first burst's particles are gone, the cycle ended without repeating
    EXPECT_EQ(fx->particleCount(), 6);
    EXPECT_FALSE(fx->isEmitting());
    // A system counts as playing while its particles live, even though emission has ended.
    EXPECT_TRUE(fx->isPlaying());
    Run(0.5f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleTest, ALoopingSystemRepeatsItsBurstsEveryCycle) {
    fx->duration = 1.0f;
    fx->rateOverTime = 0.0f;
    // Lives of ten seconds outlast the run, so the count adds up all bursts: 4 each at 0.5, 1.5
    // and 2.5 s make 12.
    fx->startLifetime = MinMaxFloat::Constant(10.0f);
    fx->bursts = {{0.5f, 4, 1, 0.01f}};
    fx->Play();
    Run(3.0f);
    EXPECT_EQ(fx->particleCount(), 12);
}

TEST_F(ParticleTest, RandomStartValuesStayInTheirRangeAndRepeatWithTheSeed) {
    fx->startSize = MinMaxFloat::Between(0.5f, 2.0f);
    fx->startColor = MinMaxColor::Between({1, 0, 0, 1}, {0, 0, 1, 1});
    fx->shape = {ParticleShapeType::Sphere, 2.0f, 0.0f, glm::vec3(1.0f)};
    fx->Emit(50);
    std::vector<float> sizes;
    for (const Particle& p : fx->particles()) {
        EXPECT_GE(p.startSize, 0.5f);
        EXPECT_LT(p.startSize, 2.0f);
        // Red and blue add up to one only if a single random factor blends the whole colour; a
        // separate draw for each channel would break the sum.
        EXPECT_NEAR(p.startColor.r + p.startColor.b, 1.0f, 1e-5f);
        EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
        sizes.push_back(p.startSize);
    }
    fx->Clear();
    // Going back to the fixture's seed repeats the draws only because nothing took a number from
    // the source before the first Emit.
    random.Seed(42);
    fx->Emit(50);
    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(fx->particles()[i].startSize, sizes[i]);
}

TEST_F(ParticleTest, GravitySizeAndColourChangeOverALife) {
    fx->startSpeed = MinMaxFloat::Constant(0.0f);
    fx->gravityModifier = 1.0f;
    fx->sizeOverLifetime = {true, 1.0f, 0.0f};
    fx->colorOverLifetime = {true, {1, 1, 1, 1}, {1, 1, 1, 0}};
    fx->Emit(1);
    fx->Simulate(0.5f);
    const Particle& p = fx->particles().front();
    // Without a start speed, all the velocity comes from gravity: 9.81 * 0.5 = 4.905 downwards.
    // The same half second is half of the one-second life, so size and alpha stand midway between
    // their ends.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindWhenTheEmitterMoves) {
    fx->simulationSpace = SimulationSpace::World;
    object->transform().SetLocalPosition({5, 0, 0});
    fx->Emit(1);
    object->transform().SetLocalPosition({-5, 0, 0});
    fx->Simulate(0.5f);
    EXPECT_NEAR(fx->particles().front().position.x, 5.0f, 1e-5f);
    EXPECT_NEAR(fx->particles().front().position.z, 0.5f, 1e-5f);
}

TEST_F(ParticleTest, PlayOnAwakeStartsOnActivationAndDeactivationClears) {
    fx->playOnAwake = true;
    object->SetActive(false);
    // Activation is what reads playOnAwake, so the object has to go off and on again after the
    // flag is set.
    object->SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
    scene.Tick(0.5f);
    EXPECT_GT(fx->particleCount(), 0);
    object->SetActive(false);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleTest, ChildSystemsPlayAndStopWithTheirParentAndRunOnScaledTime) {
    GameObject& child = object->CreateChild("Sparks");
    child.SetActive(false);
    ParticleSystem& sparks = child.AddComponent<ParticleSystem>();
    sparks.playOnAwake = false;
    child.SetActive(true);
    EXPECT_FALSE(sparks.isPlaying());
    fx->Play();
    EXPECT_TRUE(sparks.isPlaying());
    fx->Play(false);
    fx->Stop(true);
    // Stopping the parent reaches the child as well.
    EXPECT_FALSE(sparks.isPlaying());

    fx->Play(false);
    Time::SetTimeScale(0.0f);
    scene.Tick(0.5f);
    EXPECT_EQ(fx->particleCount(), 0);  // frozen with the game
    fx->useUnscaledTime = true;
    scene.Tick(0.5f);
    EXPECT_EQ(fx->particleCount(), 5);
}

TEST_F(ParticleTest, HeldBurstsStartNothingAndLetWhatPlaysGoOn) {
    ParticleSystem::SetBurstsHeld(true);
    fx->Play();
    Run(1.0f);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 0);
    ParticleSystem::SetBurstsHeld(false);
    fx->Play();
    Run(0.5f);
    // Holding now affects only later calls to Play; the running system keeps its state.
    ParticleSystem::SetBurstsHeld(true);
    Run(0.5f);
    EXPECT_TRUE(fx->isPlaying()) << "already playing: left alone";
    EXPECT_GT(fx->particleCount(), 0);
    // The switch is static, so leaving it on would keep systems in later tests from starting.
    ParticleSystem::SetBurstsHeld(false);
}

}  // namespace
}  // namespace engine
