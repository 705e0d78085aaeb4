#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the foundation's components that templates may carry: "RecycleParticle" (no fields) and
// "AudioSource" (channel "music" or "sound", clip as a sound path such as "Sound/bgm", volume 0..1).
void RegisterFoundationComponents(engine::ComponentRegistry& registry);
