#pragma once

#include "game/foundation/OrderedMap.h"

// A record cache: records by key, iterated in the order their keys first arrived; a later row with the same
// key replaces the earlier one in its place. Find is silent (the record classes' GetRef logs misses).
// The caches are filled once at start-up; tools and tests clear them to load another data set.
//   for (const auto& [id, floor] : RefFloor::cacheMap) Use(floor->GrindRate);
template <class TKey, class TValue>
using RefCache = OrderedMap<TKey, const TValue>;
