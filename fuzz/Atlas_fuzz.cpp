// Arbitrary bytes as a sprite atlas file: every entry is read or refused with a message, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "QuietLog.h"
#include "engine/data/SpriteAtlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded() || !engine::IsSpriteAtlasDocument(document)) return 0;
    // No image files under this root: picture entries are checked for their shape only.
    engine::ParseSpriteAtlas(document, "Atlas/Fuzz", "Atlas/Fuzz.json", "/nonexistent-fuzz-root");
    return 0;
}
