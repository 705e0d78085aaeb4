#pragma once

#include <array>

// Numbers of the game's rules that the design tables, their checker and the economy all rely on: one source
// for each, so that a change of rule is one change.
namespace GameRules {

// The top level of a floor: from it on the belt runs 1.3 times as fast, the last upgrade step is reached and
// the floor adds most to its factory's speed and collection; the speed table runs from level 1 to it.
inline constexpr int kTopFloorLevel = 25;
// The levels at which a floor reaches its next upgrade step.
inline constexpr std::array<int, 5> kFloorStepLevels{1, 5, 10, 15, kTopFloorLevel};
inline constexpr int kFloorsPerFactory = 10;
inline constexpr int kProductsPerType = 10;
inline constexpr int kMaxCeoLevel = 5;
// Worlds from this id on have no portal.
inline constexpr int kLastPortalWorld = 105;
// A floor's production speed before the speed table and the CEOs.
inline constexpr float kBaseSpeed = 0.55f;

}  // namespace GameRules
