/*
 * Ties two component names that templates can use to their types. RecycleParticle needs no loader,
 * while an AudioSource is filled field by field, and a field that does not read leaves the
 * component's own value in place.
 */
#include "game/foundation/FoundationComponents.h"

#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Resources.h"
#include "game/foundation/AudioSource.h"
#include "game/foundation/RecycleParticle.h"

namespace {

void LoadAudioSource(AudioSource& source, const engine::FieldReader& fields) {
    std::string channel;
    if (fields.Get("channel", channel)) {
        if (channel == "music") {
            source.SetChannel(AudioSource::Channel::Music);
        } else if (channel == "sound") {
            source.SetChannel(AudioSource::Channel::Sound);
        } else {
            // An unknown name is reported against the field, and the source keeps the channel it
            // already had.
            fields.Error("channel", "expected music or sound");
        }
    }
    std::string clip;
    if (fields.Get("clip", clip)) source.clip = engine::Resources::LoadAudio(clip);
    float volume = source.volume();
    if (fields.Get("volume", volume)) source.SetVolume(volume);
}

}  // namespace

void RegisterFoundationComponents(engine::ComponentRegistry& registry) {
    registry.Register<RecycleParticle>("RecycleParticle");
    registry.Register<AudioSource>("AudioSource", LoadAudioSource);
}
