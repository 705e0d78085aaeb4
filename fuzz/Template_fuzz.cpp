// Arbitrary bytes as a template document: the parser must read or refuse it, and whatever tree it reads
// (objects, components with their fields, animations) must instantiate into a scene and go away cleanly.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "QuietLog.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "engine/data/TemplateInstantiate.h"
#include "engine/loop/EngineSetup.h"

namespace {

engine::ComponentRegistry& Registry() {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry made;
        engine::RegisterEngineComponents(made);
        return made;
    }();
    return registry;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    Registry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::Template::Parse(text, "Fuzz/Template");
    if (!parsed) return 0;
    engine::Scene scene;
    scene.MakeActive();
    engine::Instantiate(*parsed, Registry(), nullptr, false);
    return 0;
}
