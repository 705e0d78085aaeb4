/*
 * Keeps one measure and one counter for the whole program in function-local statics, created on
 * first use; every Set advances the counter, even with an empty measure.
 */
#include "engine/render/TextMeasure.h"

namespace engine {
namespace {

TextMeasure& Slot() {
    static TextMeasure measure;
    return measure;
}

unsigned& Generation() {
    static unsigned generation = 0;
    return generation;
}

}  // namespace

void InstalledTextMeasure::Set(TextMeasure measure) {
    Slot() = std::move(measure);
    ++Generation();
}

const TextMeasure& InstalledTextMeasure::Get() {
    return Slot();
}

unsigned InstalledTextMeasure::generation() {
    return Generation();
}

}  // namespace engine
