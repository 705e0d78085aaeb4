/*
 * Checks that an OrderedMap iterates in the order keys first arrived, whatever its size, and that
 * it can be emptied and refilled. Keys() turns a map into its key sequence, which the tests
 * compare with an expected list. The first test fills and overwrites maps of several sizes, and
 * the second clears a large one and starts again with two keys.
 */
#include "game/foundation/OrderedMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Map = OrderedMap<int, std::string>;

std::vector<int> Keys(const Map& map) {
    std::vector<int> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

// Sizes on both sides of the point where the map starts hashing, and across it while it fills.
TEST(OrderedMap, KeysKeepTheirFirstPlaceAndALaterPutWinsAtAnySize) {
    for (size_t count : {size_t{1}, Map::kScanLimit, Map::kScanLimit + 1, 3 * Map::kScanLimit}) {
        SCOPED_TRACE("keys: " + std::to_string(count));
        Map map;
        std::vector<int> order;
        // Descending, so that the order kept is arrival and not key order.
        for (size_t i = 0; i < count; ++i) {
            // Keys run 1000, 993, 986 and so on, so iterating by key value would give the reverse
            // of `order`.
            const int key = static_cast<int>(1000 - 7 * i);
            map.Put(key, std::make_unique<std::string>("first " + std::to_string(key)));
            order.push_back(key);
        }
        for (int key : order)
            map.Put(key, std::make_unique<std::string>("again " + std::to_string(key)));
        EXPECT_EQ(map.size(), count);
        EXPECT_EQ(Keys(map), order);
        for (int key : order) {
            ASSERT_TRUE(map.Contains(key));
            EXPECT_EQ(*map.Find(key), "again " + std::to_string(key));
        }
        // 999 is not a multiple of 7, so 1 is not among the keys, and 1001 lies above the largest.
        EXPECT_EQ(map.Find(1), nullptr);
        EXPECT_FALSE(map.Contains(1001));
        EXPECT_EQ(*map.First(), "again 1000");
    }
}

TEST(OrderedMap, AClearedMapStartsOverSmall) {
    Map map;
    map.reserve(2 * Map::kScanLimit);
    for (int key = 0; key < static_cast<int>(2 * Map::kScanLimit); ++key)
        map.Put(key, std::make_unique<std::string>("x"));
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.First(), nullptr);
    EXPECT_FALSE(map.Contains(3)) << "nothing left behind in the index";
    // 3 was also a key before the clear, so a stale index entry would show here.
    map.Put(3, std::make_unique<std::string>("back"));
    map.Put(1, std::make_unique<std::string>("one"));
    EXPECT_EQ(Keys(map), (std::vector<int>{3, 1}));
    EXPECT_EQ(*map.Find(3), "back");
}

}  // namespace
