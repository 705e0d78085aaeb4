#include "game/foundation/IdleQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Stand-ins: the queue only keeps the pointers.
std::array<int, 8> g_slots;
engine::GameObject* Object(int i) {
    return reinterpret_cast<engine::GameObject*>(&g_slots[static_cast<size_t>(i)]);
}

std::vector<engine::GameObject*> Contents(const IdleQueue& queue) {
    return {queue.begin(), queue.end()};
}

TEST(IdleQueueTest, HandsObjectsOutFirstInFirstOutWhileTakingAndGivingBackInterleave) {
    IdleQueue queue;
    EXPECT_TRUE(queue.empty());
    // Fill, take some, give back more than the room at the end: the room taken at the front is reused.
    for (int i = 0; i < 4; ++i)
        queue.push_back(Object(i));
    queue.pop_front();
    queue.pop_front();
    for (int i = 4; i < 8; ++i)
        queue.push_back(Object(i));
    EXPECT_EQ(queue.size(), 6u);
    EXPECT_EQ(Contents(queue), (std::vector<engine::GameObject*>{Object(2), Object(3), Object(4), Object(5),
                                                                 Object(6), Object(7)}));
    for (int expected = 2; expected < 8; ++expected) {
        ASSERT_FALSE(queue.empty());
        EXPECT_EQ(queue.front(), Object(expected));
        queue.pop_front();
    }
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.begin(), queue.end());
    queue.push_back(Object(1));
    EXPECT_EQ(queue.front(), Object(1));
}

}  // namespace
