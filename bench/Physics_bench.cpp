// One fixed physics step of a factory-sized scene: 200 bodies resting in a pile and 20 products sliding
// along a lane through a trigger zone, steered every step as the game steers them. The target is 1 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::SphereCollider;

class FactoryScene {
public:
    explicit FactoryScene(bool settle) {
        GameObject& floor = scene.CreateObject("floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});

        GameObject& zone = scene.CreateObject("recycle");
        zone.transform().SetPosition({0.0f, 0.5f, 12.0f});
        BoxCollider& zoneBox = zone.AddComponent<BoxCollider>();
        zoneBox.SetSize({30.0f, 1.0f, 2.0f});
        zoneBox.SetIsTrigger(true);

        // The pile: 200 boxes in two layers.
        for (int i = 0; i < 200; ++i) {
            GameObject& item = scene.CreateObject("item");
            const float x = static_cast<float>(i % 10) * 0.6f - 3.0f;
            const float z = static_cast<float>((i / 10) % 10) * 0.6f - 3.0f;
            const float y = 0.25f + static_cast<float>(i / 100) * 0.5f;
            item.transform().SetPosition({x, y, z});
            item.AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f));
            item.AddComponent<Rigidbody>();
        }
        // The products: 20 spheres on a lane at z = 12, pushed along x.
        for (int i = 0; i < 20; ++i) {
            GameObject& product = scene.CreateObject("product");
            product.transform().SetPosition({-14.0f + static_cast<float>(i) * 1.4f, 0.3f, 12.0f});
            product.AddComponent<SphereCollider>().SetRadius(0.3f);
            products.push_back(&product.AddComponent<Rigidbody>());
        }
        if (settle) {
            for (int i = 0; i < 400; ++i)
                Step();
        }
    }

    void Step() {
        for (Rigidbody* product : products) {
            // Turn round at the lane's ends, as a looping path would.
            const float x = product->transform().position().x;
            float& direction = directions[product];
            if (direction == 0.0f) direction = 1.0f;
            if (x > 14.0f) direction = -1.0f;
            if (x < -14.0f) direction = 1.0f;
            const glm::vec3 v = product->velocity();
            product->SetVelocity({5.0f * direction, v.y, 0.0f});
        }
        world->Advance(PhysicsWorld::kFixedStep);
    }

    int SleepingItems() const {
        int sleeping = 0;
        std::vector<Rigidbody*> bodies;
        scene.FindObjectsOfType(bodies);
        for (Rigidbody* body : bodies)
            sleeping += body->IsSleeping() ? 1 : 0;
        return sleeping;
    }

    engine::Scene scene;
    // Declared after the scene, so it goes first, as a world must.
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>(scene);
    std::vector<Rigidbody*> products;
    std::unordered_map<Rigidbody*, float> directions;
};

void Counters(benchmark::State& state, const FactoryScene& factory, long long allocations) {
    state.counters["sleeping"] = factory.SleepingItems();
    state.counters["allocs/step"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// The usual case: the pile has settled and sleeps; only the products move.
void BM_StepSettledPileAndMovingProducts(benchmark::State& state) {
    FactoryScene factory(true);
    const long long before = bench::g_allocations.load();
    for (auto _ : state)
        factory.Step();
    Counters(state, factory, bench::g_allocations.load() - before);
}
BENCHMARK(BM_StepSettledPileAndMovingProducts)->Unit(benchmark::kMicrosecond);

// The worst case: a pile that has just been dropped, every body awake and in contact.
void BM_StepAwakePileAndMovingProducts(benchmark::State& state) {
    FactoryScene factory(false);
    std::vector<Rigidbody*> bodies;
    factory.scene.FindObjectsOfType(bodies);
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        state.PauseTiming();
        for (Rigidbody* body : bodies)
            body->WakeUp();
        state.ResumeTiming();
        factory.Step();
    }
    Counters(state, factory, bench::g_allocations.load() - before);
}
BENCHMARK(BM_StepAwakePileAndMovingProducts)->Unit(benchmark::kMicrosecond);

// A world tap: one ray through the scene.
void BM_RaycastThroughTheScene(benchmark::State& state) {
    FactoryScene factory(true);
    engine::RaycastHit hit;
    const engine::Ray ray{{0.0f, 10.0f, -20.0f}, glm::normalize(glm::vec3(0.0f, -0.3f, 1.0f))};
    for (auto _ : state) {
        bool found = factory.world->Raycast(ray, 50.0f, PhysicsWorld::kAllLayers, hit);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RaycastThroughTheScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
