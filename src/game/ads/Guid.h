#pragma once

#include <string>

// A new random (version 4) GUID in its usual text form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower case.
// Drawn from a source of its own so identifiers never disturb the game's seeded random sources.
std::string NewGuidText();
