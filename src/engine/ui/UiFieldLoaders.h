#pragma once

#include <optional>
#include <string_view>

#include "engine/data/FieldReader.h"

namespace engine {

class ParticleSystem;

// Reads an enumeration field by name; a name the parser does not know logs one error listing `expected`.
template <class E, class Parse, class Set>
void GetEnumField(const FieldReader& fields, std::string_view key, Parse parse, std::string_view expected,
                  Set set) {
    std::string name;
    if (!fields.Get(key, name)) return;
    if (std::optional<E> value = parse(name)) {
        set(*value);
    } else {
        fields.Error(key, std::string("expected ") + std::string(expected));
    }
}

void LoadParticleSystem(ParticleSystem& particles, const FieldReader& fields);

}  // namespace engine
